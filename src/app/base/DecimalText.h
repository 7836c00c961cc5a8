#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers in settings files and controller replies are decimal text read the
// way C's conversions read them: leading white space skipped, an optional
// sign, digits (for reals also a fraction and an exponent); reading stops at
// the first other character and text without a number reads as 0. So an
// empty reply, as in offline mode, reads as 0.
//
// Typed fields are read strictly instead (ParseDecimal*): the whole text is
// one number or the field is refused, so that "12x" is not taken for 12.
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

// Overflow gives plus or minus HUGE_VAL, as strtod does; the other forms
// strtod takes ("nan", "inf", hexadecimal) are no decimal numbers and read 0.
double ReadDecimalDouble(std::string_view text);

// The leading real number as ReadDecimalDouble reads it, for a value that is
// handed on to the controller: whenNone when the text does not start with a
// number, and nothing for what strtod takes besides decimals ("nan", "inf",
// hexadecimal) and for values beyond a double's range, none of which the
// controller can be given. A caller that must tell a garbled reply from a real
// 0 passes std::nullopt as whenNone.
std::optional<double> ReadDecimalReal(std::string_view text, std::optional<double> whenNone = 0.0);

// The whole text, white space around it aside, as one finite decimal real
// ("2.5", "-1e3", ".5"); nothing for anything else.
std::optional<double> ParseDecimalReal(std::string_view text);

// The whole text, white space around it aside, as one decimal integer within
// the 32-bit range; nothing for anything else.
std::optional<std::int32_t> ParseDecimalInt(std::string_view text);

// "%d".
std::string FormatDecimal(std::int32_t value);

// "%.Nf" with N = digits (0 to 17).
std::string FormatFixed(double value, int digits);
