/*
 * Builds controller commands and reads values out of their replies. Each parser first locates a
 * marker or comma and then reads a leading decimal integer from what follows.
 */
#include "link/ControllerQueries.h"

#include "app/base/DecimalText.h"
#include "link/ControllerLink.h"

#include <cstring>

std::string AskController(CControllerLink& link, const std::string& command, std::size_t replySize)
{
    std::string reply;
    // Query's result is discarded; a failed, closed or offline query leaves reply empty.
    link.Query(command, reply, replySize);
    return reply;
}

std::optional<std::int32_t> AxisScaleInReply(std::string_view reply)
{
    constexpr std::string_view kArrow = "->";
    const std::size_t arrow = reply.find(kArrow);
    if (arrow == std::string_view::npos)
        return std::nullopt;
    // For "#2->2000X", the text after the arrow is "2000X", which reads as 2000.
    return ReadDecimalInt(reply.substr(arrow + kArrow.size()));
}

std::string AxisScaleQuery(int motor)
{
    return "#" + std::to_string(motor) + "->";
}

std::optional<std::int32_t> ReplyValueAfter(const char* reply, const char* marker, std::size_t maxDigits)
{
    const char* found = std::strstr(reply, marker);
    if (found == nullptr)
        return std::nullopt;
    const char* digits = found + std::strlen(marker);
    // strnlen stops at maxDigits or at the terminator, whichever comes first, so the view never
    // runs past the reply.
    return ReadDecimalInt(std::string_view(digits, strnlen(digits, maxDigits)));
}

bool ReadProgramRunReply(const char* reply, std::int32_t* value)
{
    const char* firstComma = std::strchr(reply, ',');
    // The state character must exist. Searching for the second comma starts after it, so "1,B,7"
    // returns true with value 7, while "1,I" returns false.
    if (firstComma == nullptr || firstComma[1] == '\0')
        return false;
    const bool busy = firstComma[1] == 'B';
    const char* secondComma = std::strchr(firstComma + 2, ',');
    if (secondComma == nullptr)
        return false;
    if (value != nullptr)
        *value = ReadDecimalInt(secondComma + 1);
    return busy;
}
