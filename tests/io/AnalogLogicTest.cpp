// The analog windows on the scripted controller: the twelve queries and how
// their replies read, a failed channel holding its value, offline zeros, the
// 300 ms timer's start and stop, and the exact "#nD%f" lines the outputs send.

#include "io/AnalogInputLogic.h"
#include "io/AnalogOutputLogic.h"
#include "io/IoTexts.h"
#include "link/ui/LinkHealthMonitor.h"
#include "tests/io/IoTestSupport.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using AnalogInputTest = IoScriptedTest;
using AnalogOutputTest = IoScriptedTest;

// Twelve queries in a fixed order: four standard channels, then eight high-accuracy ones.
TEST_F(AnalogInputTest, AsksTheFourStandardThenTheEightHighAccuracyInputsInOrder)
{
    CAnalogInputLogic logic(context.Get());
    logic.ReadInputs();
    std::vector<std::string> commands;
    for (const std::string& call : CallsTo(vek, "vek_get_response"))
        commands.push_back(call.substr(3, call.find("\",") - 3));
    EXPECT_THAT(commands, ElementsAre("*AI1", "*AI2", "*AI3", "*AI4", "*EAI1", "*EAI2", "*EAI3", "*EAI4",
                                      "*EAI5", "*EAI6", "*EAI7", "*EAI8"));
    // Every query ends with the argument 256.
    for (const std::string& call : CallsTo(vek, "vek_get_response"))
        EXPECT_THAT(call, ::testing::EndsWith(",256"));
}

// reply is the raw controller text, value is the number expected from it, and shown is its
// expected text.
struct ReplyCase
{
    const char* reply;
    double value;
    const char* shown;
};

void PrintTo(const ReplyCase& c, std::ostream* out)
{
    *out << "reply \"" << c.reply << "\"";
}

class AnalogReplyTest : public AnalogInputTest, public ::testing::WithParamInterface<ReplyCase>
{
};

TEST_P(AnalogReplyTest, AReplyReadsAsARealNumberShownToFifteenDigits)
{
    const ReplyCase& c = GetParam();
    vek.SetReply("*AI2", c.reply);
    CAnalogInputLogic logic(context.Get());
    logic.ReadInputs();
    // Index 1 is the second query, *AI2, since channels are zero-based in query order.
    EXPECT_DOUBLE_EQ(logic.Value(1), c.value);
    EXPECT_EQ(logic.ValueText(1), QString::fromLatin1(c.shown));
    EXPECT_TRUE(logic.Readout(1).IsLive());
}

// Trailing text as in 1.25V is dropped. Sixteen digits show rounded to fifteen. Empty or garbled
// replies read 0 and show "0" but stay live.
INSTANTIATE_TEST_SUITE_P(
    Replies, AnalogReplyTest,
    ::testing::Values(ReplyCase{"1.25V", 1.25, "1.25"}, ReplyCase{"-4.998", -4.998, "-4.998"},
                      ReplyCase{"0.1234567890123456", 0.1234567890123456, "0.123456789012346"},
                      ReplyCase{"", 0.0, "0"}, ReplyCase{"garbled", 0.0, "0"},
                      ReplyCase{"1e3", 1000.0, "1000"}));

// Index 6 is *EAI3: the four standard channels take 0 to 3, and EAI1 starts at 4.
TEST_F(AnalogInputTest, AChannelWhoseReadFailsKeepsItsLastValueMarkedStale)
{
    vek.SetReply("*EAI3", "2.5");
    CAnalogInputLogic logic(context.Get());
    logic.ReadInputs();
    ASSERT_DOUBLE_EQ(logic.Value(6), 2.5);
    // Status -1 makes this read fail. The channel keeps 2.5 and its last good reply, and its state
    // turns Stale.
    vek.SetReply("*EAI3", "", -1);
    logic.ReadInputs();
    EXPECT_DOUBLE_EQ(logic.Value(6), 2.5);
    EXPECT_EQ(logic.Readout(6).state, ReadoutState::Stale);
    EXPECT_TRUE(logic.Readout(6).lastGoodReply.has_value());
    // The failure touches only its own channel, and the neighbour at index 5 stays live.
    EXPECT_TRUE(logic.Readout(5).IsLive());
}

TEST_F(AnalogInputTest, WhileTheLinkDoesNotAnswerNothingIsAskedAndEveryValueIsHeld)
{
    CLinkHealthMonitor health(link);
    // With auto reconnect off, the monitor stays NotAnswering instead of moving on to a reconnect.
    health.SetAutoReconnect(false);
    context.Get().SetLinkHealth(&health);
    vek.SetReply("*AI4", "-4.998");
    CAnalogInputLogic logic(context.Get());
    logic.ReadInputs();
    // Two failed outcomes reach the two-failure limit. The test then waits with PumpUntil instead
    // of checking the state at once.
    health.OnCallOutcome(false);
    health.OnCallOutcome(false);
    ASSERT_TRUE(PumpUntil([&] { return health.State() == ELinkState::NotAnswering; }));
    vek.Reset();
    logic.ReadInputs();
    // While not answering, ReadInputs sends nothing and holds the old text, marked Stale.
    EXPECT_THAT(vek.Calls(), IsEmpty());
    EXPECT_EQ(logic.ValueText(3), "-4.998");
    EXPECT_EQ(logic.Readout(3).state, ReadoutState::Stale);
    // Detaches the local monitor before it goes out of scope, so the context keeps no pointer to
    // it.
    context.Get().SetLinkHealth(nullptr);
}

// Offline differs from not answering: values drop to zero instead of being held.
TEST_F(AnalogInputTest, OfflineEveryInputReadsZeroMarkedOffline)
{
    vek.SetReply("*AI1", "3.3");
    CAnalogInputLogic logic(context.Get());
    logic.ReadInputs();
    link.SetOffline();
    logic.ReadInputs();
    EXPECT_DOUBLE_EQ(logic.Value(0), 0.0);
    EXPECT_EQ(logic.Readout(0).state, ReadoutState::Offline);
    link.ClearOffline();
}

// OnTimer ignores any parameter but kTimerParameter. Its own parameter runs one full round of
// twelve queries.
TEST_F(AnalogInputTest, OnlyTheTimersOwnParameterReads)
{
    CAnalogInputLogic logic(context.Get());
    logic.OnTimer(1000);
    EXPECT_THAT(vek.Calls(), IsEmpty());
    logic.OnTimer(CAnalogInputLogic::kTimerParameter);
    EXPECT_EQ(CallsTo(vek, "vek_get_response").size(), 12u);
}

// Shown or hidden it runs; closed it stops, and nothing but a new showing
// starts it again (not the main window's reconnection); never offline.
TEST_F(AnalogInputTest, TheTimerRunsFromShowingToClosingAndNeverOffline)
{
    CAnalogInputLogic logic(context.Get());
    logic.Start();
    EXPECT_FALSE(logic.IsTimerRunning()) << "before the first showing";
    logic.SetShown();
    EXPECT_TRUE(logic.IsTimerRunning());
    // Twenty-four calls are two full rounds, seen within 3000 ms.
    ASSERT_TRUE(PumpUntil([&] { return CallsTo(vek, "vek_get_response").size() >= 24; }, 3000));
    logic.Stop(); // the link was lost
    EXPECT_FALSE(logic.IsTimerRunning());
    logic.Start(); // reconnected
    EXPECT_TRUE(logic.IsTimerRunning());
    logic.SetClosed();
    EXPECT_FALSE(logic.IsTimerRunning());
    // Start after SetClosed leaves the timer stopped. Only a new SetShown may start it.
    logic.Start();
    EXPECT_FALSE(logic.IsTimerRunning()) << "a closed window's timer stays stopped";
    vek.Reset();
    // This waits 400 ms, longer than one tick of the 300 ms timer, so a running timer would have
    // sent queries.
    PumpFor(400);
    EXPECT_THAT(vek.Calls(), IsEmpty());

    link.SetOffline();
    // Showing while the link is offline does not start the timer.
    logic.SetShown();
    EXPECT_FALSE(logic.IsTimerRunning());
    link.ClearOffline();
}

struct SetCase
{
    int channel;
    const char* typed;
    const char* line;
};

void PrintTo(const SetCase& c, std::ostream* out)
{
    *out << c.line;
}

class AnalogSetTest : public AnalogOutputTest, public ::testing::WithParamInterface<SetCase>
{
};

TEST_P(AnalogSetTest, SendsTheChannelsValueWithSixDecimals)
{
    const SetCase& c = GetParam();
    CAnalogOutputLogic logic(context.Get());
    EXPECT_TRUE(logic.Set(c.channel, QString::fromUtf8(c.typed)));
    // The line is #, the channel, D, then the value with six decimals. Spaces around " 10 " are
    // trimmed, and 1e-7 rounds to 0.000000.
    EXPECT_THAT(CallsTo(vek, "vek_send_line"), ElementsAre("1,\"" + std::string(c.line) + "\""));
    EXPECT_TRUE(logic.Succeeded());
    EXPECT_FALSE(logic.Result().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Channels, AnalogSetTest,
                         ::testing::Values(SetCase{3, "2.5", "#3D2.500000"},
                                           SetCase{1, "-0.125", "#1D-0.125000"},
                                           SetCase{2, " 10 ", "#2D10.000000"},
                                           SetCase{4, "1e-7", "#4D0.000000"},
                                           SetCase{4, "0", "#4D0.000000"}));

TEST_F(AnalogOutputTest, ATextThatIsNoNumberIsRefusedWithAWarningAndNothingSent)
{
    CAnalogOutputLogic logic(context.Get());
    // nan and inf count as refused, like text that is no number. Each one gives exactly one
    // warning and leaves Result empty.
    for (const char* typed : {"", "abc", "2.5V", "nan", "inf"}) {
        SCOPED_TRACE(typed);
        context.prompter.Clear();
        EXPECT_FALSE(logic.Set(1, QString::fromLatin1(typed)));
        ASSERT_EQ(context.prompter.CallCount(), 1u);
        EXPECT_EQ(context.prompter.LastCall()->icon, PromptIcon::Warning);
        EXPECT_TRUE(logic.Result().isEmpty());
    }
    EXPECT_THAT(CallsTo(vek, "vek_send_line"), IsEmpty());
}

TEST_F(AnalogOutputTest, ALineTheControllerDidNotTakeIsToldOnTheStatusLine)
{
    vek.SetStatus("vek_send_line", -1);
    CAnalogOutputLogic logic(context.Get());
    EXPECT_FALSE(logic.Set(2, "1.5"));
    EXPECT_FALSE(logic.Succeeded());
    // A failed send is reported only through Result, filled with the channel and the exact line.
    // No prompt is shown.
    EXPECT_EQ(logic.Result(), IoTexts().Text(IoText::kAnalogNotSet).arg(2).arg("#2D1.500000"));
    EXPECT_EQ(context.prompter.CallCount(), 0u);
}

} // namespace
