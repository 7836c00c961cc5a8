#pragma once

#include <optional>
#include <string_view>

// A number typed into the value editor or held in a range bound, read the way
// C's strtod reads its leading decimal number but whatever the process locale
// (a decimal-comma locale must not turn "3.1" into 3): white space, a sign,
// digits with a fraction and an exponent; reading stops at the first other
// character, and text without a number reads 0.
//
// strtod would also take "nan", "inf" and hexadecimal "0x10", and a decimal
// too large for a double becomes infinite: none of them is a value the
// controller can be given, so they read as nullopt.
std::optional<double> ReadValueNumber(std::string_view text);
