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
    // Sets keys of one table from "KEY<number>" items separated by blanks or
    // commas; keys are case-insensitive, keys not given keep their values. False
    // (and nothing changed) for an unknown key or a value that is not a number.
    bool Set(int table, std::string_view parameters);
    bool IsDefault(int table) const;

    void AppendReport(std::string& out, int table) const;
    // The command that restores the table: "SGCP 3 BSX50 ...".
    void AppendCommand(std::string& out, int table) const;

    static bool IsValidTable(int table) { return table >= 1 && table <= kTables; }

private:
    void AppendParameters(std::string& out, int table) const;

    std::array<std::array<double, kKeys>, kTables> m_values{};
};

} // namespace sim

#endif
