#include "plot/panel/TestRunReplies.h"

#include "app/base/DecimalText.h"

#include <cstdint>
#include <vector>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Runs of digits as integers, at most `count` of them; a run too long for
// 64 bits saturates, which no scale reaches anyway.
std::vector<std::int64_t> DigitRuns(std::string_view text, std::size_t count)
{
    std::vector<std::int64_t> runs;
    std::size_t i = 0;
    while (i < text.size() && runs.size() < count) {
        if (!IsDigit(text[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        runs.push_back(ReadDecimalLong(text.substr(start, i - start)));
    }
    return runs;
}

} // namespace

std::optional<PathScales> ReadPathScales(std::string_view reply)
{
    const std::vector<std::int64_t> runs = DigitRuns(reply, 6);
    if (runs.size() < 6 || runs[1] == 0 || runs[3] == 0 || runs[5] == 0)
        return std::nullopt;
    return PathScales{static_cast<double>(runs[1]), static_cast<double>(runs[3]),
                      static_cast<double>(runs[5])};
}

std::optional<PathPoint> ReadPathPoint(std::string_view reply)
{
    const std::size_t x = reply.find("X:");
    const std::size_t y = reply.find("Y:");
    const std::size_t z = reply.find("Z:");
    if (x == std::string_view::npos || y == std::string_view::npos || z == std::string_view::npos)
        return std::nullopt;
    // Each number is read from its marker on; C's reading stops at the next
    // blank-separated word, so "between X: and Y:" needs no cut.
    return PathPoint{ReadDecimalDouble(reply.substr(x + 2)), ReadDecimalDouble(reply.substr(y + 2)),
                     ReadDecimalDouble(reply.substr(z + 2))};
}

std::array<int, 2> ReadLaserDigits(std::string_view reply)
{
    auto digitAt = [&reply](std::size_t position) {
        return position < reply.size() ? reply[position] - '0' : 0;
    };
    return {digitAt(5), digitAt(7)};
}
