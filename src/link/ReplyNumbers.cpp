#include "link/ReplyNumbers.h"

#include "app/base/DecimalText.h"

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
