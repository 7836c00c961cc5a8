// Reading a coordinate system's definition and the laser timing.

#include "galvo/CoordSystemInfo.h"

#include "galvo/GalvoQueries.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

struct CoordCase
{
    const char* reply;
    CoordSystemInfo expected;
};

class CoordSystemReply : public testing::TestWithParam<CoordCase>
{
};

TEST_P(CoordSystemReply, GivesTheAxesOrTheResetValues)
{
    EXPECT_EQ(ParseCoordSystemReply(GetParam().reply), GetParam().expected);
}

const CoordCase kCoordCases[] = {
    {"&2 X1000/3#5 Y1000#6 Z0", {1000, 3, 1000, 1, 0, 1, 5, 6, 0}},
    {"&1 X1000#1 Y2000#2 Z1000#3", {1000, 1, 2000, 1, 1000, 1, 1, 2, 3}},
    {"&3 X-200/7#12 Y+300/-2#4 Z5/0#9", {-200, 7, 300, -2, 5, 0, 12, 4, 9}},
    {"&2 X1000#5 Y1000#6", {}},                      // no Z: nothing is trusted
    {"", {}},                                        // offline
    {"Unrecognized command:CSD2", {}},               // no X
    {"&1 Xabc Y#  Z/", {0, 1, 0, 1, 0, 0, 0, 0, 0}}, // letters without numbers read as 0
    {"Z1 Y2 X3", {0, 1, 0, 1, 1, 1, 0, 0, 0}},       // out of order: a part reads no further than its letter
};
INSTANTIATE_TEST_SUITE_P(Replies, CoordSystemReply, testing::ValuesIn(kCoordCases));

struct LaserCase
{
    double frequency;
    double power;
    double on;
    double off;
};

class LaserTiming : public testing::TestWithParam<LaserCase>
{
};

TEST_P(LaserTiming, SplitsThePeriodByThePowerAndKeepsBothTimesAbove0_01)
{
    const LaserTimes times = LaserOnOffTimes(GetParam().frequency, GetParam().power);
    EXPECT_DOUBLE_EQ(times.on, GetParam().on);
    EXPECT_DOUBLE_EQ(times.off, GetParam().off);
}

const LaserCase kLaserCases[] = {
    {80, 60, 7.5, 5.0},    {1000, 100, 1.0, 0.01}, // the off time clamps
    {80, 0, 0.01, 12.49},                          // the on time clamps
    {50, 150, 30.0, 0.01},                         // power above 100 %
    {0, 60, 0.01, 0.01},                           // an endless period still gives numbers
    {-10, 50, 0.01, 0.01},
};
INSTANTIATE_TEST_SUITE_P(Times, LaserTiming, testing::ValuesIn(kLaserCases));

} // namespace
