#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// Controller replies carry numbers as decimal text. They are read the way C's
// decimal conversions read them: leading white space is skipped, an optional
// sign and the digits (for real numbers also a fraction and an exponent) are
// taken, reading stops at the first other character, and text without a
// number reads as 0 — so an empty reply, as in offline mode, reads as 0.
// The reading never depends on the process's locale: "1.5" is one and a half
// also where the user's locale writes a decimal comma.

// The value of the leading decimal integer; clamped to the range of long.
long ReplyToLong(const char* text);
long ReplyToLong(const std::string& text);

// The same, clamped to the 32-bit signed range.
int32_t ReplyToInt32(const char* text);
int32_t ReplyToInt32(const std::string& text);

// The value of the leading decimal real number.
double ReplyToDouble(const char* text);
double ReplyToDouble(const std::string& text);

// The value of at most maxDigits characters right after the first marker in
// the reply ("VEK:" of "ver", "->" of an axis definition); nullopt when the
// marker is missing.
std::optional<int32_t> ReplyValueAfter(const char* reply, const char* marker, size_t maxDigits);

// The reply "<n>,<state>,<value>" to "PR": true while the controller is busy
// (state "B"); false, value untouched, when the reply lacks two commas. value
// (optional) gets the third field.
bool ReadProgramRunReply(const char* reply, int32_t* value);
