#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Numbers in settings files and controller replies are decimal text read the
// way C's conversions read them: leading white space skipped, an optional
// sign, digits (for reals also a fraction and an exponent); reading stops at
// the first other character and text without a number reads as 0.
//
// Both directions ignore the process locale: the application's toolkit may
// switch LC_NUMERIC to a locale with a decimal comma, and the files must still
// hold "80.000".

// Values beyond the 32-bit range saturate at its ends.
std::int32_t ReadDecimalInt(std::string_view text);

// Values beyond the 64-bit range saturate at its ends.
std::int64_t ReadDecimalLong(std::string_view text);

// Values beyond the 16-bit range saturate at its ends.
std::int16_t ReadDecimalShort(std::string_view text);

// Overflow gives plus or minus HUGE_VAL, as strtod does.
double ReadDecimalDouble(std::string_view text);

// "%d".
std::string FormatDecimal(std::int32_t value);

// "%.Nf" with N = digits (0 to 17).
std::string FormatFixed(double value, int digits);
