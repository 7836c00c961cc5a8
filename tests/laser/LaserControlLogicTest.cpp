// "Common Laser Control" on the scripted controller: the exact commands of
// each action for the field values that matter, the refusals that send
// nothing, and the timed burst, which must switch the laser off on every path.

#include "laser/LaserControlLogic.h"

#include "laser/LaserCommandText.h"
#include "laser/LaserTexts.h"
#include "tests/laser/LaserTestSupport.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <gmock/gmock.h>
#include <optional>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

using Fields = CLaserControlLogic::Fields;

// Values chosen to check against each other: 20 kHz is a 50 µs period, so duty 50 makes a 25 µs
// pulse width, and the killer start 5 and increment 2 are 10 % and 4 % of that period. The channel
// stays at its default, which sends the plain "SPWM" commands.
Fields Typical()
{
    Fields fields;
    fields.frequency = "20";
    fields.keepTime = "200";
    fields.ha = "10";
    fields.la = "20";
    fields.delayA = "5";
    fields.abNum = "3";
    fields.hb = "30";
    fields.lb = "40";
    fields.duty = "50";
    fields.fpkStart = "5";
    fields.fpkIncrement = "2";
    return fields;
}

// --- The commands and their numbers

struct HzCase
{
    // The frequency typed in kHz and the whole hertz expected, or no value when the command cannot
    // carry it.
    double kHz;
    std::optional<int> hz;
};

// kHz times 1000 is cut to whole hertz, so 1.2345 gives 1234.5 and then 1234. Zero, negative
// values, anything under one hertz and 3e6 kHz, which is 3e9 Hz and more than an int holds, give
// no value.
TEST(LaserCommandText, FrequenciesBecomeWholeHertzAsTyped)
{
    const HzCase cases[] = {
        {20, 20000},
        {0.5, 500},
        {1.2345, 1234},
        {2.3, 2300},
        {0.0001, std::nullopt}, // below one hertz
        {0, std::nullopt},
        {-20, std::nullopt},
        {3e6, std::nullopt}, // beyond the 32-bit number
    };
    for (const HzCase& c : cases)
        EXPECT_EQ(LaserCommand::FrequencyHz(c.kHz), c.hz) << c.kHz;
}

class LaserControlTest : public LaserScriptedTest
{
protected:
    CLaserControlLogic logic{context.Get()};
};

// One Open and its outcome; pulseWidth is the text PulseWidthText must give for the edited
// frequency and duty.
struct OpenCase
{
    const char* name;
    void (*edit)(Fields&);
    std::vector<std::string> commands;
    const char* status;
    const char* pulseWidth;
};

// The pulse width is period times duty, taken from the typed kHz and shown with three decimals.
// For example, 0.5 kHz is 2000 µs, half of which is 1000.000; 1.2345 kHz is 810.044 µs, half of
// which is 405.022, so the typed value is used rather than the cut 1234 Hz, which would give
// 405.186.
const OpenCase kOpenCases[] = {
    {"20 kHz at 50 % on channel 1",
     [](Fields&) {},
     {"SPWM 20000,50.000000", "SPWM OPEN"},
     "Tip: channel 1 opens successfully!",
     "25.000"},
    {"half a kHz",
     [](Fields& f) {
         f.frequency = "0.5";
         f.fpkStart = "1";
     },
     {"SPWM 500,50.000000", "SPWM OPEN"},
     "Tip: channel 1 opens successfully!",
     "1000.000"},
    {"a fraction of a hertz is cut off",
     [](Fields& f) { f.frequency = "1.2345"; },
     {"SPWM 1234,50.000000", "SPWM OPEN"},
     "Tip: channel 1 opens successfully!",
     "405.022"},
    {"2.3 kHz is 2300 Hz, not 2299",
     [](Fields& f) { f.frequency = "2.3"; },
     {"SPWM 2300,50.000000", "SPWM OPEN"},
     "Tip: channel 1 opens successfully!",
     "217.391"},
    {"duty at its ends is taken",
     [](Fields& f) { f.duty = "100"; },
     {"SPWM 20000,100.000000", "SPWM OPEN"},
     "Tip: channel 1 opens successfully!",
     "50.000"},
    // The killer values go as percent of the 50 µs period.
    {"channel 2 with the first-pulse killer",
     [](Fields& f) {
         // Channel index 1 addresses channel 2, the "SPWM2" commands; with the killer on, its
         // values and its open go before the frequency and the channel open.
         f.channel = 1;
         f.fpkOn = true;
     },
     {"SPWM2 FPS 10.000000,4.000000", "SPWM2 FPS OPEN", "SPWM2 20000,50.000000", "SPWM2 OPEN"},
     "Tip: channel 2 opens successfully!",
     "25.000"},
};

class LaserOpenTable : public LaserControlTest, public ::testing::WithParamInterface<OpenCase>
{
};

// Besides the commands, a good open must show the frequency as typed and raise no prompt.
TEST_P(LaserOpenTable, SendsTheCommandsInOrder)
{
    Fields fields = Typical();
    GetParam().edit(fields);
    logic.Open(fields);
    EXPECT_THAT(Sent(), ElementsAreArray(GetParam().commands));
    EXPECT_EQ(logic.Status(), GetParam().status);
    EXPECT_EQ(logic.Shown().frequency, fields.frequency);
    EXPECT_EQ(CLaserControlLogic::PulseWidthText(fields.frequency, fields.duty), GetParam().pulseWidth);
    EXPECT_EQ(context.Prompter().CallCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Open, LaserOpenTable, ::testing::ValuesIn(kOpenCases),
                         [](const auto& info) { return std::to_string(info.index); });

// With the killer on, the percent texts are the microsecond fields over the 50 µs period: 5
// becomes 10 % and 2 becomes 4 %.
TEST_F(LaserControlTest, TheKillerValuesAreShownAsPercentOfThePeriod)
{
    Fields fields = Typical();
    fields.fpkOn = true;
    logic.Open(fields);
    EXPECT_EQ(logic.FpkStartPercent(), "10%");
    EXPECT_EQ(logic.FpkIncrementPercent(), "4%");
}

// A refused Open: the prompt text and icon, the field given focus (0 means no focus is checked)
// and the duty shown afterwards.
struct RefusalCase
{
    const char* name;
    void (*edit)(Fields&);
    const char* message;
    PromptIcon icon;
    int focus;        // 0: none
    const char* duty; // the duty shown afterwards
};

// An out-of-range duty warns and snaps the shown duty to 0 or 100 without a focus check; the other
// refusals focus the bad field and leave the duty at 50. The killer values are checked even while
// the killer is off, a start of 25.5 passes the 25 µs pulse width, and the AB count must be an
// integer even for a plain Open.
const RefusalCase kRefusals[] = {
    {"duty below 0", [](Fields& f) { f.duty = "-1"; },
     "The empty ratio shall not be lower than the lowest! Air ratio", PromptIcon::Warning, 0, "0"},
    {"duty above 100", [](Fields& f) { f.duty = "150"; },
     "The empty ratio cannot be above the maximum! The air ratio", PromptIcon::Warning, 0, "100"},
    {"killer start 0 while the killer is off", [](Fields& f) { f.fpkStart = "0"; }, "Illegal data!",
     PromptIcon::Error, CLaserControlLogic::kFpkStart, "50"},
    {"killer start beyond the pulse width", [](Fields& f) { f.fpkStart = "25.5"; }, "Illegal data!",
     PromptIcon::Error, CLaserControlLogic::kFpkStart, "50"},
    {"killer increment 0", [](Fields& f) { f.fpkIncrement = "0"; }, "Illegal data!", PromptIcon::Error,
     CLaserControlLogic::kFpkIncrement, "50"},
    {"frequency 0", [](Fields& f) { f.frequency = "0"; }, "Illegal data!", PromptIcon::Error,
     CLaserControlLogic::kFrequency, "50"},
    {"frequency no number", [](Fields& f) { f.frequency = "20x"; }, "Please enter a number.",
     PromptIcon::Warning, CLaserControlLogic::kFrequency, "50"},
    {"advanced value no integer", [](Fields& f) { f.abNum = "3.5"; }, "Please enter an integer.",
     PromptIcon::Warning, CLaserControlLogic::kABNum, "50"},
};

class LaserRefusalTable : public LaserControlTest, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(LaserRefusalTable, OpenSendsNothing)
{
    const RefusalCase& c = GetParam();
    Fields fields = Typical();
    c.edit(fields);
    // The spy records each focusField emission; the first argument of an emission is the field id.
    QSignalSpy focus(&logic, &CLaserControlLogic::focusField);
    logic.Open(fields);
    EXPECT_THAT(Sent(), IsEmpty());
    ASSERT_EQ(context.Prompter().CallCount(), 1u);
    EXPECT_EQ(context.Prompter().LastCall()->text, c.message);
    EXPECT_EQ(context.Prompter().LastCall()->icon, c.icon);
    if (c.focus != 0) {
        ASSERT_EQ(focus.count(), 1);
        EXPECT_EQ(focus.at(0).at(0).toInt(), c.focus);
    }
    EXPECT_EQ(logic.Shown().duty, c.duty);
    // A refusal leaves the status empty rather than showing a failure text.
    EXPECT_EQ(logic.Status(), "");
}

INSTANTIATE_TEST_SUITE_P(Open, LaserRefusalTable, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(LaserControlTest, DutyWarningsCarryTheDutyCaption)
{
    Fields fields = Typical();
    fields.duty = "-1";
    logic.Open(fields);
    // Duty warnings carry the title "Duty ratio".
    EXPECT_EQ(context.Prompter().LastCall()->title, "Duty ratio");
}

TEST_F(LaserControlTest, OpenReportsAChannelThatDidNotAnswer)
{
    // Only the open of channel 2 is scripted to time out, and the status reports that channel's
    // failure.
    vek.SetReply("SPWM2 OPEN", "", VEK_E_TIMEOUT);
    Fields fields = Typical();
    fields.channel = 1;
    logic.Open(fields);
    EXPECT_EQ(logic.Status(), "Tip: channel 2 opens the failure!");
}

TEST_F(LaserControlTest, CloseSwitchesTheChannelAndItsKillerOffWhateverTheOtherFieldsHold)
{
    // A duty of "oops" would make Open refuse, but Close reads only the channel and sends the
    // channel's close, then its killer's close.
    Fields fields = Typical();
    fields.channel = 1;
    fields.duty = "oops";
    logic.Close(fields);
    EXPECT_THAT(Sent(), ElementsAre("SPWM2 CLOSE", "SPWM2 FPS CLOSE"));
    EXPECT_EQ(logic.Status(), "Tip: channel 2 closes success!");
    EXPECT_EQ(context.Prompter().CallCount(), 0u);

    vek.Reset();
    // An I/O error on the close is reported as a failure for channel 1.
    vek.SetReply("SPWM CLOSE", "", VEK_E_IO);
    fields.channel = 0;
    logic.Close(fields);
    EXPECT_EQ(logic.Status(), "Tip: channel 1 closes and fails!");
}

TEST_F(LaserControlTest, AdvancedPwmSendsTheSixValuesInTheCommandsOrderAndClosesTheChannelLastRead)
{
    Fields fields = Typical();
    logic.AdvancedOpen(fields);
    // OPWM carries ha, la, delayA, abNum, hb and lb in that order, so the typical fields give
    // 10,20,5,3,30,40.
    EXPECT_THAT(Sent(), ElementsAre("OPWM 10,20,5,3,30,40", "OPWM OPEN"));
    EXPECT_EQ(logic.Status(), "Tip: open success!");

    vek.Reset();
    fields.channel = 1;
    logic.AdvancedOpen(fields);
    // AdvancedClose takes no fields and closes the channel of the last AdvancedOpen, here channel
    // 2.
    logic.AdvancedClose();
    EXPECT_THAT(Sent(), ElementsAre("OPWM2 10,20,5,3,30,40", "OPWM2 OPEN", "OPWM2 CLOSE"));
    EXPECT_EQ(logic.Status(), "Tip: close success!");

    // This timeout is scripted after the last Reset and stays in place, so this second close
    // reports failure.
    vek.SetReply("OPWM2 CLOSE", "", VEK_E_TIMEOUT);
    logic.AdvancedClose();
    EXPECT_EQ(logic.Status(), "Tip: close failure!");
}

TEST_F(LaserControlTest, SaveWritesEveryValueToTheSettingsFile)
{
    Fields fields = Typical();
    // Every field is saved: keep time 1500, the AB count, the duty, the pulse width 25 derived
    // from 20 kHz at 50 %, the channel index as selectSPWM and the killer flag.
    fields.channel = 1;
    fields.fpkOn = true;
    fields.keepTime = "1500";
    logic.Save(fields);
    ASSERT_EQ(context.Prompter().CallCount(), 1u);
    EXPECT_EQ(context.Prompter().LastCall()->text, "Save success!");
    EXPECT_EQ(context.Prompter().LastCall()->icon, PromptIcon::Information);

    CToolSettings read(context.SettingsPath());
    read.Read();
    const LaserControlParas& stored = read.laserControl;
    EXPECT_EQ(stored.freq, 20);
    EXPECT_EQ(stored.keepTime, 1500);
    EXPECT_EQ(stored.pwmABNum, 3);
    EXPECT_EQ(stored.pwmLB, 40);
    EXPECT_EQ(stored.lcDutyCycle, 50);
    EXPECT_EQ(stored.pulseWidth, 25);
    EXPECT_EQ(stored.selectSPWM, 1);
    EXPECT_TRUE(stored.enableFPK);
    EXPECT_EQ(stored.fpkStartPower, 5);

    // A second window starts from what was saved.
    CLaserControlLogic again(context.Get());
    // A new logic reads the saved file when it is built, so it shows the saved keep time and
    // channel.
    EXPECT_EQ(again.Shown().keepTime, "1500");
    EXPECT_EQ(again.Shown().channel, 1);
}

TEST_F(LaserControlTest, SaveReportsASettingsFileThatCannotBeWritten)
{
    // A settings path inside a folder that does not exist makes the write fail and the prompt an
    // error.
    context.tool.filePath = context.Path("missing-folder/Settings.ini");
    logic.Save(Typical());
    EXPECT_EQ(context.Prompter().LastCall()->text, "Save failure!");
    EXPECT_EQ(context.Prompter().LastCall()->icon, PromptIcon::Error);
}

// --- Keep Laser

class LaserKeepTest : public LaserControlTest
{
protected:
    // The typical fields with a keep time in milliseconds and a channel index.
    Fields KeepFor(const char* ms, int channel = 0)
    {
        Fields fields = Typical();
        fields.keepTime = ms;
        fields.channel = channel;
        return fields;
    }
};

TEST_F(LaserKeepTest, TheBurstSwitchesOffAfterTheKeepTimeWhileTheInterfaceRuns)
{
    // Keep must return while the burst runs: the open commands go out at once, and the close comes
    // later from the event loop.
    QElapsedTimer clock;
    clock.start();
    logic.Keep(KeepFor("300"));
    EXPECT_LT(clock.elapsed(), 150) << "Keep must not hold the interface thread";
    EXPECT_TRUE(logic.IsKeeping());
    EXPECT_THAT(Sent(), ElementsAre("SPWM 20000,50.000000", "SPWM OPEN"));
    EXPECT_EQ(logic.Status(), "Tip: channel 1 is on for 300 ms.");

    // PumpUntil runs the event loop for up to 2000 ms until the burst ends; only then is SPWM
    // CLOSE sent, at least 299 ms after Keep was called.
    ASSERT_TRUE(PumpUntil([&] { return !logic.IsKeeping(); }, 2000));
    EXPECT_GE(clock.elapsed(), 299) << "the laser burns for the time asked, not less";
    EXPECT_THAT(Sent(), ElementsAre("SPWM 20000,50.000000", "SPWM OPEN", "SPWM CLOSE"));
    EXPECT_EQ(logic.Status(), "Tip: channel 1 switched off after 300 ms.");
}

TEST_F(LaserKeepTest, ClosingTheWindowSwitchesTheBurstOffAtOnceAndOnlyOnce)
{
    logic.Keep(KeepFor("200", 1));
    // WindowClosed ends the burst and sends the close at once.
    logic.WindowClosed();
    EXPECT_FALSE(logic.IsKeeping());
    EXPECT_THAT(Sent(), ElementsAre("SPWM2 20000,50.000000", "SPWM2 OPEN", "SPWM2 CLOSE"));
    EXPECT_EQ(logic.Status(), "Tip: channel 2 switched off: the window was closed.");
    // Pumping past the 200 ms keep time shows that the timer sends no second close.
    PumpFor(300);
    EXPECT_EQ(Sent().size(), 3u);
}

TEST_F(LaserKeepTest, DestroyingTheWindowSwitchesTheBurstOff)
{
    {
        // The logic is destroyed mid-burst, long before its 5000 ms timer, and its destruction
        // alone must send the close.
        CLaserControlLogic doomed(context.Get());
        doomed.Keep(KeepFor("5000"));
    }
    EXPECT_THAT(Sent(), ElementsAre("SPWM 20000,50.000000", "SPWM OPEN", "SPWM CLOSE"));
}

TEST_F(LaserKeepTest, ALostLinkEndsTheBurstAndTheSwitchOffIsSentAgainOnceTheLinkAnswers)
{
    // A 5000 ms burst is cut short when the link stops answering. The close sent then times out,
    // so the status reports the switch-off as failed for channel 1 and the close stays owed.
    logic.Keep(KeepFor("5000"));
    vek.SetReply("SPWM CLOSE", "", VEK_E_TIMEOUT);
    logic.FollowLinkState(ELinkState::NotAnswering);
    EXPECT_FALSE(logic.IsKeeping());
    EXPECT_EQ(logic.Status(), LaserMessage(LaserText::kKeepOffFailed).arg(1));

    // Reset drops the scripted timeout and the sent record. Reconnecting is not yet an answer, so
    // nothing goes out until Connected, and a second Connected finds nothing owed.
    vek.Reset();
    logic.FollowLinkState(ELinkState::Reconnecting);
    EXPECT_THAT(Sent(), IsEmpty());
    logic.FollowLinkState(ELinkState::Connected);
    EXPECT_THAT(Sent(), ElementsAre("SPWM CLOSE"));
    EXPECT_EQ(logic.Status(), "Tip: channel 1 switched off now that the controller answers again.");
    logic.FollowLinkState(ELinkState::Connected);
    EXPECT_EQ(Sent().size(), 1u) << "owed once, sent once";
}

TEST_F(LaserKeepTest, AChannelThatDidNotComeOnIsSwitchedOffAtOnce)
{
    // When the open times out, the channel is closed straight away instead of timing a burst.
    vek.SetReply("SPWM OPEN", "", VEK_E_TIMEOUT);
    logic.Keep(KeepFor("5000"));
    EXPECT_FALSE(logic.IsKeeping());
    EXPECT_THAT(Sent(), ElementsAre("SPWM 20000,50.000000", "SPWM OPEN", "SPWM CLOSE"));
    EXPECT_EQ(logic.Status(), "Tip: channel 1 opens the failure!");
}

TEST_F(LaserKeepTest, OfflineTheBurstEndsAtOnceWithoutATimer)
{
    // Offline, Keep neither sends a command nor starts a timer.
    link.SetOffline();
    logic.Keep(KeepFor("5000"));
    EXPECT_FALSE(logic.IsKeeping());
    EXPECT_THAT(Sent(), IsEmpty());
    EXPECT_EQ(logic.Status(), "Tip: offline, channel 1 was not driven.");
}

// Each case breaks one value of a valid 100 ms burst, and Keep must refuse before sending. When
// not 0, the focus id names the field; "1e3" is refused as a keep time even though it reads as
// 1000.
TEST_F(LaserKeepTest, KeepChecksItsValuesBeforeSendingAnything)
{
    const std::pair<void (*)(Fields&), int> cases[] = {
        {[](Fields& f) { f.duty = "150"; }, 0},
        {[](Fields& f) { f.keepTime = "-1"; }, CLaserControlLogic::kKeepTime},
        {[](Fields& f) { f.keepTime = "1e3"; }, CLaserControlLogic::kKeepTime},
        {[](Fields& f) { f.frequency = "-5"; }, CLaserControlLogic::kFrequency},
    };
    for (const auto& [edit, focus] : cases) {
        Fields fields = KeepFor("100");
        edit(fields);
        // A new spy for each case counts only that case's focus emissions.
        QSignalSpy focused(&logic, &CLaserControlLogic::focusField);
        logic.Keep(fields);
        EXPECT_FALSE(logic.IsKeeping());
        // Sent() is never reset inside the loop, so an empty list after each case means that no
        // case sent anything.
        EXPECT_THAT(Sent(), IsEmpty());
        if (focus != 0) {
            ASSERT_EQ(focused.count(), 1);
            EXPECT_EQ(focused.at(0).at(0).toInt(), focus);
        }
    }
}

TEST_F(LaserKeepTest, CloseDuringTheBurstEndsItWithOneSwitchOff)
{
    // Close during a 300 ms burst ends it and sends the channel and killer closes; pumping 400 ms
    // then adds no second SPWM CLOSE from the timer.
    logic.Keep(KeepFor("300"));
    logic.Close(KeepFor("300"));
    EXPECT_FALSE(logic.IsKeeping());
    PumpFor(400);
    EXPECT_THAT(Sent(), ElementsAre("SPWM 20000,50.000000", "SPWM OPEN", "SPWM CLOSE", "SPWM FPS CLOSE"));
}

} // namespace
