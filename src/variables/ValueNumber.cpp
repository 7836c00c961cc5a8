/*
 * Reads a typed number but refuses the other forms strtod accepts. After C white space and at most
 * one sign, text that begins "nan", "inf" or "0x" in any letter case gives nullopt. So does any
 * reading that is not finite.
 */
#include "variables/ValueNumber.h"

#include "app/base/DecimalText.h"

#include <cmath>
#include <cstddef>

namespace {

bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// word must be lower case, since only text is lowered: "0X1" matches "0x", but a word "Inf" would
// match nothing.
bool StartsWithNoCase(std::string_view text, std::string_view word)
{
    if (text.size() < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (Lower(text[i]) != word[i])
            return false;
    }
    return true;
}

// The forms strtod takes besides a plain decimal number.
bool IsSpecialNumberForm(std::string_view number)
{
    return StartsWithNoCase(number, "nan") || StartsWithNoCase(number, "inf") ||
           StartsWithNoCase(number, "0x");
}

} // namespace

std::optional<double> ReadValueNumber(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size() && IsCSpace(text[start]))
        ++start;
    // Only one sign is skipped before the check, so " -Inf" and "+0x10" are both refused here.
    if (start < text.size() && (text[start] == '+' || text[start] == '-'))
        ++start;
    if (IsSpecialNumberForm(text.substr(start)))
        return std::nullopt;
    // The whole text is read again, white space and sign included; a decimal too large for a
    // double, such as "1e999", ends as nullopt on the next line.
    const double value = ReadDecimalDouble(text);
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}
