/*
 * Keeps the I, M, P and Q variables in a hash map under a packed key: the letter's index sits in
 * bits 24 and up, the number below them. Names that were never set fall back to the factory
 * defaults. The parsing helpers turn text into a VarName and back.
 */
#include "sim/VariableStore.h"

#include "sim/VariableDefaults.h"

#include <algorithm>
#include <charconv>

namespace sim {
namespace {

constexpr char kLetters[] = {'I', 'M', 'P', 'Q'};

int LetterIndex(char upperLetter)
{
    for (int i = 0; i < 4; ++i) {
        if (kLetters[i] == upperLetter) {
            return i;
        }
    }
    return -1;
}

char UpperLetter(char c)
{
    // Only ASCII a..z are raised, which lets TakeVarName accept i316 as I316.
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::uint32_t MaxVarNumber(char upperLetter)
{
    return (upperLetter == 'I' || upperLetter == 'M') ? 99999u : 65535u;
}

bool TakeVarName(std::string_view text, VarName& name, std::size_t& used)
{
    if (text.size() < 2) {
        return false;
    }
    char letter = UpperLetter(text[0]);
    // The letter must be followed by at least one digit, so p alone or px fails.
    if (LetterIndex(letter) < 0 || text[1] < '0' || text[1] > '9') {
        return false;
    }
    std::uint64_t number = 0;
    std::size_t i = 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        number = number * 10 + static_cast<std::uint64_t>(text[i] - '0');
        // The limit is checked after each digit, so number stays small and the 64-bit sum cannot
        // overflow. p65536 fails and p65535 passes.
        if (number > MaxVarNumber(letter)) {
            return false;
        }
    }
    name = VarName{letter, static_cast<std::uint32_t>(number)};
    // Parsing stops at the first non-digit, so for I316=7 used is 4. Leading zeros are accepted:
    // I007 reads as I7.
    used = i;
    return true;
}

void AppendVarName(std::string& out, VarName name)
{
    char digits[16];
    // A uint32 has at most 10 digits, so the 16-byte buffer always suffices.
    auto result = std::to_chars(digits, digits + sizeof digits, name.number);
    out.push_back(name.letter);
    out.append(digits, result.ptr);
}

double CVariableStore::Get(VarName name) const
{
    auto found = m_values.find(Key(name));
    // The default is returned, not stored, so IsStored and SortedEntries still leave the name out.
    return found != m_values.end() ? found->second : DefaultValue(name);
}

void CVariableStore::Set(VarName name, double value)
{
    m_values[Key(name)] = value;
}

bool CVariableStore::IsStored(VarName name) const
{
    return m_values.count(Key(name)) != 0;
}

std::vector<std::pair<VarName, double>> CVariableStore::SortedEntries() const
{
    std::vector<std::pair<std::uint32_t, double>> keyed(m_values.begin(), m_values.end());
    // Sorting the packed keys orders them by letter index and then by number, since every number
    // is below 2^24.
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::pair<VarName, double>> entries;
    entries.reserve(keyed.size());
    for (const auto& [key, value] : keyed) {
        entries.emplace_back(NameOf(key), value);
    }
    return entries;
}

std::uint32_t CVariableStore::Key(VarName name)
{
    return (static_cast<std::uint32_t>(LetterIndex(name.letter)) << 24) | name.number;
}

VarName CVariableStore::NameOf(std::uint32_t key)
{
    // Takes back the two letter-index bits and the 24 number bits that Key packed.
    return VarName{kLetters[(key >> 24) & 3], key & 0xFFFFFFu};
}

} // namespace sim
