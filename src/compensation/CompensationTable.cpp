/*
 * Builds, checks and reads back the controller's compensation table text. BuildTableFromList
 * writes the header through TableHeaderLine and then one value per point, rounded by NearestCount.
 * CheckTableValidity walks the same text with NextLine and measures how far each value strays from
 * its nominal multiple of step times ratio. ParseTableText reads the header and the values into a
 * ParsedTable. NextLine accepts lines ending in a bare "\n" as well as "\r\n".
 */
#include "compensation/CompensationTable.h"

#include "app/base/DecimalText.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

std::optional<std::int32_t> NearestCount(double counts)
{
    if (!std::isfinite(counts))
        return std::nullopt;
    // Example: 2.5 becomes 3 and -2.5 becomes -3, while 0 becomes trunc(-0.5), which is zero.
    const double rounded = counts > 0 ? std::trunc(counts + 0.5) : std::trunc(counts - 0.5);
    // The range is checked while still in double, because casting an out-of-range double to int32
    // is undefined.
    if (rounded < std::numeric_limits<std::int32_t>::min() ||
        rounded > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

bool FitsCounts(std::int64_t counts)
{
    return counts >= std::numeric_limits<std::int32_t>::min() &&
           counts <= std::numeric_limits<std::int32_t>::max();
}

std::string TableHeaderLine(int motor, int pointCount, std::int64_t spacingCounts)
{
    // Example: motor 3, 100 points and spacing 1000 give "#3T100,1000\r\n".
    return "#" + std::to_string(motor) + "T" + std::to_string(pointCount) + "," +
           std::to_string(spacingCounts) + "\r\n";
}

BuiltTable BuildTableFromList(int motor, int pointCount, int step, int ratio, int sign,
                              const std::vector<MeasuredPoint>& points)
{
    if (pointCount < 1)
        return {{}, TableBuildProblem::NoPoints};
    // The list must hold at least N entries, because the loop below indexes it directly.
    if (pointCount > kListTableCapacity || static_cast<std::size_t>(pointCount) > points.size())
        return {{}, TableBuildProblem::TooManyPoints};
    const double scale = std::abs(static_cast<double>(ratio));
    // Worked in 64 bits so that step times ratio cannot overflow before FitsCounts sees it; the
    // ratio's own sign is dropped. Example: sign -1, step 10, ratio 1000 give -10000.
    const std::int64_t spacing =
        static_cast<std::int64_t>(sign) * step * std::abs(static_cast<std::int64_t>(ratio));
    if (!FitsCounts(spacing))
        return {{}, TableBuildProblem::ValueOutOfRange};
    std::string text = TableHeaderLine(motor, pointCount, spacing);
    for (int q = 0; q < pointCount; ++q) {
        // Only the magnitude of each actual value is used, and sign then sets the side for the
        // whole table. Example: actual -2.0 mm, sign +1 and ratio 1000 give 2000.
        const auto value = NearestCount(sign * std::abs(points[static_cast<std::size_t>(q)].actual) * scale);
        if (!value)
            return {{}, TableBuildProblem::ValueOutOfRange};
        text += std::to_string(*value) + "\r\n";
    }
    return {std::move(text), TableBuildProblem::None};
}

namespace {

// The next line of text from pos on (without its line end); pos moves past it.
std::string_view NextLine(std::string_view text, std::size_t& pos)
{
    // Past the end every call returns an empty line, so readers that ask for more lines than exist
    // get empty text.
    if (pos >= text.size())
        return {};
    const std::size_t end = text.find('\n', pos);
    std::string_view line =
        text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    // Without a newline the rest of the text is the last line, and pos moves to the end.
    pos = end == std::string_view::npos ? text.size() : end + 1;
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

} // namespace

ValidityResult CheckTableValidity(const std::string& tableText, int pointCount, int step, int ratio)
{
    if (tableText.empty())
        return {TableValidity::Empty, 0.0};
    // One step in counts, e.g. step 10 with ratio 1000 gives 10000.
    const double unit = std::abs(static_cast<double>(step) * ratio);
    std::size_t pos = 0;
    // The header is skipped unchecked, and its point count is not compared with pointCount.
    NextLine(tableText, pos); // header
    double worst = 0.0;
    for (int g = 0; g < pointCount; ++g) {
        const double measured = std::abs(static_cast<double>(ReadDecimalInt(NextLine(tableText, pos))));
        // Value 0 stands at nominal zero and is not measured against a step.
        if (g == 0)
            continue;
        // Reached only when there are two or more points; with one point a zero unit still yields
        // Legal.
        if (unit == 0.0)
            return {TableValidity::Illegal, std::numeric_limits<double>::infinity()};
        // Example: unit 1000, g = 2, measured 2070 deviates by 70 / 1000 = 0.07 steps, which is
        // Poor.
        worst = std::max(worst, std::abs(g * unit - measured) / unit);
    }
    if (worst < 0.05)
        return {TableValidity::Legal, worst};
    if (worst < 0.1)
        return {TableValidity::Poor, worst};
    return {TableValidity::Illegal, worst};
}

std::optional<ParsedTable> ParseTableText(const std::string& tableText)
{
    std::size_t pos = 0;
    const std::string_view header = NextLine(tableText, pos);
    // The header must be at least four characters long and start with '#'.
    if (header.size() < 4 || header[0] != '#')
        return std::nullopt;
    // "T" may be in either case but must come before the comma; the motor number lies between '#'
    // and it.
    const std::size_t t = header.find_first_of("Tt");
    const std::size_t comma = header.find(',');
    if (t == std::string_view::npos || comma == std::string_view::npos || comma < t)
        return std::nullopt;
    const auto motor = ParseDecimalInt(header.substr(1, t - 1));
    const auto count = ParseDecimalInt(header.substr(t + 1, comma - t - 1));
    const auto spacing = ParseDecimalInt(header.substr(comma + 1));
    // A negative count, or one above kTableTextCapacity, rejects the text before any value is
    // read.
    if (!motor || !count || !spacing || *count < 0 || *count > kTableTextCapacity)
        return std::nullopt;
    ParsedTable table{*motor, *count, *spacing, {}};
    for (int k = 0; k < *count; ++k) {
        const auto value = ParseDecimalInt(NextLine(tableText, pos));
        // A single value that fails to parse rejects the whole table.
        if (!value)
            return std::nullopt;
        table.values.push_back(*value);
    }
    return table;
}
