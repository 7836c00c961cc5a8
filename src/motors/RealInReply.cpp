/*
 * Checks the reply's shape by hand before converting it: optional white space, one optional sign,
 * an optional point, then a digit, or else nothing.
 */
#include "motors/RealInReply.h"

#include "link/ReplyNumbers.h"

#include <cctype>
#include <cmath>

namespace {

bool IsDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

} // namespace

std::optional<double> RealInReply(const std::string& reply)
{
    size_t at = 0;
    while (at < reply.size() && std::isspace(static_cast<unsigned char>(reply[at])) != 0)
        ++at;
    if (at < reply.size() && (reply[at] == '+' || reply[at] == '-'))
        ++at;
    if (at < reply.size() && reply[at] == '.')
        ++at;
    // For example, " -.5" passes on to ReplyToDouble, while "", "-" and "abc" give nothing.
    if (at >= reply.size() || !IsDigit(reply[at]))
        return std::nullopt;
    const double value = ReplyToDouble(reply);
    // Infinite or NaN results also give nothing.
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}
