#include "compensation/InterferometerReaders.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

std::vector<std::string> Lines(const std::string& text, std::size_t capacity = 100000)
{
    std::vector<std::string> lines;
    EXPECT_EQ(SplitTextLines(text, capacity, lines), ReadProblem::None);
    return lines;
}

ReadSettings Motor(int motor, int sign = 1, int ratio = 1000, bool bidirectional = true)
{
    return {motor, sign, ratio, bidirectional};
}

// A ".pos" file as the interferometer package writes it: ten lines of
// preamble (with the step), the column header at line 10, one line per
// reading ("<tag>\t<laser reading>\t<temperature>"), "DecimalPoints" last.
std::string PosFile(int readings, double step = 10.0, bool withEnd = true)
{
    std::string text = "Interferometer run\nDate: 2026-12-13\nAxis: X\n";
    text += "Increm: " + std::to_string(static_cast<int>(step)) + "  Length: 100  RunNum: 1\n";
    for (int i = 4; i < 10; ++i)
        text += "Remark line " + std::to_string(i) + "\n";
    text += "Index\tPosition\tLasRead\tTemp\n";
    for (int r = 0; r < readings; ++r) {
        const int target = r < readings / 2 ? r : readings - 1 - r;
        char line[96];
        std::snprintf(line, sizeof line, "P%03d\t%.4f\t20.1\n", r, target * step + 0.001 * (r % 3));
        text += line;
    }
    if (withEnd)
        text += "DecimalPoints 4\n";
    return text;
}

std::string RtlFile(const std::string& targets, const std::string& data, int count = 3, int runs = 2)
{
    return "RTL data\nTarget-count: " + std::to_string(count) + "\r\nRUN-COUNT: " + std::to_string(runs) +
           "\nTargets :\n" + targets + "\nRun Target Data:\n" + data;
}

// A ".lin" file: the point count where the reader looks for it, the
// "Optodyne" line before the data and a closing line with a space after it.
std::string LinFile(int count, const std::vector<std::pair<double, double>>& pairs)
{
    char head[64];
    std::snprintf(head, sizeof head, "TableLength (points) :%02d\n", count);
    std::string text = std::string("Linear measurement\n") + head + "Optodyne laser system\n";
    for (const auto& [position, reading] : pairs) {
        char line[64];
        std::snprintf(line, sizeof line, "%9.3f, %9.4f\n", position, reading);
        text += line;
    }
    return text + "End of data\n";
}

} // namespace

TEST(ReadPosFile, HeaderAtTenAndEndAtThirtyOneGiveTenPoints)
{
    const auto lines = Lines(PosFile(20));
    ASSERT_EQ(lines[10].substr(0, 5), "Index");
    ASSERT_NE(lines[31].find("DecimalPoints"), std::string::npos);
    const InterferometerReading r = ReadPosFile(lines, Motor(2));
    ASSERT_EQ(r.problem, ReadProblem::None);
    EXPECT_EQ(r.pointCount, 10);
    EXPECT_EQ(r.step, 10);
    EXPECT_EQ(r.table, "#2T10,10000\r\n 0\r\n10001\r\n20002\r\n30000\r\n40001\r\n50002\r\n60000\r\n70001\r\n"
                       "80002\r\n90000\r\n");
}

TEST(ReadPosFile, PositiveLimitSideNegatesStepAndValues)
{
    const InterferometerReading r = ReadPosFile(Lines(PosFile(4)), Motor(1, -1));
    ASSERT_EQ(r.problem, ReadProblem::None);
    EXPECT_EQ(r.step, -10);
    EXPECT_EQ(r.table, "#1T2,-10000\r\n 0\r\n-10001\r\n");
}

TEST(ReadPosFile, BrokenFilesAreRefusedOrReadAsZeros)
{
    // No end line: nothing between header and end, so no points.
    EXPECT_EQ(ReadPosFile(Lines(PosFile(20, 10.0, false)), Motor(1)).problem, ReadProblem::NoPoints);
    EXPECT_EQ(ReadPosFile({}, Motor(1)).problem, ReadProblem::NoPoints);
    // A reading that is no number reads 0; one beyond the counts is refused.
    std::string text = PosFile(4);
    text.replace(text.find("10.0010"), 7, "garbage");
    EXPECT_EQ(ReadPosFile(Lines(text), Motor(1)).table, "#1T2,10000\r\n 0\r\n0\r\n");
    text = PosFile(4);
    text.replace(text.find("10.0010"), 7, "9e99999");
    EXPECT_EQ(ReadPosFile(Lines(text), Motor(1)).problem, ReadProblem::ValueOutOfRange);
    // The lowest step there is, negated on the positive limit side, fits no int.
    text = PosFile(4);
    text.replace(text.find("Increm: 10"), 10, "Increm: -2147483648");
    EXPECT_EQ(ReadPosFile(Lines(text), Motor(1, -1, 1)).problem, ReadProblem::ValueOutOfRange);
    // Lines without a tab give an empty value.
    EXPECT_EQ(ReadPosFile(Lines("Position LasRead\nx\nno tab here\ny\nz\nDecimalPoints\n"), Motor(1)).table,
              "#1T2,0\r\n 0\r\n0\r\n");
}

TEST(ReadRtlFile, DeviationOfTwoAndAHalfAtOneHundredGivesOneHundredThousandAndThree)
{
    const std::string data = "1 1 0.0\n1 2 2.5\n1 3 -1.0\n2 1 0.5\n2 2 2.0\n2 3 -1.5\n";
    const InterferometerReading r = ReadRtlFile(Lines(RtlFile("0 100 200 ", data)), Motor(4));
    ASSERT_EQ(r.problem, ReadProblem::None);
    EXPECT_EQ(r.pointCount, 3);
    EXPECT_EQ(r.step, 100);
    EXPECT_EQ(r.table, "#4T3,100000\r\n 0\r\n100003\r\n199999\r\n");
    ASSERT_EQ(r.runs.size(), 2u); // both runs for the plot, only the first in the table
    EXPECT_DOUBLE_EQ(r.runs[1][2].measured, 199.9985);
}

TEST(ReadRtlFile, TargetsSplitOverLinesAndOnlySpaceEndedTokensCount)
{
    // "100" and "300" have no space after them; a double space is skipped.
    const std::string targets = "0 100\n200 300\n400  600 700 \n";
    const std::string data = "a 0\nb 0\nc 0\nd 0\n";
    const InterferometerReading r = ReadRtlFile(Lines(RtlFile(targets, data, 4, 1)), Motor(1));
    ASSERT_EQ(r.problem, ReadProblem::None);
    ASSERT_EQ(r.points.size(), 4u);
    EXPECT_EQ(r.points[1].theoretical, 200.0);
    EXPECT_EQ(r.points[2].theoretical, 400.0);
    EXPECT_EQ(r.points[3].theoretical, 600.0);
}

TEST(ReadRtlFile, BrokenFiles)
{
    struct Case
    {
        std::string text;
        ReadProblem problem;
    };
    const Case cases[] = {
        {RtlFile("0 100 200 ", "1 1 0\n1 2 0\n"), ReadProblem::TooFewValues}, // truncated data block
        {RtlFile("0 100 200 ", "", 0), ReadProblem::NoPoints},
        {RtlFile("0 100 200 ", "", -5), ReadProblem::NoPoints},
        {RtlFile("0 ", "x 0\n", 999999999), ReadProblem::TooManyPoints}, // huge N
        {RtlFile("0 ", "x 0\n", 5000), ReadProblem::TooManyPoints},
        {"Targets:\n0 1 \n", ReadProblem::NoPoints},
        // Lines without a value (no space, trailing space) are skipped, not read as 0.
        {RtlFile("0 100 200 ", "novalue\n1 1 \n1 1 0\n1 2 0\n", 3, 1), ReadProblem::TooFewValues},
        // Incomplete later runs still leave a complete first run.
        {RtlFile("0 100 200 ", "1 1 0\n1 2 0\n1 3 0\n2 1 0\n", 3, 2), ReadProblem::None},
        // Non-numbers read 0.
        {RtlFile("zero ten twenty ", "1 1 x\n1 2 y\n1 3 z\n", 3, 1), ReadProblem::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadRtlFile(Lines(c.text), Motor(1)).problem, c.problem) << c.text;
}

TEST(ReadLinFile, BidirectionalAveragesReadingKWithReadingFortyOneMinusK)
{
    std::vector<std::pair<double, double>> pairs;
    for (int k = 0; k < 21; ++k)
        pairs.emplace_back(k * 10.0, k * 10.0 + 0.002 * k);
    for (int k = 20; k >= 0; --k)
        pairs.emplace_back(k * 10.0, k * 10.0 - 0.004 * k);
    const auto lines = Lines(LinFile(21, pairs));

    const InterferometerReading both = ReadLinFile(lines, Motor(1, 1, 1000, true));
    ASSERT_EQ(both.problem, ReadProblem::None);
    EXPECT_EQ(both.pointCount, 21);
    EXPECT_EQ(both.step, 10);
    std::string expected = "#1T21,10000\r\n";
    for (int k = 0; k < 21; ++k) {
        // The first and the last reading of the file are taken as 0.
        const double forward = k == 0 ? 0.0 : k * 10.0 + 0.002 * k;
        const double backward = k == 0 ? 0.0 : k * 10.0 - 0.004 * k;
        expected += std::to_string(*NearestCount((forward + backward) / 2.0 * 1000.0)) + "\r\n";
    }
    EXPECT_EQ(both.table, expected);
    EXPECT_EQ(both.runs.size(), 2u);

    const InterferometerReading forwardOnly = ReadLinFile(lines, Motor(1, -1, 1000, false));
    ASSERT_EQ(forwardOnly.problem, ReadProblem::None);
    EXPECT_EQ(forwardOnly.table.rfind("#1T21,-10000\r\n0\r\n-10002\r\n-20004\r\n", 0), 0u);
}

TEST(ReadLinFile, BrokenFiles)
{
    const std::vector<std::pair<double, double>> four = {{0, 0}, {5, 5.001}, {5, 5.002}, {0, 0.001}};
    struct Case
    {
        std::string text;
        bool bidirectional;
        ReadProblem problem;
    };
    const Case cases[] = {
        {LinFile(2, four), true, ReadProblem::None},
        {LinFile(3, four), true, ReadProblem::TooFewValues}, // wrong count
        {LinFile(3, four), false, ReadProblem::None},
        {LinFile(0, four), true, ReadProblem::NoPoints},
        {"no key lines at all\n", true, ReadProblem::NoPoints},
        {LinFile(2, {{0, 0}, {5, 5}}), true, ReadProblem::TooFewValues}, // truncated
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadLinFile(Lines(c.text), Motor(1, 1, 1000, c.bidirectional)).problem, c.problem)
            << c.text;

    std::string garbled = LinFile(2, four);
    garbled.replace(garbled.find("5.0010"), 6, "five!!");
    const InterferometerReading r = ReadLinFile(Lines(garbled), Motor(1, 1, 1000, false));
    EXPECT_EQ(r.table, "#1T2,5000\r\n0\r\n0\r\n");
}

// Positions that read as infinities give no spacing rather than an undefined
// conversion of "not a number" to the spacing.
TEST(InterferometerReaders, InfinitePositionsGiveNoSpacing)
{
    const InterferometerReading rtl =
        ReadRtlFile(Lines(RtlFile("1e999 1e999 ", "1 1 0\n1 2 0\n", 2, 1)), Motor(1));
    EXPECT_EQ(rtl.step, 0);

    const double inf = std::numeric_limits<double>::infinity();
    const std::string lin = LinFile(2, {{inf, 0}, {inf, 0}, {inf, 0}, {inf, 0}});
    EXPECT_EQ(ReadLinFile(Lines(lin), Motor(1, 1, 1000, false)).step, 0);
}

TEST(ReadTextLines, UnreadableAndOversizedFilesAreRefused)
{
    std::vector<std::string> lines{"left over"};
    EXPECT_EQ(ReadTextLines("/nonexistent/run.pos", kPosLineCapacity, lines), ReadProblem::CannotOpen);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(ReadTextLines(std::filesystem::temp_directory_path().string(), kPosLineCapacity, lines),
              ReadProblem::CannotOpen);

    const auto path = std::filesystem::temp_directory_path() / "veruda_readers_test.rtl";
    {
        std::ofstream file(path);
        for (std::size_t i = 0; i < kRtlLineCapacity + 1; ++i)
            file << "line\r\n";
    }
    EXPECT_EQ(ReadTextLines(path.string(), kRtlLineCapacity, lines), ReadProblem::TooManyLines);
    EXPECT_EQ(ReadTextLines(path.string(), kRtlLineCapacity + 1, lines), ReadProblem::None);
    EXPECT_EQ(lines.back(), "line\n");
    std::filesystem::remove(path);
}
