#include "app/base/DecimalText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace {

bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::int64_t ReadSaturated(std::string_view text, std::int64_t low, std::int64_t high)
{
    std::size_t i = 0;
    while (i < text.size() && IsCSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulate towards the sign's end so that the lowest value fits; once
    // the next digit would pass the range the value stays at its end, and
    // the remaining digits are still consumed.
    std::int64_t value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        const int digit = text[i] - '0';
        if (negative)
            value = value >= (low + digit) / 10 ? value * 10 - digit : low;
        else
            value = value <= (high - digit) / 10 ? value * 10 + digit : high;
    }
    return value;
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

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

// Whether a decimal number starts here: a digit, or a point and a digit.
bool StartsWithDecimal(std::string_view number)
{
    if (!number.empty() && IsDigit(number[0]))
        return true;
    return number.size() > 1 && number[0] == '.' && IsDigit(number[1]);
}

std::size_t DigitsFrom(std::string_view text, std::size_t at)
{
    while (at < text.size() && IsDigit(text[at]))
        ++at;
    return at;
}

// The decimal real number at the start of the text (after white space): a
// sign, digits with a fraction, an exponent when digits follow its 'e'; empty
// when the text does not start with one.
std::string_view LeadingDecimal(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size() && IsCSpace(text[start]))
        ++start;
    std::size_t at = start;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    const std::size_t integral = at;
    at = DigitsFrom(text, at);
    std::size_t digits = at - integral;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fraction = at + 1;
        const std::size_t end = DigitsFrom(text, fraction);
        digits += end - fraction;
        at = end;
    }
    if (digits == 0)
        return {};
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        const std::size_t end = DigitsFrom(text, exponent);
        if (end > exponent)
            at = end;
    }
    return text.substr(start, at - start);
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsCSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsCSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The "C" locale, made once; strtod_l reads with it whatever the process uses.
locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

} // namespace

std::int32_t ReadDecimalInt(std::string_view text)
{
    return static_cast<std::int32_t>(ReadSaturated(text, std::numeric_limits<std::int32_t>::min(),
                                                   std::numeric_limits<std::int32_t>::max()));
}

std::int64_t ReadDecimalLong(std::string_view text)
{
    return ReadSaturated(text, std::numeric_limits<std::int64_t>::min(),
                         std::numeric_limits<std::int64_t>::max());
}

std::int16_t ReadDecimalShort(std::string_view text)
{
    return static_cast<std::int16_t>(ReadSaturated(text, std::numeric_limits<std::int16_t>::min(),
                                                   std::numeric_limits<std::int16_t>::max()));
}

double ReadDecimalDouble(std::string_view text)
{
    // strtod needs a terminated string; it gets only the decimal number, so
    // that the forms it would also take ("nan", "inf", hexadecimal) read 0.
    const std::string terminated(LeadingDecimal(text));
    if (terminated.empty())
        return 0.0;
    const locale_t locale = CLocale();
    if (locale == static_cast<locale_t>(nullptr))
        return std::strtod(terminated.c_str(), nullptr);
    return strtod_l(terminated.c_str(), nullptr, locale);
}

std::optional<double> ReadDecimalReal(std::string_view text, std::optional<double> whenNone)
{
    std::size_t start = 0;
    while (start < text.size() && IsCSpace(text[start]))
        ++start;
    if (start < text.size() && (text[start] == '+' || text[start] == '-'))
        ++start;
    const std::string_view number = text.substr(start);
    if (IsSpecialNumberForm(number))
        return std::nullopt;
    if (!StartsWithDecimal(number))
        return whenNone;
    const double value = ReadDecimalDouble(text);
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> ParseDecimalReal(std::string_view text)
{
    text = Trimmed(text);
    // from_chars takes no plus sign; a second sign after it stays refused.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-')
        text.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<std::int32_t> ParseDecimalInt(std::string_view text)
{
    text = Trimmed(text);
    if (text.size() > 1 && text[0] == '+' && text[1] != '-')
        text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string FormatDecimal(std::int32_t value)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FormatFixed(double value, int digits)
{
    digits = std::clamp(digits, 0, 17);
    if (std::isnan(value))
        return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value))
        return std::signbit(value) ? "-inf" : "inf";
    // The largest double has 309 integral digits.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, digits);
    return std::string(buffer, result.ptr);
}
