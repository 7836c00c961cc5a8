#include "programs/list/ProgramBlocks.h"

#include <climits>
#include <cstdint>
#include <optional>

namespace {

constexpr std::string_view kOpen = "open prog";
constexpr std::string_view kClose = "close";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The number after "open prog" as atoi reads it; nothing when it cannot be a
// program number.
std::optional<int> ReadProgramNumber(std::string_view text)
{
    size_t at = 0;
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    int64_t value = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at) {
        value = value * 10 + (text[at] - '0');
        if (value > INT_MAX)
            return std::nullopt;
    }
    if (negative && value != 0)
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace

void AppendWithCrLf(std::string_view text, std::string& out)
{
    // Runs between line ends are copied whole: a configuration of many
    // megabytes is mostly such runs.
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at < end) {
        const char* run = at;
        while (at < end && *at != '\r' && *at != '\n')
            ++at;
        out.append(run, static_cast<size_t>(at - run));
        if (at == end)
            break;
        const bool lineFeedFollows = at + 1 < end && at[1] == '\n';
        if (!lineFeedFollows)
            out += "\r\n";
        ++at;
    }
}

std::vector<ProgramBlock> ParseProgramBlocks(std::string_view text)
{
    std::vector<ProgramBlock> blocks;
    size_t from = 0;
    while (from < text.size()) {
        const size_t open = text.find(kOpen, from);
        if (open == std::string_view::npos)
            break;
        const size_t bodyStart = open + kOpen.size();
        const size_t close = text.find(kClose, bodyStart);
        const bool unclosed = close == std::string_view::npos;
        const size_t bodyEnd = unclosed ? text.size() : close;
        from = unclosed ? text.size() : close + kClose.size();

        const std::string_view body = text.substr(bodyStart, bodyEnd - bodyStart);
        const std::optional<int> number = ReadProgramNumber(body);
        if (!number)
            continue;
        ProgramBlock block;
        block.number = *number;
        block.unclosed = unclosed;
        block.source.reserve(kOpen.size() + body.size() + body.size() / 16 + kClose.size());
        block.source += kOpen;
        AppendWithCrLf(body, block.source);
        if (!unclosed)
            block.source += kClose;
        blocks.push_back(std::move(block));
    }
    return blocks;
}
