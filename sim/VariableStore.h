// The controller's I, M, P and Q variables. Values are doubles; a variable
// that was never set reads its default (VariableDefaults.h), which is 0 for
// almost every name. Lookups are hash-map lookups, so a command never scans
// the store.
#ifndef SIM_VARIABLESTORE_H
#define SIM_VARIABLESTORE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace sim {

struct VarName
{
    char letter = 'I'; // upper case: I, M, P or Q
    std::uint32_t number = 0;

    bool operator==(const VarName&) const = default;
};

// Highest number of each letter: I and M 0..99999, P and Q 0..65535.
std::uint32_t MaxVarNumber(char upperLetter);

// Reads a variable name at the start of `text` (letter in either case, then
// digits); `used` receives its length. False when the text does not start with
// a name or the number is out of range.
bool TakeVarName(std::string_view text, VarName& name, std::size_t& used);
void AppendVarName(std::string& out, VarName name);

class CVariableStore
{
public:
    double Get(VarName name) const;
    void Set(VarName name, double value);
    bool IsStored(VarName name) const;
    void Clear() { m_values.clear(); }

    // The stored variables, ordered by letter (I, M, P, Q) and number.
    std::vector<std::pair<VarName, double>> SortedEntries() const;

private:
    static std::uint32_t Key(VarName name);
    static VarName NameOf(std::uint32_t key);

    std::unordered_map<std::uint32_t, double> m_values;
};

} // namespace sim

#endif
