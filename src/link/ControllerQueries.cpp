#include "link/ControllerQueries.h"

#include "app/base/DecimalText.h"
#include "link/ControllerLink.h"

std::string AskController(CControllerLink& link, const std::string& command, std::size_t replySize)
{
    std::string reply;
    link.Query(command, reply, replySize);
    return reply;
}

std::optional<std::int32_t> AxisScaleInReply(std::string_view reply)
{
    constexpr std::string_view kArrow = "->";
    const std::size_t arrow = reply.find(kArrow);
    if (arrow == std::string_view::npos)
        return std::nullopt;
    return ReadDecimalInt(reply.substr(arrow + kArrow.size()));
}

std::string AxisScaleQuery(int motor)
{
    return "#" + std::to_string(motor) + "->";
}
