#include "link/ReplyNumbers.h"

#include <cstdlib>
#include <limits>
#include <locale.h>

namespace {

// The "C" locale, made once: strtol_l/strtod_l read with it whatever locale
// the toolkit selected for the process. Null only when memory ran out.
locale_t ClassicLocale()
{
    static const locale_t locale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

} // namespace

long ReplyToLong(const char* text)
{
    if (text == nullptr)
        return 0;
    if (const locale_t classic = ClassicLocale())
        return ::strtol_l(text, nullptr, 10, classic);
    return std::strtol(text, nullptr, 10);
}

long ReplyToLong(const std::string& text)
{
    return ReplyToLong(text.c_str());
}

int32_t ReplyToInt32(const char* text)
{
    const long value = ReplyToLong(text);
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

int32_t ReplyToInt32(const std::string& text)
{
    return ReplyToInt32(text.c_str());
}

double ReplyToDouble(const char* text)
{
    if (text == nullptr)
        return 0.0;
    if (const locale_t classic = ClassicLocale())
        return ::strtod_l(text, nullptr, classic);
    return std::strtod(text, nullptr);
}

double ReplyToDouble(const std::string& text)
{
    return ReplyToDouble(text.c_str());
}
