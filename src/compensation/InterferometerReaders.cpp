#include "compensation/InterferometerReaders.h"

#include "app/base/DecimalText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace {

// The spacing of two neighbouring points as a whole number, at most the
// largest int; two infinities give no number, and so no spacing, instead of
// an undefined conversion.
int StepOf(double difference)
{
    // For example, a difference of -2.9 gives 2; infinity minus infinity gives NaN and so 0.
    const double step = std::trunc(std::abs(difference));
    if (std::isnan(step))
        return 0;
    return static_cast<int>(std::min(step, 2147483647.0));
}

bool Contains(std::string_view line, std::string_view key)
{
    return line.find(key) != std::string_view::npos;
}

bool ContainsNoCase(std::string_view line, std::string_view key)
{
    // The comparison lowers both characters through unsigned char, because std::tolower on a
    // negative char is undefined.
    const auto it = std::search(line.begin(), line.end(), key.begin(), key.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
    // std::search finds an empty key at begin(), which equals end() only for an empty line; the
    // second test makes an empty key match that line too.
    return it != line.end() || key.empty();
}

// Index of the last line for which match holds, 0 when none does: a missing
// key reads as the first line, so that a file without it gives zeros.
template <typename Match> std::size_t LastLineWhere(const std::vector<std::string>& lines, Match match)
{
    // Counting down with i-- > 0 visits size-1 down to 0 and stops without wrapping below zero.
    for (std::size_t i = lines.size(); i-- > 0;)
        if (match(lines[i]))
            return i;
    return 0;
}

std::string_view SubstrFrom(std::string_view text, std::size_t pos,
                            std::size_t count = std::string_view::npos)
{
    // string_view::substr throws when pos exceeds the size; this returns an empty view instead, so
    // a short line reads as no field.
    return pos >= text.size() ? std::string_view{} : text.substr(pos, count);
}

std::int64_t SpacingCounts(int sign, int step, int ratio)
{
    // The product is formed in 64 bits, so step times ratio cannot overflow int. Taking the
    // absolute value of the widened ratio avoids negating the lowest int. For example, sign -1,
    // step 5 and ratio 1000 give -5000.
    return static_cast<std::int64_t>(sign) * step * std::abs(static_cast<std::int64_t>(ratio));
}

// Appends nearest(sign * |mm| * |ratio|) as a table line; false when it does
// not fit the controller's counts.
bool AppendCountsLine(std::string& table, int sign, double magnitudeCounts)
{
    const auto value = NearestCount(sign * std::abs(magnitudeCounts));
    if (!value)
        return false;
    // Every table entry ends in "\r\n", the same as the header and the " 0" lines.
    table += std::to_string(*value) + "\r\n";
    return true;
}

InterferometerReading Refused(InterferometerReading reading, ReadProblem problem)
{
    // pointCount, step and the value counts stay set, so a refusal can still say how many points
    // or values were seen.
    reading.problem = problem;
    reading.table.clear();
    return reading;
}

// The tokens of a ".rtl" target line: only characters followed by a space
// make a token, so the last entry of a line counts only when a space trails it.
std::vector<std::string_view> TargetTokens(std::string_view line)
{
    std::vector<std::string_view> tokens;
    std::size_t p = line.find(' ');
    std::size_t start = 0;
    std::size_t length = p;
    // Trace of "1.0 2.0 3.0": the first space is at 3, giving token "1.0" and start 4; the next
    // space is at 7, giving "2.0" and start 8; no space follows, so "3.0" is dropped. A second
    // space in a row takes the else branch, which moves start past it without making a token.
    while (p != std::string_view::npos) {
        if (start < line.size() && line[start] != ' ') {
            tokens.push_back(line.substr(start, length));
            start = p + 1;
        } else {
            p = p + 1;
            start = p;
        }
        p = line.find(' ', p + 1);
        length = p - start;
    }
    return tokens;
}

// The number after a line's first ":", line ends removed.
int ValueAfterColon(std::string_view line)
{
    const std::size_t colon = line.find(':');
    // A line without a colon gives 0, which the callers then refuse as NoPoints.
    return colon == std::string_view::npos ? 0 : ReadDecimalInt(SubstrFrom(line, colon + 1));
}

} // namespace

InterferometerReading ReadPosFile(const std::vector<std::string>& lines, const ReadSettings& settings)
{
    InterferometerReading reading;
    const std::size_t header = LastLineWhere(
        lines, [](const std::string& l) { return Contains(l, "Position") && Contains(l, "LasRead"); });
    const std::size_t end =
        LastLineWhere(lines, [](const std::string& l) { return Contains(l, "DecimalPoints"); });
    bool stepFits = true;
    // Every matching line overwrites the step, so the last "Increm"/"Length" line decides it, and
    // so does stepFits.
    for (const std::string& line : lines) {
        if (!Contains(line, "Increm") || !Contains(line, "Length"))
            continue;
        // The +8 skips "Increm" and the two characters after it. The field runs to "RunNum: " when
        // that comes later, and otherwise to the end of the line.
        const std::size_t from = line.find("Increm") + 8;
        const std::size_t to = line.find("RunNum: ");
        const std::string_view field =
            to == std::string::npos || to < from ? SubstrFrom(line, from) : SubstrFrom(line, from, to - from);
        // Negating the lowest int would overflow: such a step is out of range.
        const std::int64_t step = std::int64_t{settings.sign} * ReadDecimalInt(field);
        stepFits = step >= std::numeric_limits<int>::min() && step <= std::numeric_limits<int>::max();
        reading.step = stepFits ? static_cast<int>(step) : 0;
    }
    // Half the lines between the header and the "DecimalPoints" line. For example, header 10 and
    // end 31 give (31-10-1)/2 = 10 points. A negative result becomes pointCount 0.
    const std::int64_t n = (static_cast<std::int64_t>(end) - static_cast<std::int64_t>(header) - 1) / 2;
    reading.pointCount = static_cast<int>(std::max<std::int64_t>(n, 0));
    if (n < 1)
        return Refused(reading, ReadProblem::NoPoints);

    const double ratio = std::abs(static_cast<double>(settings.ratio));
    // The step already carries the sign, so the spacing is checked and written with sign 1.
    if (!stepFits || !FitsCounts(SpacingCounts(1, reading.step, settings.ratio)))
        return Refused(reading, ReadProblem::ValueOutOfRange);
    reading.table =
        TableHeaderLine(settings.motor, reading.pointCount, SpacingCounts(1, reading.step, settings.ratio));
    // Point 1 is always the zero entry; the loop fills points 2 through pointCount from lines
    // header+2 onward.
    reading.table += " 0\r\n";
    std::vector<RunSample> run{{0.0, 0.0}};
    for (int point = 2; point <= reading.pointCount; ++point) {
        // The line is copied because the first field is erased from it below.
        std::string line = lines[header + static_cast<std::size_t>(point)];
        const std::size_t t = line.find('\t');
        std::string_view value;
        if (t != std::string::npos) {
            // The first field, with its tab, is removed wherever it occurs in the line. The value
            // is then the text up to the next tab searched from t. For example, "5\t5.0012\tx"
            // becomes "5.0012\tx", giving "5.0012".
            const std::string firstField = line.substr(0, t + 1);
            for (std::size_t at; (at = line.find(firstField)) != std::string::npos;)
                line.erase(at, firstField.size());
            const std::size_t tab = line.find('\t', t);
            if (tab != std::string::npos)
                value = std::string_view(line).substr(0, tab);
        }
        const double mm = std::abs(ReadDecimalDouble(value));
        if (!AppendCountsLine(reading.table, settings.sign, mm * ratio))
            return Refused(reading, ReadProblem::ValueOutOfRange);
        // Nominal positions step by the signed step from 0; measured takes the sign with the
        // absolute millimetre value.
        run.push_back({static_cast<double>(point - 1) * reading.step, settings.sign * mm});
    }
    reading.runs.push_back(std::move(run));
    return reading;
}

InterferometerReading ReadRtlFile(const std::vector<std::string>& lines, const ReadSettings& settings)
{
    InterferometerReading reading;
    int runs = 1;
    for (const std::string& line : lines) {
        // Both counts are scanned on every line, so the last occurrence of each wins; a missing
        // run count stays 1.
        if (ContainsNoCase(line, "Target-count:"))
            reading.pointCount = ValueAfterColon(line);
        if (ContainsNoCase(line, "Run-count:"))
            runs = ValueAfterColon(line);
    }
    runs = std::max(runs, 1);
    if (reading.pointCount < 1)
        return Refused(reading, ReadProblem::NoPoints);
    if (reading.pointCount > kRtlTableCapacity)
        return Refused(reading, ReadProblem::TooManyPoints);
    const auto n = static_cast<std::size_t>(reading.pointCount);

    const std::size_t targetMark = LastLineWhere(lines, [](const std::string& l) {
        return ContainsNoCase(l, "Targets :") || ContainsNoCase(l, "Targets:");
    });
    reading.points.assign(n, {});
    std::size_t targets = 0;
    // Targets are gathered across lines after the mark until n are found. Unfilled points keep a
    // theoretical value of 0.
    for (std::size_t i = targetMark + 1; i < lines.size() && targets < n; ++i)
        for (std::string_view token : TargetTokens(lines[i]))
            if (targets < n)
                reading.points[targets++].theoretical = ReadDecimalDouble(token);
    if (n >= 2)
        reading.step =
            StepOf(std::abs(reading.points[1].theoretical) - std::abs(reading.points[0].theoretical));

    // The deviations of every run, in micrometres, in the order the file lists them.
    const std::size_t dataMark =
        LastLineWhere(lines, [](const std::string& l) { return ContainsNoCase(l, "Run Target Data:"); });
    const std::size_t wanted = n * static_cast<std::size_t>(runs);
    std::vector<double> deviations;
    for (std::size_t i = dataMark + 1; i < lines.size() && deviations.size() < wanted; ++i) {
        std::string_view line = lines[i];
        // Lines from SplitTextLines end in "\n", which would otherwise stick to the last token.
        if (!line.empty() && line.back() == '\n')
            line.remove_suffix(1);
        const std::size_t space = line.rfind(' ');
        // The deviation is the text after the last space; a line with no space or a trailing space
        // gives none and is skipped.
        if (space == std::string_view::npos || space + 1 == line.size())
            continue;
        deviations.push_back(ReadDecimalDouble(line.substr(space + 1)));
    }
    reading.valuesFound = deviations.size();
    reading.valuesNeeded = n;
    // Only the first run must be complete; later runs may be short.
    if (deviations.size() < n)
        return Refused(reading, ReadProblem::TooFewValues);
    for (std::size_t k = 0; k < n; ++k)
        reading.points[k].actual = deviations[k];

    // In counts before rounding, so that a deviation of exactly half a count
    // rounds away from zero instead of losing to the millimetre sum's error.
    const double ratio = std::abs(static_cast<double>(settings.ratio));
    const auto countsOf = [&](std::size_t k, double deviation) {
        // Deviations are in micrometres, hence the /1000 to millimetres. For example, target 10
        // mm, deviation 2.5 µm and ratio 1000 give 10000 + 2.5 = 10002.5 counts.
        return reading.points[k].theoretical * ratio + deviation * ratio / 1000.0;
    };
    if (!FitsCounts(SpacingCounts(settings.sign, reading.step, settings.ratio)))
        return Refused(reading, ReadProblem::ValueOutOfRange);
    reading.table = TableHeaderLine(settings.motor, reading.pointCount,
                                    SpacingCounts(settings.sign, reading.step, settings.ratio));
    reading.table += " 0\r\n";
    // Point 0 was already written as " 0", so the table takes the first run's points 1 to n-1.
    for (std::size_t k = 1; k < n; ++k)
        if (!AppendCountsLine(reading.table, settings.sign, countsOf(k, deviations[k])))
            return Refused(reading, ReadProblem::ValueOutOfRange);

    // One run per complete group of n deviations; a trailing partial group is left out. Each
    // sample converts the counts back to millimetres.
    for (std::size_t r = 0; (r + 1) * n <= deviations.size(); ++r) {
        std::vector<RunSample> run;
        for (std::size_t k = 0; k < n; ++k)
            run.push_back({static_cast<double>(settings.sign) * static_cast<double>(k) * reading.step,
                           settings.sign * std::abs(countsOf(k, deviations[r * n + k])) / ratio});
        reading.runs.push_back(std::move(run));
    }
    return reading;
}

InterferometerReading ReadLinFile(const std::vector<std::string>& lines, const ReadSettings& settings)
{
    InterferometerReading reading;
    for (const std::string& line : lines) {
        // As with the other keys, the last "TableLength" line sets the count.
        if (!Contains(line, "TableLength"))
            continue;
        const std::size_t space = line.find(' ');
        if (space != std::string::npos)
            reading.pointCount = ReadDecimalInt(SubstrFrom(line, space + 11, 2));
    }
    if (reading.pointCount < 1)
        return Refused(reading, ReadProblem::NoPoints);
    if (reading.pointCount > kListTableCapacity)
        return Refused(reading, ReadProblem::TooManyPoints);
    const auto n = static_cast<std::size_t>(reading.pointCount);

    const std::size_t marker =
        LastLineWhere(lines, [](const std::string& l) { return Contains(l, "Optodyne"); });
    // Data is read from just after the "Optodyne" line up to, but not including, the last line
    // that contains a space.
    const std::size_t last = LastLineWhere(lines, [](const std::string& l) { return Contains(l, " "); });
    std::vector<RunSample> pairs; // position, reading
    for (std::size_t k = marker + 1; k < last; ++k) {
        std::string line = lines[k];
        std::erase(line, ' ');
        const std::size_t comma = line.find(',');
        const double position = ReadDecimalDouble(std::string_view(line).substr(0, comma));
        // A line without a comma parses the whole line as the position and gives value 0.
        double value = comma == std::string::npos ? 0.0 : ReadDecimalDouble(SubstrFrom(line, comma + 1));
        // The first data line and the 2n-th data line are forced to 0. With a bidirectional file
        // these are the start of the forward run and the end of the backward one.
        if (k == marker + 1 || k == marker + 2 * n)
            value = 0.0;
        pairs.push_back({position, value});
    }
    const std::size_t needed = settings.bidirectional ? 2 * n : n;
    reading.valuesFound = pairs.size();
    reading.valuesNeeded = needed;
    if (pairs.size() < needed)
        return Refused(reading, ReadProblem::TooFewValues);
    if (pairs.size() >= 2)
        reading.step = StepOf(std::abs(pairs[1].nominal) - std::trunc(std::abs(pairs[0].nominal)));

    const double ratio = std::abs(static_cast<double>(settings.ratio));
    if (!FitsCounts(SpacingCounts(settings.sign, reading.step, settings.ratio)))
        return Refused(reading, ReadProblem::ValueOutOfRange);
    reading.table = TableHeaderLine(settings.motor, reading.pointCount,
                                    SpacingCounts(settings.sign, reading.step, settings.ratio));
    // Unlike the other two readers, no " 0" line is written here; every one of the n points comes
    // from the data.
    std::vector<RunSample> forward;
    std::vector<RunSample> backward;
    for (std::size_t k = 0; k < n; ++k) {
        const double nominal = static_cast<double>(settings.sign) * static_cast<double>(k) * reading.step;
        double value = pairs[k].measured;
        forward.push_back({nominal, settings.sign * std::abs(pairs[k].measured)});
        if (settings.bidirectional) {
            const double back = pairs[2 * n - 1 - k].measured;
            backward.push_back({nominal, settings.sign * std::abs(back)});
            value = (value + back) / 2.0;
        }
        if (!AppendCountsLine(reading.table, settings.sign, value * ratio))
            return Refused(reading, ReadProblem::ValueOutOfRange);
    }
    reading.runs.push_back(std::move(forward));
    if (settings.bidirectional)
        reading.runs.push_back(std::move(backward));
    return reading;
}
