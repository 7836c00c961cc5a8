/*
 * Tests the status logic's polling worker on the scripted controller. Start launches a worker that
 * sends "#<motor>MS" for the chosen motor at the link's period, and Stop ends it. FlagColour
 * paints each flag from the last status word, the firmware date and the readout's state (live,
 * stale or offline). The Poll helper sets a firmware date and a reply, then runs the worker until
 * it has queried motor 1 twice. The cases cover the colour of each flag, motor wrap-round, the
 * poll period per link type, stop latency with restart, and words held greyed after replies stop.
 */
#include "motors/MotorStatusLogic.h"

#include "motors/MotorStatusFlags.h"
#include "tests/motors/MotorsTestSupport.h"

#include <gmock/gmock.h>
#include <set>

using ::testing::Each;
using ::testing::Eq;

namespace {

// The flags (by their label) that show red.
std::set<std::string> RedFlags(const CMotorStatusLogic& logic)
{
    // Only the live active colour counts, so the held colours of a stale readout give an empty
    // set.
    std::set<std::string> red;
    for (size_t i = 0; i < kMotorStatusFlagCount; ++i)
        if (logic.FlagColour(i) == kFlagActiveColour)
            red.insert(MotorStatusFlags()[i].label);
    return red;
}

// Collects every flag label that is not in left; AllFlagsBut({}) is the full set, as an all-ones
// word on new firmware expects.
std::set<std::string> AllFlagsBut(const std::set<std::string>& left)
{
    std::set<std::string> flags;
    for (const MotorStatusFlag& flag : MotorStatusFlags())
        if (!left.contains(flag.label))
            flags.insert(flag.label);
    return flags;
}

class MotorStatusLogicTest : public MotorScriptedTest
{
protected:
    // The polling worker read this word on this firmware.
    void Poll(const std::string& reply, const std::string& firmware)
    {
        // The firmware reply is set again for each case, and GetFirmwareVersion(true) reads it, so
        // the case's date decides how the closed-loop bit is read.
        vek.Reset();
        vek.SetReply("ver", "VEK:" + firmware + " VEK-SIM");
        link.GetFirmwareVersion(true);
        vek.SetReply("#1MS", reply);
        // Motor 2 answers empty, so a stray query to it cannot feed another word into the case.
        vek.SetReply("#2MS", "");
        logic.Start();
        // Waiting for a second query to motor 1 lets at least one reply to this case's script be
        // taken in before the worker stops.
        ASSERT_TRUE(PumpUntil([&] { return SentCommandsStartingWith(vek, "#1MS").size() >= 2; }));
        logic.Stop();
        // Pumping after Stop lets signals already queued by the worker reach the logic before the
        // colours are read.
        PumpFor(20);
    }

    CMotorStatusLogic logic{context.Get()};
};

TEST_F(MotorStatusLogicTest, StatusWordsColourTheFlagsByTheFirmwaresClosedLoopSense)
{
    struct Case
    {
        std::string reply;
        std::string firmware;
        std::set<std::string> red;
    };
    // Through 20180703 the closed-loop bit reads inverted, so "0" shows Motor Closed Loop red
    // there and nothing on 20230621, while "8" shows it on 20180704 but not on 20180703; an empty
    // or unparsable reply paints as word 0.
    const Case cases[] = {
        {"2049", "20180703", {"Positive Limit Flag", "Actuator ready", "Motor Closed Loop"}},
        {"2049", "20230621", {"Positive Limit Flag", "Actuator ready"}},
        {"-1", "20180703", AllFlagsBut({"Motor Closed Loop"})},
        {"-1", "20230621", AllFlagsBut({})},
        {"0", "20180703", {"Motor Closed Loop"}},
        {"0", "20230621", {}},
        {"", "20230621", {}},
        {"garbage", "20180703", {"Motor Closed Loop"}},
        // The day after the last inverted date reads the bit as it stands.
        {"8", "20180704", {"Motor Closed Loop"}},
        {"8", "20180703", {}},
    };
    OpenLink();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply + " on " + c.firmware);
        Poll(c.reply, c.firmware);
        EXPECT_EQ(RedFlags(logic), c.red);
    }
}

TEST_F(MotorStatusLogicTest, PlusAndMinusWrapAtTheMotorCount)
{
    // From motor 1, count - 1 presses reach the last motor: for 8, seven presses give 8, one more
    // wraps to 1, and minus wraps back to 8. The last press returns to 1 so the next count starts
    // from there.
    for (const int count : {8, 12}) {
        SCOPED_TRACE(count);
        context.Get().SetMotorCount(count);
        for (int i = 1; i < count; ++i)
            logic.NextMotor();
        EXPECT_EQ(logic.Motor(), count);
        logic.NextMotor();
        EXPECT_EQ(logic.Motor(), 1);
        logic.PreviousMotor();
        EXPECT_EQ(logic.Motor(), count);
        logic.NextMotor();
    }
}

TEST_F(MotorStatusLogicTest, TheWorkerAsksForTheChosenMotorAtThePeriodOfTheLink)
{
    struct Case
    {
        int32_t commType;
        int periodMs;
    };
    // The expected period is 300 ms over TCP and 60 ms over RS-232.
    for (const Case c : {Case{CControllerLink::kCommTcp, 300}, Case{CControllerLink::kCommRs232, 60}}) {
        SCOPED_TRACE(c.commType);
        OpenLink(c.commType);
        // Two presses from motor 1 choose motor 3, so every query must read "#3MS".
        logic.NextMotor();
        logic.NextMotor();
        logic.Start();
        ASSERT_TRUE(PumpUntil([&] { return SentCommandsStartingWith(vek, "#").size() >= 4; }));
        logic.Stop();
        EXPECT_THAT(SentCommandsStartingWith(vek, "#"), Each(Eq("#3MS")));
        const auto times = vek.Times();
        std::vector<long long> starts;
        const auto calls = vek.Calls();
        // Start times are the entry stamps of the raw "MS\"" calls, kept in nanoseconds and
        // divided by 1e6 to give milliseconds.
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i].find("MS\"") != std::string::npos)
                starts.push_back(times[i].entered);
        ASSERT_GE(starts.size(), 4u);
        // Never early; late only on average: a loaded machine may delay one
        // wake-up, while a wrong period still shows in the mean.
        for (size_t i = 1; i < starts.size(); ++i)
            EXPECT_GE((starts[i] - starts[i - 1]) / 1e6, c.periodMs - 1);
        const double meanMs = (starts.back() - starts.front()) / 1e6 / static_cast<double>(starts.size() - 1);
        EXPECT_LT(meanMs, c.periodMs + 40);
        // The logic is shared across cases, so motor 1 is chosen again before the next link type.
        logic.PreviousMotor();
        logic.PreviousMotor();
    }
}

TEST_F(MotorStatusLogicTest, StopEndsTheWorkerWithinAHundredMilliseconds)
{
    OpenLink();
    logic.Start();
    ASSERT_TRUE(PumpUntil([&] { return !SentCommandsStartingWith(vek, "#1MS").empty(); }));
    QElapsedTimer timer;
    timer.start();
    // Stop has to return within 100 ms, and no query may follow it in the next 400 ms.
    logic.Stop();
    EXPECT_LE(timer.elapsed(), 100);
    EXPECT_FALSE(logic.IsRunning());
    const size_t asked = SentCommandsStartingWith(vek, "#1MS").size();
    PumpFor(400);
    EXPECT_EQ(SentCommandsStartingWith(vek, "#1MS").size(), asked);
    // Started again, as after a reconnection.
    logic.Start();
    EXPECT_TRUE(PumpUntil([&] { return SentCommandsStartingWith(vek, "#1MS").size() > asked; }));
}

TEST_F(MotorStatusLogicTest, PollsWithoutAReplyHoldTheWordOfTheSameMotorGreyed)
{
    OpenLink();
    vek.SetReply("ver", "VEK:20230621 VEK-SIM");
    link.GetFirmwareVersion(true);
    int changes = 0;
    QObject receiver;
    QObject::connect(&logic, &CMotorStatusLogic::statusChanged, &receiver, [&] { ++changes; });
    // Taken before Start, so the first good reply's stamp can be bounded from below.
    const auto firstPoll = ReadoutStamp::Clock::now();
    vek.SetReply("#1MS", "2049");
    logic.Start();
    ASSERT_TRUE(PumpUntil([&] { return logic.StatusWord() == 2049 && logic.Readout().IsLive(); }));
    EXPECT_EQ(RedFlags(logic), (std::set<std::string>{"Positive Limit Flag", "Actuator ready"}));

    const auto lostAt = ReadoutStamp::Clock::now();
    // A timeout on motor 1 turns the readout Stale; the word stays 2049 with its flags in held
    // colours, and the pane still gets a statusChanged to repaint.
    vek.SetReply("#1MS", "", VEK_E_TIMEOUT);
    const int changesBefore = changes;
    ASSERT_TRUE(PumpUntil([&] { return logic.Readout().state == ReadoutState::Stale; }));
    EXPECT_TRUE(PumpUntil([&] { return changes > changesBefore; })) << "the pane must repaint greyed";
    EXPECT_EQ(logic.StatusWord(), 2049) << "held, not cleared";
    const ReadoutStamp held = logic.Readout();
    ASSERT_TRUE(held.lastGoodReply.has_value());
    EXPECT_GE(*held.lastGoodReply, firstPoll);
    // The last good reply falls between the first poll and the moment replies stopped.
    EXPECT_LE(*held.lastGoodReply, lostAt);
    EXPECT_EQ(logic.FlagColour(3), kFlagHeldActiveColour) << "Positive Limit Flag";
    EXPECT_EQ(logic.FlagColour(13), kFlagHeldActiveColour) << "Actuator ready";
    EXPECT_EQ(logic.FlagColour(0), kFlagHeldInactiveColour) << "Motor Activating";
    EXPECT_TRUE(RedFlags(logic).empty());

    // Motor 2 never answered: motor 1's word must not show under its number.
    vek.SetReply("#2MS", "", VEK_E_TIMEOUT);
    logic.NextMotor();
    ASSERT_TRUE(PumpUntil([&] { return !SentCommandsStartingWith(vek, "#2MS").empty(); }));
    // The word drops to 0 only once motor 2 has been queried, which shows the held word belongs to
    // motor 1 alone.
    ASSERT_TRUE(PumpUntil([&] { return logic.StatusWord() == 0; }));
    EXPECT_EQ(logic.Readout().state, ReadoutState::Stale);
    EXPECT_FALSE(logic.Readout().lastGoodReply.has_value());
    for (size_t i = 0; i < kMotorStatusFlagCount; ++i)
        EXPECT_EQ(logic.FlagColour(i), kFlagHeldInactiveColour) << MotorStatusFlags()[i].label;

    vek.SetReply("#1MS", "2");
    logic.PreviousMotor();
    ASSERT_TRUE(PumpUntil([&] { return logic.StatusWord() == 2 && logic.Readout().IsLive(); }));
    EXPECT_EQ(RedFlags(logic), (std::set<std::string>{"Negative Limit Flag"}));
    // Back on motor 1, a fresh reply makes the readout live again with a stamp later than the
    // loss.
    EXPECT_GT(*logic.Readout().lastGoodReply, lostAt);

    // Going offline reads as Offline with word 0, not as a held word.
    link.SetOffline();
    ASSERT_TRUE(PumpUntil([&] { return logic.Readout().state == ReadoutState::Offline; }));
    EXPECT_EQ(logic.StatusWord(), 0) << "offline reads as it always did";
    logic.Stop();
}

} // namespace
