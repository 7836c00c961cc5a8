// The input lamps on the scripted controller: the three words to their
// lamps, a failed read's green lamps and error text until the next tick, the
// held lamps while the link does not answer, and when the 500 ms timer runs.

#include "io/IoStatusLogic.h"

#include "io/IoTexts.h"
#include "link/ui/LinkHealthMonitor.h"
#include "tests/io/IoTestSupport.h"

#include <gmock/gmock.h>

using ::testing::IsEmpty;

namespace {

// The three input groups, in the order the per-group loops below visit them.
constexpr InputGroup kGroups[] = {InputGroup::General, InputGroup::ExtLow, InputGroup::ExtHigh};

// Maps each group to the scripted library entry its word is read through, so a test can make only
// that group's read fail.
const char* ReadEntry(InputGroup group)
{
    switch (group) {
    case InputGroup::General:
        return "vek_gpin_read";
    case InputGroup::ExtLow:
        return "vek_l32exin_read";
    case InputGroup::ExtHigh:
        return "vek_h24exin_read";
    }
    return "";
}

class IoStatusLogicTest : public IoScriptedTest
{
protected:
    // Scripts the word each of the three read entries answers. A later SetStatus on one entry
    // replaces that answer with a failure.
    void SetWords(std::uint32_t general, std::uint32_t low, std::uint32_t high)
    {
        vek.SetWord("vek_gpin_read", general);
        vek.SetWord("vek_l32exin_read", low);
        vek.SetWord("vek_h24exin_read", high);
    }

    // The lamps of a group as a word: bit n set when lamp n shows a signal.
    static std::uint32_t LitWord(const CIOStatusLogic& logic, InputGroup group)
    {
        std::uint32_t word = 0;
        // The loop stops at the group's own lamp count, so bits above it never appear in the word.
        for (int bit = 0; bit < CIOStatusLogic::LampCount(group); ++bit) {
            const LampState lamp = logic.Lamp(group, bit);
            // Held lamps count as lit, so a held word compares equal to the live word it keeps.
            if (lamp == LampState::Signal || lamp == LampState::HeldSignal)
                word |= std::uint32_t{1} << bit;
        }
        return word;
    }
};

TEST_F(IoStatusLogicTest, EachWordLightsItsOwnLampsRedForOnesAndGreenForZeros)
{
    // Each word has its own bit shape. For example, 0x8001 lights only lamps 0 and 15 of the
    // general group, which the two single-lamp checks below pick out.
    SetWords(0x8001, 0x80000001u, 0x00A5A5A5);
    CIOStatusLogic logic(context.Get());
    logic.Refresh();
    EXPECT_EQ(LitWord(logic, InputGroup::General), 0x8001u);
    EXPECT_EQ(LitWord(logic, InputGroup::ExtLow), 0x80000001u);
    EXPECT_EQ(LitWord(logic, InputGroup::ExtHigh), 0x00A5A5A5u);
    EXPECT_EQ(logic.Lamp(InputGroup::General, 15), LampState::Signal);
    EXPECT_EQ(logic.Lamp(InputGroup::General, 14), LampState::NoSignal);
    // Only the general inputs' sixteen lamps exist.
    EXPECT_EQ(CIOStatusLogic::LampCount(InputGroup::General), 16);
    // ExtHigh has 32 lamps here, so LitWord covers all of 0x00A5A5A5.
    EXPECT_EQ(CIOStatusLogic::LampCount(InputGroup::ExtHigh), 32);
    // After a read that succeeded, every group's error text stays hidden.
    for (const InputGroup group : kGroups)
        EXPECT_FALSE(logic.IsErrorShown(group));
}

// One parameter case: the group whose read fails and the text id it must show.
struct FailedRead
{
    InputGroup group;
    int textId;
};

// Names each generated case by the group's number in the test output.
void PrintTo(const FailedRead& c, std::ostream* out)
{
    *out << "group " << static_cast<int>(c.group);
}

class IoStatusFailedReadTest : public IoStatusLogicTest, public ::testing::WithParamInterface<FailedRead>
{
};

// A failed read turns its group green and shows its text until the next
// tick hides it; the other groups are not touched.
TEST_P(IoStatusFailedReadTest, TurnsItsGroupGreenAndShowsItsTextUntilTheNextTick)
{
    // The text mapping is checked first, so a wrong id fails here rather than showing up as a
    // missing text.
    const FailedRead failed = GetParam();
    EXPECT_EQ(CIOStatusLogic::ErrorTextId(failed.group), failed.textId);
    // All ones lights every lamp. A group dropping to zero is then visible, and the other groups
    // must stay nonzero.
    SetWords(0xFFFF, 0xFFFFFFFFu, 0xFFFFFFu);
    CIOStatusLogic logic(context.Get());
    logic.Refresh();
    // Only this group's entry fails, after a good first read. With no link health set, the tick
    // must turn its lamps green rather than hold the old word.
    vek.SetStatus(ReadEntry(failed.group), -1);
    logic.Tick();
    for (const InputGroup group : kGroups) {
        SCOPED_TRACE(static_cast<int>(group));
        if (group == failed.group) {
            EXPECT_EQ(LitWord(logic, group), 0u);
            EXPECT_TRUE(logic.IsErrorShown(group));
        } else {
            EXPECT_NE(LitWord(logic, group), 0u);
            EXPECT_FALSE(logic.IsErrorShown(group));
        }
    }
    // Restoring the status lets the next tick read again, which both hides the text and lights the
    // lamps.
    vek.SetStatus(ReadEntry(failed.group), 0);
    logic.Tick();
    EXPECT_FALSE(logic.IsErrorShown(failed.group));
    EXPECT_NE(LitWord(logic, failed.group), 0u);
}

INSTANTIATE_TEST_SUITE_P(Groups, IoStatusFailedReadTest,
                         ::testing::Values(FailedRead{InputGroup::General, IoText::kGeneralInputsFailed},
                                           FailedRead{InputGroup::ExtLow, IoText::kExtInputsLowFailed},
                                           FailedRead{InputGroup::ExtHigh, IoText::kExtInputsHighFailed}));

TEST_F(IoStatusLogicTest, ARefreshBetweenTicksDoesNotHideATextTheLastTickShowed)
{
    // The failure is scripted before construction, so the first tick is the read that fails and
    // shows the text.
    vek.SetStatus("vek_gpin_read", -1);
    CIOStatusLogic logic(context.Get());
    logic.Tick();
    vek.SetStatus("vek_gpin_read", 0);
    logic.Refresh(); // shown again by the window: only a tick hides the texts
    EXPECT_TRUE(logic.IsErrorShown(InputGroup::General));
}

// While the link health says the controller does not answer, a failed
// group keeps the last word read, dimmed, instead of claiming all inputs fell.
TEST_F(IoStatusLogicTest, WhileTheLinkDoesNotAnswerFailedGroupsHoldTheirLastWordDimmed)
{
    // The monitor watches the same scripted link. With auto-reconnect off, the test alone drives
    // its state through the outcomes it reports.
    CLinkHealthMonitor health(link);
    health.SetAutoReconnect(false);
    context.Get().SetLinkHealth(&health);
    // 0x5 lights lamps 0 and 2 and leaves lamp 1 dark, which is the shape the held checks below
    // expect.
    SetWords(0x5, 0x0, 0x0);
    CIOStatusLogic logic(context.Get());
    logic.Refresh();
    ASSERT_EQ(logic.Lamp(InputGroup::General, 0), LampState::Signal);

    vek.SetStatus("vek_gpin_read", -1);
    // Two failed call outcomes are reported. The state change is then awaited by pumping events
    // rather than assumed at once.
    health.OnCallOutcome(false);
    health.OnCallOutcome(false);
    ASSERT_TRUE(PumpUntil([&] { return health.State() == ELinkState::NotAnswering; }));
    // Clears the call log, so an empty log after the tick proves the tick made no library call.
    vek.Reset();
    logic.Tick();
    EXPECT_THAT(vek.Calls(), IsEmpty()) << "a controller known not to answer is not asked every tick";
    EXPECT_TRUE(logic.IsErrorShown(InputGroup::General));
    // Lamps 0 to 2 keep the bits of 0x5 as held states: signal, no signal, signal.
    EXPECT_EQ(logic.Lamp(InputGroup::General, 0), LampState::HeldSignal);
    EXPECT_EQ(logic.Lamp(InputGroup::General, 1), LampState::HeldNoSignal);
    EXPECT_EQ(logic.Lamp(InputGroup::General, 2), LampState::HeldSignal);
    EXPECT_EQ(logic.Readout(InputGroup::General).state, ReadoutState::Stale);
    // Detaches the local monitor from the fixture's context before the monitor goes out of scope.
    context.Get().SetLinkHealth(nullptr);
}

TEST_F(IoStatusLogicTest, OfflineTheGeneralLampsAreGreenWhileTheExtendedWordsAreStillAsked)
{
    // The general word is all ones, so zero lit lamps proves that offline greys the group out
    // instead of reading it.
    SetWords(0xFFFF, 0x3, 0x0);
    link.SetOffline();
    CIOStatusLogic logic(context.Get());
    logic.Refresh();
    EXPECT_EQ(LitWord(logic, InputGroup::General), 0u);
    EXPECT_FALSE(logic.IsErrorShown(InputGroup::General));
    // The general read entry gets no call at all, while the ExtLow word 0x3 still arrives below.
    EXPECT_THAT(CallsTo(vek, "vek_gpin_read"), IsEmpty());
    EXPECT_EQ(LitWord(logic, InputGroup::ExtLow), 0x3u);
    EXPECT_EQ(logic.Readout(InputGroup::General).state, ReadoutState::Offline);
    // Restores the link state that the fixture shares with later tests.
    link.ClearOffline();
}

// One timer case: whether the link is offline, whether the window is shown, and whether the timer
// should then run.
struct TimerCase
{
    const char* name;
    bool offline;
    bool shown;
    bool running;
};

void PrintTo(const TimerCase& c, std::ostream* out)
{
    *out << c.name;
}

class IoStatusTimerTest : public IoStatusLogicTest, public ::testing::WithParamInterface<TimerCase>
{
};

TEST_P(IoStatusTimerTest, RunsOnlyWhileShownAndOnline)
{
    const TimerCase& c = GetParam();
    if (c.offline)
        link.SetOffline();
    CIOStatusLogic logic(context.Get());
    logic.SetShown(c.shown);
    logic.Start(); // the main window after a reconnection
    // Only ShownOnline expects a running timer. Offline or hidden keeps it stopped, even after
    // Start.
    EXPECT_EQ(logic.IsTimerRunning(), c.running);
    // Hiding stops the timer in every case, whatever its state before.
    logic.SetShown(false);
    EXPECT_FALSE(logic.IsTimerRunning());
    link.ClearOffline();
}

// The last argument turns each case's name into its test name.
INSTANTIATE_TEST_SUITE_P(States, IoStatusTimerTest,
                         ::testing::Values(TimerCase{"ShownOnline", false, true, true},
                                           TimerCase{"HiddenOnline", false, false, false},
                                           TimerCase{"ShownOffline", true, true, false},
                                           TimerCase{"HiddenOffline", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IoStatusLogicTest, TheTimerReadsEveryHalfSecondAndStopsWithTheMainWindowsStop)
{
    CIOStatusLogic logic(context.Get());
    // Showing starts the timer without a Start call. The log is cleared so that only the timer's
    // reads are counted.
    logic.SetShown(true);
    vek.Reset();
    // Two reads within 3000 ms show that the timer repeats rather than firing once.
    ASSERT_TRUE(PumpUntil([&] { return CallsTo(vek, "vek_gpin_read").size() >= 2; }, 3000));
    logic.Stop();
    EXPECT_FALSE(logic.IsTimerRunning());
    vek.Reset();
    // 700 ms is longer than one 500 ms period, so a timer left running would have read at least
    // once.
    PumpFor(700);
    EXPECT_THAT(CallsTo(vek, "vek_gpin_read"), IsEmpty());
    logic.Start();
    // Start after Stop runs the timer again.
    EXPECT_TRUE(logic.IsTimerRunning());
}

} // namespace
