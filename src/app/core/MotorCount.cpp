/*
 * Learns the motor count in two steps. LearnMotorCount asks "#N" and hands the reply to
 * MotorCountFrom, which keeps the count MotorCountFromNReply parses. Only when there is none does
 * it run the "ver" query through askVersion, and MotorCountFromVersion then chooses 12 or 8.
 */
#include "app/core/MotorCount.h"

#include "link/ControllerLink.h"

#include <charconv>

namespace {

constexpr size_t kNReplySize = 256;
constexpr size_t kVersionReplySize = 255;
constexpr int kDefaultCount = 8;
constexpr int kKtqCount = 12;

bool IsNonZeroDigit(char c)
{
    return c >= '1' && c <= '9';
}

} // namespace

std::optional<int> MotorCountFromNReply(std::string_view reply)
{
    const size_t comma = reply.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    const std::string_view field = reply.substr(0, comma);
    if (field.empty())
        return std::nullopt;
    // The digit test rejects signs, spaces and zeros before from_chars sees the field: "8,x" gives
    // 8, but "10,x" gives nothing.
    for (const char c : field) {
        if (!IsNonZeroDigit(c))
            return std::nullopt;
    }
    int count = 0;
    // from_chars still catches overflow: "99999999999" passes the digit test but reports an error
    // and gives nothing.
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), count);
    // A garbled reply naming millions of motors would make every motor list
    // that long (and hang the window that fills it): no card has more.
    if (error != std::errc() || end != field.data() + field.size() || count > kMaxMotorCount)
        return std::nullopt;
    return count;
}

int MotorCountFromVersion(std::string_view versionReply)
{
    return versionReply.find("KTQ") != std::string_view::npos ? kKtqCount : kDefaultCount;
}

int MotorCountFrom(std::string_view nReply, const std::function<std::string()>& askVersion)
{
    if (const std::optional<int> count = MotorCountFromNReply(nReply))
        return *count;
    // An empty askVersion reads as an empty reply, which gives the default of 8.
    return MotorCountFromVersion(askVersion ? askVersion() : std::string());
}

int LearnMotorCount(CControllerLink& link)
{
    std::string nReply;
    link.Query("#N", nReply, kNReplySize); // a failed exchange leaves the reply empty
    // The lambda holds a reference to link, so the "ver" exchange takes place only when the "#N"
    // reply names no count.
    return MotorCountFrom(nReply, [&link] {
        std::string versionReply;
        link.Query("ver", versionReply, kVersionReplySize);
        return versionReply;
    });
}
