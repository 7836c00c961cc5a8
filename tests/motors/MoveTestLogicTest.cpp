/*
 * Runs RunMoveTest over the scripted controller library with a fake clock. Its pacer advances
 * virtual time instead of sleeping, so the ten-second in-position timeout costs nothing. The tests
 * check which rows move, the order of the jog commands, the repetition and pause callbacks, the
 * timeout report with the motor's velocity reply, and the stop that follows when the pacer returns
 * false. MoveTestPause's arithmetic is checked on its own.
 */
#include "motors/MoveTestLogic.h"

#include "tests/motors/MotorsTestSupport.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// Each wait adds at least 1 ms, so a zero wait still moves time on and a polling loop ends. With
// waitsBeforeStop at 3, the waits return true three times and false on the fourth; at -1 they
// never stop.
struct Clock
{
    int64_t now = 0;
    int waitsBeforeStop = -1;
    GantryPacer Pacer()
    {
        return {[this](int ms) {
                    now += std::max(ms, 1);
                    return waitsBeforeStop < 0 || --waitsBeforeStop >= 0;
                },
                [this] { return now; }};
    }
};

class MoveTestLogicTest : public MotorScriptedTest
{
protected:
    void SetUp() override
    {
        OpenLink();
        // Mn05 answers 1 for motors 1 to 4 and is taken as in position; the timeout test turns
        // motor 2's answer to 0.
        for (int m = 1; m <= 4; ++m)
            vek.SetReply("M" + std::to_string(m) + "05", "1");
    }
};

TEST(MoveTestPause, RandomPausesStayBetweenZeroAndNinetyNinePercent)
{
    EXPECT_EQ(MoveTestPause(500, false, 77), 500);
    EXPECT_EQ(MoveTestPause(500, true, 0), 0);
    EXPECT_EQ(MoveTestPause(500, true, 99), 495);
    // The cases fit base × (r mod 100) / 100, truncated: 150 gives 50 and so 250, and 333 × 50 /
    // 100 gives 166.
    EXPECT_EQ(MoveTestPause(500, true, 150), 250);
    EXPECT_EQ(MoveTestPause(333, true, 50), 166);
}

TEST_F(MoveTestLogicTest, OnlyEnabledRowsMoveAndEveryRepetitionGoesThereAndBack)
{
    MoveTestSettings settings;
    settings.repetitions = 2;
    settings.rows[1].start = -300;
    Clock clock;
    std::vector<int32_t> repetitions;
    std::vector<int32_t> pauses;
    // Reset clears the replies set in SetUp, so they are scripted again before the run.
    vek.Reset();
    for (int m = 1; m <= 4; ++m)
        vek.SetReply("M" + std::to_string(m) + "05", "1");
    EXPECT_EQ(
        RunMoveTest(
            link, settings, clock.Pacer(), [] { return 0; },
            {[&](int32_t k) { repetitions.push_back(k); }, [&](int32_t p) { pauses.push_back(p); }, {}}),
        MoveTestResult::Completed);
    // In each repetition both enabled rows go to their start first, then both to their end; motor
    // 2 starts from its -300.
    EXPECT_THAT(SentCommandsStartingWith(vek, "#"), ElementsAre("#1J=0", "#2J=-300", "#1J=1000", "#2J=1000",
                                                                "#1J=0", "#2J=-300", "#1J=1000", "#2J=1000"));
    EXPECT_THAT(repetitions, ElementsAre(1, 2));
    EXPECT_THAT(pauses, ElementsAre(500, 500));
    EXPECT_TRUE(SentCommandsStartingWith(vek, "M305").empty());
}

TEST_F(MoveTestLogicTest, AMotorThatDoesNotArriveWithinTenSecondsEndsTheTest)
{
    vek.SetReply("M205", "0");
    vek.SetReply("#2V", "12.5");
    MoveTestSettings settings;
    settings.rows[1].start = 40;
    Clock clock;
    std::vector<std::string> timeouts;
    EXPECT_EQ(RunMoveTest(link, settings, clock.Pacer(), [] { return 0; },
                          {{},
                           {},
                           [&](int32_t motor, int32_t target, const std::string& velocity) {
                               timeouts.push_back(std::to_string(motor) + "@" + std::to_string(target) + ":" +
                                                  velocity);
                           }}),
              MoveTestResult::TimedOut);
    EXPECT_THAT(timeouts, ElementsAre("2@40:12.5"));
    // With every wait at least 1 ms, the clock stops just past kInPositionTimeoutMs and within 20
    // ms of it.
    EXPECT_GT(clock.now, kInPositionTimeoutMs);
    EXPECT_LT(clock.now, kInPositionTimeoutMs + 20);
    EXPECT_TRUE(SentCommandsStartingWith(vek, "#1J=1000").empty()) << "the end half is not sent";

    Clock stopping;
    stopping.waitsBeforeStop = 3;
    EXPECT_EQ(RunMoveTest(link, settings, stopping.Pacer(), [] { return 0; }, {}), MoveTestResult::Stopped);
}

} // namespace
