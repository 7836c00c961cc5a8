/*
 * Checks InterferenceStepPositions and MoveTargetCounts, each against a case table.
 * InterferenceStepPositions lists positions from a start toward a target at a fixed step, and
 * MoveTargetCounts turns millimetres into 32-bit controller counts.
 */
#include "motors/InterferenceTestLogic.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(InterferenceStepPositions, StepsFromInitialToTargetAndStopsAtTheTarget)
{
    struct Case
    {
        double s, e, d;
        std::vector<double> positions;
    };
    // From 0 to 100 by 30 the list runs 0, 30, 60, 90 and then the target itself, since 120 would
    // pass it.
    const Case cases[] = {
        {0, 200, 20, {0, 20, 40, 60, 80, 100, 120, 140, 160, 180, 200}},
        // The step points away from the target: every position is past it at once.
        {200, 0, 20, std::vector<double>(11, 0.0)},
        {200, 0, -20, {200, 180, 160, 140, 120, 100, 80, 60, 40, 20, 0}},
        {0, 100, 30, {0, 30, 60, 90, 100}},
        {5, 5, 1, {5}},
        {0, 1, 0, {}},
        {0, 1, std::numeric_limits<double>::quiet_NaN(), {}},
        {0, 1e9, 1e-3, {}}, // far more positions than anyone waits for
    };
    for (const Case& c : cases)
        EXPECT_EQ(InterferenceStepPositions(c.s, c.e, c.d), c.positions) << c.s << " " << c.e << " " << c.d;
}

TEST(MoveTargetCounts, AddsAHalfAndCutsTowardZero)
{
    struct Case
    {
        double mm;
        int32_t scale;
        std::optional<int32_t> counts;
    };
    // At scale 1000, -2.7 gives -2700 + 0.5 = -2699.5, which is cut to -2699. 1e7 gives 1e10,
    // which is beyond 32 bits, so there is no count.
    const Case cases[] = {
        {-2.7, 1000, -2699},       {2.7, 1000, 2700},
        {0.0004, 1000, 0},         {-0.0006, 1000, 0},
        {1e7, 1000, std::nullopt}, {std::numeric_limits<double>::infinity(), 1000, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MoveTargetCounts(c.mm, c.scale), c.counts) << c.mm;
}
