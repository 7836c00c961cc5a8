/*
 * Thin readers that turn reply text into numbers, treating a null pointer as 0, plus the "VEK:"
 * and "PR" reply parsers.
 */
#include "link/ReplyNumbers.h"

#include "app/base/DecimalText.h"

#include <cstring>

// The long overloads promise a 64-bit range, so the build fails on platforms where long is 32
// bits.
static_assert(sizeof(long) == sizeof(std::int64_t), "replies are read into a 64-bit long");

long ReplyToLong(const char* text)
{
    return text == nullptr ? 0 : ReadDecimalLong(text);
}

long ReplyToLong(const std::string& text)
{
    return ReadDecimalLong(text);
}

int32_t ReplyToInt32(const char* text)
{
    return text == nullptr ? 0 : ReadDecimalInt(text);
}

int32_t ReplyToInt32(const std::string& text)
{
    return ReadDecimalInt(text);
}

double ReplyToDouble(const char* text)
{
    return text == nullptr ? 0.0 : ReadDecimalDouble(text);
}

double ReplyToDouble(const std::string& text)
{
    return ReadDecimalDouble(text);
}

std::optional<int32_t> ReplyValueAfter(const char* reply, const char* marker, size_t maxDigits)
{
    const char* found = std::strstr(reply, marker);
    if (found == nullptr)
        return std::nullopt;
    // The digits are copied into a string of at most maxDigits characters, so parsing stops there
    // even when more digits follow.
    const std::string digits(found + std::strlen(marker), strnlen(found + std::strlen(marker), maxDigits));
    return ReplyToInt32(digits);
}

bool ReadProgramRunReply(const char* reply, int32_t* value)
{
    const char* firstComma = std::strchr(reply, ',');
    if (firstComma == nullptr || firstComma[1] == '\0')
        return false;
    const bool busy = firstComma[1] == 'B';
    // The search starts after the state character, so a reply such as "1,,5" still finds the
    // second comma and reads 5.
    const char* secondComma = std::strchr(firstComma + 2, ',');
    if (secondComma == nullptr)
        return false;
    if (value != nullptr)
        *value = ReplyToInt32(secondComma + 1);
    return busy;
}
