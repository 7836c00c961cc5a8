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
    // strtod needs a terminated string and stops at an embedded NUL by itself.
    const std::string terminated(text);
    const locale_t locale = CLocale();
    if (locale == static_cast<locale_t>(nullptr))
        return std::strtod(terminated.c_str(), nullptr);
    return strtod_l(terminated.c_str(), nullptr, locale);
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
