// The eight galvanometer correction parameter sets, read and written with
// "SGCP n" and "SGCP n BSX110 BSY110 LF163 ...". The query answers with the
// report form "CT2D3 Paras:BSX50 BSY50 LF50 KNX1 ... SWT0 RVX0 RVY0".
#ifndef SIM_GALVOCORRECTION_H
#define SIM_GALVOCORRECTION_H

#include <array>
#include <string>
#include <string_view>

namespace sim {

class CGalvoCorrection
{
public:
    static constexpr int kTables = 8;
    static constexpr int kKeys = 18;

    CGalvoCorrection() { Reset(); }

    void Reset();
    // In key order: BSX BSY LF KNX KPX KNY KPY DNX DPX DNY DPY TNX TPX TNY TPY SWT RVX RVY.
    using Values = std::array<double, kKeys>;

    // Sets keys of one table from "KEY<number>" items separated by blanks or
    // commas; keys are case-insensitive, keys not given keep their values. False
    // (and nothing changed) for an unknown key, a value that is not a number or
    // one outside its key's range (BSX, BSY 0..10000, LF 5..5000, K* 0.5..1.5,
    // D* -5..5, T* -0.1..0.1, flags 0..1); outOfRange then says which.
    bool Set(int table, std::string_view parameters, std::string* outOfRange = nullptr);
    const Values& TableValues(int table) const;
    bool IsDefault(int table) const;

    void AppendReport(std::string& out, int table) const;
    // The command that restores the table: "SGCP 3 BSX50 ...".
    void AppendCommand(std::string& out, int table) const;

    static bool IsValidTable(int table) { return table >= 1 && table <= kTables; }

private:
    void AppendParameters(std::string& out, int table) const;

    std::array<Values, kTables> m_values{};
};

} // namespace sim

#endif
