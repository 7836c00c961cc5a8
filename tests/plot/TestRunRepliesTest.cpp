// The test run's readers of "CSD1", "csp1" and "laser" replies, on the
// replies vek-sim gives and on cut and garbled ones.
#include "plot/panel/TestRunReplies.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// One reply, and the scales expected from it; nullopt means the reply must be refused.
struct ScaleCase
{
    const char* reply;
    std::optional<PathScales> scales;
};

// The first, third and fifth digit runs are axis numbers, and the scales come from the runs
// between them. In "&1 X2000#1 Y500#2 Z1000/3#3" the runs are 1, 2000, 1, 500, 2, 1000, 3, 3, so
// the sixth is 1000 and the "/3" is ignored. Text after the sixth run does not matter either.
TEST(TestRunRepliesTest, PathScalesAreTheSecondFourthAndSixthDigitRuns)
{
    const ScaleCase cases[] = {
        {"&1 X1000#1 Y1000#2 Z1000#3", PathScales{1000, 1000, 1000}},
        {"&1 X2000#1 Y500#2 Z1000/3#3", PathScales{2000, 500, 1000}},
        {"&1 X1000#4 Y250#2 Z8#3 extra 77", PathScales{1000, 250, 8}},
        // Too few numbers, or a scale of 0: the path cannot be divided by it.
        {"&1 X1000#1 Y1000#2", std::nullopt},
        {"&1 X1000#1 Y0#2 Z1000#3", std::nullopt},
        {"&1 X1000#1 Y1000#2 Z0", std::nullopt},
        {"", std::nullopt},
        {"Unrecognized command:CSD1", std::nullopt},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.reply);
        const std::optional<PathScales> scales = ReadPathScales(c.reply);
        // ASSERT stops the case when only one side holds a value, so the dereferences below run
        // only when both do.
        ASSERT_EQ(scales.has_value(), c.scales.has_value());
        if (scales) {
            EXPECT_EQ(scales->x, c.scales->x);
            EXPECT_EQ(scales->y, c.scales->y);
            EXPECT_EQ(scales->z, c.scales->z);
        }
    }
}

// Twenty-three nines are too many for any 64-bit integer. The reply must still be accepted, and X
// must come out huge and positive rather than wrapped.
TEST(TestRunRepliesTest, AScaleTooLongForAnIntegerSaturatesInsteadOfOverflowing)
{
    const std::optional<PathScales> scales = ReadPathScales("&1 X99999999999999999999999#1 Y1#2 Z1#3");
    ASSERT_TRUE(scales.has_value());
    EXPECT_GT(scales->x, 1e18);
}

struct PointCase
{
    const char* reply;
    std::optional<PathPoint> point;
};

// The markers are upper-case "X:", "Y:" and "Z:", and numbers may follow them with no space
// between. A marker with nothing after it reads 0. Lower-case markers count as missing.
TEST(TestRunRepliesTest, PathPointsReadTheNumbersAfterTheirMarkers)
{
    const PointCase cases[] = {
        {"X:1000 Y:2000 Z:0", PathPoint{1000, 2000, 0}},
        {"X:-12.5 Y:3e2 Z:7", PathPoint{-12.5, 300, 7}},
        {"X:1000Y:2000Z:3", PathPoint{1000, 2000, 3}},
        {"X: Y:5 Z:", PathPoint{0, 5, 0}},
        // A marker missing: no row.
        {"X:1000 Y:2000", std::nullopt},
        {"X:1000 Z:0", std::nullopt},
        {"", std::nullopt},
        {"x:1 y:2 z:3", std::nullopt},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.reply);
        const std::optional<PathPoint> point = ReadPathPoint(c.reply);
        ASSERT_EQ(point.has_value(), c.point.has_value());
        if (point) {
            EXPECT_EQ(point->x, c.point->x);
            EXPECT_EQ(point->y, c.point->y);
            EXPECT_EQ(point->z, c.point->z);
        }
    }
}

// In "LASER1,0" the characters at zero-based positions 5 and 7 are '1' and '0'. When a reply is
// too short to reach a position, that digit is 0: "LASER1" has six characters, so its second digit
// is 0.
TEST(TestRunRepliesTest, LaserDigitsAreTheCharactersAtFiveAndSeven)
{
    const struct
    {
        const char* reply;
        std::array<int, 2> digits;
    } cases[] = {
        {"LASER1,0", {1, 0}}, {"LASER0,1", {0, 1}}, {"LASER1,1,extra", {1, 1}},
        {"LASER1", {1, 0}},   {"LASE", {0, 0}},     {"", {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadLaserDigits(c.reply), c.digits) << c.reply;
}

} // namespace
