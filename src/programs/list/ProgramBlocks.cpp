/*
 * Splits a controller configuration into its "open prog" blocks. ParseProgramBlocks finds each
 * opening and the first "close" after it, and reads the program number with ReadProgramNumber. It
 * rebuilds each block's text, with its line ends made into CRLF by AppendWithCrLf.
 */
#include "programs/list/ProgramBlocks.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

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
    // A body with no digits reads as 0, so "open prog" with no number becomes program 0. Trailing
    // text after the digits is ignored: " 12abc" gives 12.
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
        // The value is held in 64 bits and checked after every digit, so it can never wrap before
        // the limit is seen.
        if (value > INT_MAX)
            return std::nullopt;
    }
    // "-0" is still accepted as 0; any other negative number rejects the block.
    if (negative && value != 0)
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace

void AppendWithCrLf(std::string_view text, std::string& out)
{
    // A configuration of many megabytes is mostly runs between line ends:
    // they are found with memchr and copied whole into a buffer that can
    // take the worst case (every byte a line end), which is then appended once.
    if (text.empty())
        return;
    // Each input byte yields at most two output bytes (a lone "\r" or "\n" becomes "\r\n"), so
    // twice the input size is always enough.
    std::vector<char> buffer(text.size() * 2);
    char* to = buffer.data();
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at < end) {
        const auto* lineFeed = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at)));
        const char* runEnd = lineFeed != nullptr ? lineFeed : end;
        // The run ends at whichever line-end byte comes first. Example: "a\r\nb" stops at "\r";
        // since "\n" follows, nothing is written, and the "\n" then becomes the "\r\n".
        if (const auto* carriageReturn =
                static_cast<const char*>(std::memchr(at, '\r', static_cast<size_t>(runEnd - at))))
            runEnd = carriageReturn;
        std::memcpy(to, at, static_cast<size_t>(runEnd - at));
        to += runEnd - at;
        if (runEnd == end)
            break;
        // A line end followed by "\n" is dropped, so "\n\n" yields a single "\r\n". "\r\r" yields
        // two.
        const bool lineFeedFollows = runEnd + 1 < end && runEnd[1] == '\n';
        if (!lineFeedFollows) {
            *to++ = '\r';
            *to++ = '\n';
        }
        at = runEnd + 1;
    }
    out.append(buffer.data(), static_cast<size_t>(to - buffer.data()));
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
        // A block whose number is rejected still moves the search past its "close". An unclosed
        // block ends the whole scan.
        from = unclosed ? text.size() : close + kClose.size();

        const std::string_view body = text.substr(bodyStart, bodyEnd - bodyStart);
        const std::optional<int> number = ReadProgramNumber(body);
        if (!number)
            continue;
        ProgramBlock block;
        block.number = *number;
        block.unclosed = unclosed;
        // The reserve leaves room for a line end about every eight bytes; if more are needed, the
        // string still grows on append.
        block.source.reserve(kOpen.size() + body.size() + body.size() / 8 + kClose.size());
        block.source += kOpen;
        AppendWithCrLf(body, block.source);
        if (!unclosed)
            block.source += kClose;
        blocks.push_back(std::move(block));
    }
    return blocks;
}
