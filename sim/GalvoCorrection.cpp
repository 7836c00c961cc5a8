/*
 * Keeps one value for each named key in every correction table, starting from factory values, and
 * parses, checks and prints them. Set reads key-value items, checks each against its range and
 * commits a table only when every item passes. AppendReport and AppendCommand both print through
 * AppendParameters, in the order of the key table.
 */
#include "sim/GalvoCorrection.h"

#include "sim/NumberText.h"

#include <cstdio>

namespace sim {
namespace {

struct KeyInfo
{
    std::string_view name; // upper case
    double factory;
    bool flag;
    double minimum; // the range the controller takes, bounds included
    double maximum;
};

// The position in this table is the index into each table's values and also the print order.
constexpr std::array<KeyInfo, CGalvoCorrection::kKeys> kKeyInfo = {{
    {"BSX", 50.0, false, 0, 10000},
    {"BSY", 50.0, false, 0, 10000},
    {"LF", 50.0, false, 5, 5000},
    {"KNX", 1.0, false, 0.5, 1.5},
    {"KPX", 1.0, false, 0.5, 1.5},
    {"KNY", 1.0, false, 0.5, 1.5},
    {"KPY", 1.0, false, 0.5, 1.5},
    {"DNX", 0.0, false, -5, 5},
    {"DPX", 0.0, false, -5, 5},
    {"DNY", 0.0, false, -5, 5},
    {"DPY", 0.0, false, -5, 5},
    {"TNX", 0.0, false, -0.1, 0.1},
    {"TPX", 0.0, false, -0.1, 0.1},
    {"TNY", 0.0, false, -0.1, 0.1},
    {"TPY", 0.0, false, -0.1, 0.1},
    {"SWT", 0.0, true, 0, 1},
    {"RVX", 0.0, true, 0, 1},
    {"RVY", 0.0, true, 0, 1},
}};

std::string General(double value)
{
    char text[64];
    // %g prints at most six significant digits and drops trailing zeros, so 1.6 prints as 1.6 and
    // 10000 as 10000.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

bool IsSeparator(char c)
{
    return c == ' ' || c == '\t' || c == ',';
}

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Keys match without regard to case; an unknown key gives -1.
int KeyIndex(std::string_view key)
{
    std::string upper(key);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    for (int i = 0; i < CGalvoCorrection::kKeys; ++i) {
        if (kKeyInfo[static_cast<std::size_t>(i)].name == upper) {
            return i;
        }
    }
    return -1;
}

} // namespace

void CGalvoCorrection::Reset()
{
    for (auto& table : m_values) {
        for (int i = 0; i < kKeys; ++i) {
            table[static_cast<std::size_t>(i)] = kKeyInfo[static_cast<std::size_t>(i)].factory;
        }
    }
}

bool CGalvoCorrection::Set(int table, std::string_view parameters, std::string* outOfRange)
{
    if (!IsValidTable(table)) {
        return false;
    }
    // Set works on a copy, so one bad item leaves the table unchanged. With "KNX1.2 KPX2", KPX
    // fails and KNX keeps its old value.
    auto values = m_values[static_cast<std::size_t>(table - 1)];
    std::size_t pos = 0;
    while (pos < parameters.size()) {
        if (IsSeparator(parameters[pos])) {
            ++pos;
            continue;
        }
        std::size_t end = pos;
        while (end < parameters.size() && !IsSeparator(parameters[end])) {
            ++end;
        }
        std::string_view item = parameters.substr(pos, end - pos);
        std::size_t keyLength = 0;
        // The key is the run of leading letters and the rest must parse as a number, so "KNX1.2"
        // splits into KNX and 1.2.
        while (keyLength < item.size() && IsLetter(item[keyLength])) {
            ++keyLength;
        }
        int index = KeyIndex(item.substr(0, keyLength));
        double value = 0;
        if (index < 0 || !ParseNumber(item.substr(keyLength), value)) {
            return false;
        }
        const KeyInfo& key = kKeyInfo[static_cast<std::size_t>(index)];
        // The negated test also rejects NaN. For example, KNX1.6 against [0.5,1.5] yields
        // "KNX(1.6) is out of bound! Range:[0.5,1.5]".
        if (!(value >= key.minimum && value <= key.maximum)) {
            if (outOfRange) {
                *outOfRange = std::string(key.name) + "(" + General(value) + ") is out of bound! Range:[" +
                              General(key.minimum) + "," + General(key.maximum) + "]";
            }
            return false;
        }
        values[static_cast<std::size_t>(index)] = value;
        pos = end;
    }
    m_values[static_cast<std::size_t>(table - 1)] = values;
    return true;
}

const CGalvoCorrection::Values& CGalvoCorrection::TableValues(int table) const
{
    static const Values kNone{};
    // An invalid table number gets a shared, value-initialised set.
    return IsValidTable(table) ? m_values[static_cast<std::size_t>(table - 1)] : kNone;
}

bool CGalvoCorrection::IsDefault(int table) const
{
    if (!IsValidTable(table)) {
        // An invalid table number counts as default.
        return true;
    }
    const auto& values = m_values[static_cast<std::size_t>(table - 1)];
    for (int i = 0; i < kKeys; ++i) {
        if (values[static_cast<std::size_t>(i)] != kKeyInfo[static_cast<std::size_t>(i)].factory) {
            return false;
        }
    }
    return true;
}

void CGalvoCorrection::AppendReport(std::string& out, int table) const
{
    out += "CT2D";
    out += std::to_string(table);
    out += " Paras:";
    AppendParameters(out, table);
}

void CGalvoCorrection::AppendCommand(std::string& out, int table) const
{
    out += "SGCP ";
    out += std::to_string(table);
    out += ' ';
    AppendParameters(out, table);
}

void CGalvoCorrection::AppendParameters(std::string& out, int table) const
{
    if (!IsValidTable(table)) {
        return;
    }
    const auto& values = m_values[static_cast<std::size_t>(table - 1)];
    for (int i = 0; i < kKeys; ++i) {
        const KeyInfo& key = kKeyInfo[static_cast<std::size_t>(i)];
        double value = values[static_cast<std::size_t>(i)];
        char text[64];
        if (key.flag) {
            // Flags print as 1 when the integer part is nonzero; 0.7 truncates to 0 and prints 0.
            std::snprintf(text, sizeof text, "%d", static_cast<int>(value) != 0 ? 1 : 0);
        } else {
            std::snprintf(text, sizeof text, "%g", value);
        }
        if (i > 0) {
            out += ' ';
        }
        out += key.name;
        out += text;
    }
}

} // namespace sim
