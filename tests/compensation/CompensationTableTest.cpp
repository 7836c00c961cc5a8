/*
 * Exercises the compensation table functions directly, without a window. NearestCount turns values
 * into 32-bit counts or refuses them; BuildTableFromList writes the "#<motor>T<n>,<spacing>" text
 * that CheckTableValidity grades and ParseTableText reads back. The error-curve tests check that a
 * table built from a measurement cancels the error it was built from, and that InterpolateTable
 * handles values between points, beyond the ends and at extreme values.
 */
#include "compensation/CompensationTable.h"

#include "compensation/CompensationPlot.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// Each point gets 0.0 as its first member and the given value as its second, which the table
// builders read as the actual position.
std::vector<MeasuredPoint> Actuals(std::initializer_list<double> values)
{
    std::vector<MeasuredPoint> points;
    for (double v : values)
        points.push_back({0.0, v});
    return points;
}

} // namespace

TEST(NearestCount, RoundsHalfAwayFromZeroAndRefusesWhatDoesNotFit)
{
    struct Case
    {
        double in;
        std::optional<std::int32_t> out;
    };
    // Halves round away from zero; anything beyond the int32 range, NaN or infinity gives no
    // count. 2147483647.4 rounds to the maximum, while .6 would pass it.
    const Case cases[] = {
        {2.5, 3},
        {-2.5, -3},
        {-2699.5, -2700},
        {0.49, 0},
        {2147483647.4, 2147483647},
        {2147483647.6, std::nullopt},
        {-2147483648.4, -2147483648},
        {1e20, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NearestCount(c.in), c.out) << c.in;
}

TEST(BuildTableFromList, ZeroSideGivesTheSignOfSpacingAndValues)
{
    const auto points = Actuals({0.0, 10.002, 19.998});
    // The arguments are motor 3, 3 points, a 10 mm step, 1000 counts per mm and the zero side;
    // spacing is 10 × 1000 = 10000.
    const BuiltTable negativeSide = BuildTableFromList(3, 3, 10, 1000, +1, points);
    EXPECT_EQ(negativeSide.text, "#3T3,10000\r\n0\r\n10002\r\n19998\r\n");
    const BuiltTable positiveSide = BuildTableFromList(3, 3, 10, 1000, -1, points);
    EXPECT_EQ(positiveSide.text, "#3T3,-10000\r\n0\r\n-10002\r\n-19998\r\n");

    EXPECT_EQ(CheckTableValidity(negativeSide.text, 3, 10, 1000).validity, TableValidity::Legal);
    EXPECT_EQ(CheckTableValidity(positiveSide.text, 3, 10, 1000).validity, TableValidity::Legal);
}

TEST(BuildTableFromList, RefusesWhatCannotBeATable)
{
    const auto points = Actuals({0.0, 1.0});
    // 0 points is refused, and so is asking for more points than were measured, or more than
    // kListTableCapacity.
    EXPECT_EQ(BuildTableFromList(1, 0, 10, 1000, 1, points).problem, TableBuildProblem::NoPoints);
    EXPECT_EQ(BuildTableFromList(1, 3, 10, 1000, 1, points).problem, TableBuildProblem::TooManyPoints);
    const std::vector<MeasuredPoint> many(kListTableCapacity + 1);
    EXPECT_EQ(BuildTableFromList(1, kListTableCapacity + 1, 1, 1000, 1, many).problem,
              TableBuildProblem::TooManyPoints);
    EXPECT_EQ(BuildTableFromList(1, kListTableCapacity, 1, 1000, 1, many).problem, TableBuildProblem::None);
    // 1e12 mm × 1000 and a 3000000 mm step × 1000 = 3e9 both exceed the int32 range.
    EXPECT_EQ(BuildTableFromList(1, 2, 10, 1000, 1, Actuals({0.0, 1e12})).problem,
              TableBuildProblem::ValueOutOfRange);
    EXPECT_EQ(BuildTableFromList(1, 2, 3000000, 1000, 1, points).problem, TableBuildProblem::ValueOutOfRange);
}

TEST(CheckTableValidity, GradesTheWorstDeviationInStepsWithoutLookingAtSigns)
{
    struct Case
    {
        const char* table;
        int n;
        int step;
        TableValidity expected;
    };
    // Deviation is measured from k × spacing: 499 of 10000 is 4.99% (legal), 500 is 5% (poor), 700
    // is poor, 1000 is 10% (illegal). A missing line reads 0, which is 20000 off.
    const Case cases[] = {
        {"", 3, 10, TableValidity::Empty},
        {"#1T3,10000\r\n0\r\n10499\r\n20000\r\n", 3, 10, TableValidity::Legal}, // 4.99 %
        {"#1T3,10000\r\n0\r\n10500\r\n20000\r\n", 3, 10, TableValidity::Poor},  // 5 % exactly
        {"#1T3,10000\r\n0\r\n10700\r\n20000\r\n", 3, 10, TableValidity::Poor},  // 7 %: still downloaded
        {"#1T3,10000\r\n0\r\n11000\r\n20000\r\n", 3, 10, TableValidity::Illegal},
        {"#1T3,-10000\r\n0\r\n-10000\r\n-20000\r\n", 3, 10, TableValidity::Legal},
        {"#1T3,10000\r\n0\r\n10000\r\n", 3, 10, TableValidity::Illegal}, // missing line reads 0
        {"#1T3,10000\r\n999\r\n", 1, 10, TableValidity::Legal},          // one point: nothing to compare
        {"#1T3,0\r\n0\r\n0\r\n0\r\n", 3, 0, TableValidity::Illegal},     // no step to measure against
        {"#1T3,10000\r\n0\r\nabc\r\n20000\r\n", 3, 10, TableValidity::Illegal}, // hand edit that is no number
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckTableValidity(c.table, c.n, c.step, 1000).validity, c.expected) << c.table;
}

TEST(ParseTableText, ReadsGeneratedTablesAndRefusesBrokenOnes)
{
    // A leading space before a value is accepted, as the readers write the first value that way.
    const auto table = ParseTableText("#2T3,-500\r\n 0\r\n-501\r\n-999\r\n");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->motor, 2);
    EXPECT_EQ(table->spacing, -500);
    EXPECT_EQ(table->values, (std::vector<std::int32_t>{0, -501, -999}));
    // Refused: empty text, fewer values than announced, no '#', no spacing, a value with trailing
    // junk, and an oversized count.
    for (const char* broken : {"", "#2T3,500\r\n0\r\n1\r\n", "2T1,500\r\n0\r\n", "#2T1\r\n0\r\n",
                               "#2T1,500\r\n1x\r\n", "#2T999999,1\r\n"})
        EXPECT_FALSE(ParseTableText(broken)) << broken;
}

TEST(ErrorCurves, TheTableTakesOutTheErrorItWasBuiltFrom)
{
    // A travel that runs 2 um long every 10 mm, measured forward and backward
    // with 1 um of reversal error; the table is the mean of both.
    ParsedTable table{1, 3, 10000, {0, 10002, 20004}};
    const std::vector<std::vector<RunSample>> runs = {
        {{0.0, 0.0005}, {10.0, 10.0025}, {20.0, 20.0045}},
        {{0.0, -0.0005}, {10.0, 10.0015}, {20.0, 20.0035}},
    };
    // Before correction, the forward error at 20 mm is 4.5 um, and the span from -0.5 to 4.5 is 5.
    // The table's 2 um at 10 mm leaves 2.5 - 2 = 0.5 forward and 1.5 - 2 = -0.5 backward, a span
    // of 1.
    const ErrorCurves curves = ComputeErrorCurves(runs, table, 1000);
    ASSERT_EQ(curves.before.size(), 2u);
    EXPECT_NEAR(curves.before[0][2].error, 4.5, 1e-6);
    EXPECT_NEAR(curves.peakToPeakBefore, 5.0, 1e-6);
    EXPECT_NEAR(curves.after[0][1].error, 0.5, 1e-6);
    EXPECT_NEAR(curves.after[1][1].error, -0.5, 1e-6);
    EXPECT_NEAR(curves.peakToPeakAfter, 1.0, 1e-6);
}

TEST(ErrorCurves, InterpolatesBetweenPointsAndHoldsTheEnds)
{
    const ParsedTable table{1, 3, -1000, {0, -1010, -2000}};
    struct Case
    {
        double nominal;
        double expected;
    };
    // -500 lies halfway to -1010, giving -505, and -1500 lies halfway between -1010 and -2000,
    // giving -1505. 100 lies past the zero end and holds 0, while -9000 holds the last value,
    // -2000.
    for (const Case& c :
         {Case{-500.0, -505.0}, Case{-1500.0, -1505.0}, Case{100.0, 0.0}, Case{-9000.0, -2000.0}})
        EXPECT_DOUBLE_EQ(InterpolateTable(table, c.nominal), c.expected) << c.nominal;

    // Neighbours at the two ends of the 32-bit range: their difference overflows an int.
    const ParsedTable extremes{
        1, 2, 1000, {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()}};
    // Halfway between 2147483647 and -2147483648 is -0.5, which can only come out if the
    // difference is taken without int overflow.
    EXPECT_DOUBLE_EQ(InterpolateTable(extremes, 500.0), -0.5);
}
