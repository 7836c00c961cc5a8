/*
 * Finds the first '>' and returns whatever ReplyToInt32 makes of the text after it.
 */
#include "motors/AxisScale.h"

#include "link/ReplyNumbers.h"

std::optional<int32_t> AxisScaleFromReply(const std::string& reply)
{
    const size_t arrow = reply.find('>');
    if (arrow == std::string::npos)
        return std::nullopt;
    return ReplyToInt32(reply.c_str() + arrow + 1);
}
