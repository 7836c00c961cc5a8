// "MOPA Fiber laser control" on the scripted controller: exact command
// sequences of each action, the range refusals, and switches whose captions
// follow only what got through.

#include "laser/FiberLaserLogic.h"

#include "tests/laser/LaserTestSupport.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

using Fields = CFiberLaserLogic::Fields;
using Switch = CFiberLaserLogic::Switch;

// Fields in order: frequency in kHz, duty, power, pulse width and the channel index; "30" goes out
// as 30000 Hz, and index 0 gives the plain "SPWM"/"FLC" commands while 1 gives "SPWM2"/"FLC2".
Fields Typical(int channel = 0)
{
    return {"30", "40", "100", "200", channel};
}

class FiberLaserTest : public LaserScriptedTest
{
protected:
    // Each test gets a fresh logic on the scripted context, so every switch starts with the
    // caption "Open".
    CFiberLaserLogic logic{context.Get()};
};

TEST_F(FiberLaserTest, StartsWithTheWelcomeAndEverySwitchOpen)
{
    EXPECT_EQ(logic.Status(), "Welcome to the mopa fiber optic laser controller!");
    for (Switch which : {Switch::MainOscillator, Switch::PowerAmplifier, Switch::EmergencyStop})
        EXPECT_EQ(logic.Caption(which), "Open");
}

// One action and its whole outcome: the exact ordered commands it sends and the status it leaves.
// The name only documents the case, since the suite names its tests by index.
struct SequenceCase
{
    const char* name;
    void (*act)(CFiberLaserLogic&);
    std::vector<std::string> commands;
    const char* status;
};

// In each power sequence here the power goes to 0 first, then QW takes the pulse width, then PW
// takes the power, so the width never changes under power. A refused power drops all three
// commands, but one key set-up still sends the frequency and the switches (PA,0, ES,1, MO,1).
const SequenceCase kSequences[] = {
    {"frequency and duty on channel 2",
     [](CFiberLaserLogic& l) { l.SetFrequency(Typical(1)); },
     {"SPWM2 30000,40.000000"},
     "The frequency and the empty ratio set success!"},
    {"power drops to 0 before the pulse width changes",
     [](CFiberLaserLogic& l) { l.SetPower(Typical()); },
     {"FLC PW,0", "FLC QW,200.000000", "FLC PW,100"},
     "Power and pulse width set success!"},
    {"power at its top end",
     [](CFiberLaserLogic& l) {
         // 255 is the top of the accepted power range and still goes through, here on channel 2.
         l.SetPower({"30", "40", "255", "200", 1});
     },
     {"FLC2 PW,0", "FLC2 QW,200.000000", "FLC2 PW,255"},
     "Power and pulse width set success!"},
    {"initialise switches everything off and clears",
     [](CFiberLaserLogic& l) { l.Initialise(Typical()); },
     {"FLC PW,0", "FLC PA,0", "FLC ES,0", "FLC MO,0", "FLC CL"},
     "Initialization set success!"},
    {"initialise is not held up by a mistyped field",
     [](CFiberLaserLogic& l) {
         // Initialise uses only the channel, so a frequency of "x" does not stop it.
         l.Initialise({"x", "40", "100", "200", 1});
     },
     {"FLC2 PW,0", "FLC2 PA,0", "FLC2 ES,0", "FLC2 MO,0", "FLC2 CL"},
     "Initialization set success!"},
    {"one key set-up",
     [](CFiberLaserLogic& l) { l.OneKeySetUp(Typical()); },
     {"SPWM 30000,40.000000", "FLC PW,0", "FLC QW,200.000000", "FLC PW,100", "FLC PA,0", "FLC ES,1",
      "FLC MO,1"},
     "A key Settings success!"},
    {"one key set-up goes on past a refused power",
     [](CFiberLaserLogic& l) {
         // 300 is above 255, so the power commands are refused and left out of the sequence.
         l.OneKeySetUp({"30", "40", "300", "200", 0});
     },
     {"SPWM 30000,40.000000", "FLC PA,0", "FLC ES,1", "FLC MO,1"},
     "A key Settings success!"},
};

class FiberSequenceTable : public FiberLaserTest, public ::testing::WithParamInterface<SequenceCase>
{
};

TEST_P(FiberSequenceTable, SendsExactlyTheseCommands)
{
    GetParam().act(logic);
    // ElementsAreArray compares the whole list in order, so an extra, missing or reordered command
    // fails the case.
    EXPECT_THAT(Sent(), ElementsAreArray(GetParam().commands));
    EXPECT_EQ(logic.Status(), GetParam().status);
}

// Cases are named by their index because gtest test names allow only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Fiber, FiberSequenceTable, ::testing::ValuesIn(kSequences),
                         [](const auto& info) { return std::to_string(info.index); });

// A switch that was sent 1 shows "Close" and one sent 0 shows "Open": one key set-up sends ES,1
// and MO,1 but PA,0.
TEST_F(FiberLaserTest, OneKeySetUpLeavesTheEmergencyStopClosedAndTheAmplifierOpen)
{
    logic.OneKeySetUp(Typical());
    EXPECT_EQ(logic.Caption(Switch::EmergencyStop), "Close");
    EXPECT_EQ(logic.Caption(Switch::MainOscillator), "Close");
    EXPECT_EQ(logic.Caption(Switch::PowerAmplifier), "Open");
}

struct RangeCase
{
    const char* name;
    Fields fields;
    bool power; // Set power, else Set frequency
    const char* message;
    const char* caption;
    const char* status;
    const char* shownDuty;
    const char* shownPower;
};

// Duty must lie in 0..100 and power in 0..255. Out of range, a warning names the field, the shown
// value snaps to the nearer end (-1 to 0, 101 to 100, -5 to 0, 300 to 255), the status asks for a
// reset and nothing is sent; the other field keeps its typed value.
const RangeCase kRanges[] = {
    {"duty below 0",
     {"30", "-1", "100", "200", 0},
     false,
     "Minimum is lower than the minimum, use the minimum!",
     "Duty cycle",
     "The null ratio is failed, please reset!",
     "0",
     "100"},
    {"duty above 100",
     {"30", "101", "100", "200", 0},
     false,
     "Maximum of empty ratio exceeds the maximum, please use the maximum!",
     "Duty cycle",
     "The null ratio is failed, please reset!",
     "100",
     "100"},
    {"power below 0",
     {"30", "40", "-5", "200", 0},
     true,
     "The power is below the minimum, use the minimum!",
     "Power",
     "Failure of power setting, please reset!",
     "40",
     "0"},
    {"power above 255",
     {"30", "40", "300", "200", 0},
     true,
     "Power exceeds the maximum, please use the maximum!",
     "Power",
     "Failure of power setting, please reset!",
     "40",
     "255"},
};

class FiberRangeTable : public FiberLaserTest, public ::testing::WithParamInterface<RangeCase>
{
};

TEST_P(FiberRangeTable, WarnsSetsTheNearerEndAndSendsNothing)
{
    const RangeCase& c = GetParam();
    if (c.power)
        logic.SetPower(c.fields);
    else
        logic.SetFrequency(c.fields);
    EXPECT_THAT(Sent(), IsEmpty());
    // Exactly one prompt, the range warning, with no second dialog for the failure.
    ASSERT_EQ(context.Prompter().CallCount(), 1u);
    EXPECT_EQ(context.Prompter().LastCall()->text, c.message);
    EXPECT_EQ(context.Prompter().LastCall()->title, c.caption);
    EXPECT_EQ(logic.Status(), c.status);
    // Shown() gives what the window displays after the snap, not what was typed.
    EXPECT_EQ(logic.Shown().duty, c.shownDuty);
    EXPECT_EQ(logic.Shown().power, c.shownPower);
}

INSTANTIATE_TEST_SUITE_P(Fiber, FiberRangeTable, ::testing::ValuesIn(kRanges),
                         [](const auto& info) { return std::to_string(info.index); });

// The first press sends MO,1 and flips the caption to "Close"; the second sends MO,0 and brings it
// back to "Open".
TEST_F(FiberLaserTest, ASwitchPressedTwiceSendsOnThenOffAndComesBackToOpen)
{
    logic.Toggle(Switch::MainOscillator);
    EXPECT_EQ(logic.Caption(Switch::MainOscillator), "Close");
    EXPECT_EQ(logic.Status(), "The main oscillator is set open!");
    logic.Toggle(Switch::MainOscillator);
    EXPECT_THAT(Sent(), ElementsAre("FLC MO,1", "FLC MO,0"));
    EXPECT_EQ(logic.Caption(Switch::MainOscillator), "Open");
    EXPECT_EQ(logic.Status(), "The main oscillator is closed!");
}

TEST_F(FiberLaserTest, ASwitchWhoseCommandGotNoReplyKeepsItsCaptionAndSaysSo)
{
    // A timeout is scripted for the on command, so the switch keeps its old caption and the status
    // names the command that went unanswered.
    vek.SetReply("FLC ES,1", "", VEK_E_TIMEOUT);
    logic.Toggle(Switch::EmergencyStop);
    EXPECT_EQ(logic.Caption(Switch::EmergencyStop), "Open");
    EXPECT_EQ(logic.Status(), "The controller did not answer: FLC ES,1");
}

TEST_F(FiberLaserTest, OfflineTheSwitchesFollowThePressesWithoutTraffic)
{
    // Offline, the caption and the status still follow the press, but no command is sent.
    link.SetOffline();
    logic.Toggle(Switch::PowerAmplifier);
    EXPECT_EQ(logic.Caption(Switch::PowerAmplifier), "Close");
    EXPECT_EQ(logic.Status(), "Power amplifier Settings open!");
    EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(FiberLaserTest, SettingsAreSavedWithEachSetAndAFieldThatIsNoNumberStopsTheAction)
{
    // SetPower saves its fields: power 120, the fractional pulse width 250.5 and the channel index
    // 1 as chooseSPWM.
    logic.SetPower({"30", "40", "120", "250.5", 1});
    CToolSettings read(context.SettingsPath());
    read.Read();
    EXPECT_EQ(read.fiberLaser.power, 120);
    EXPECT_EQ(read.fiberLaser.pulseWidth, 250.5);
    EXPECT_EQ(read.fiberLaser.chooseSPWM, 1);

    // Reset clears the record of sent commands, so the next check sees only what SetFrequency
    // sends.
    vek.Reset();
    // "30.5" is no integer, so SetFrequency prompts for one and sends nothing.
    logic.SetFrequency({"30.5", "40", "120", "250.5", 1});
    EXPECT_THAT(Sent(), IsEmpty());
    EXPECT_EQ(context.Prompter().LastCall()->text, "Please enter an integer.");
    // Confirm refuses an empty duty and accepts the typical values.
    EXPECT_FALSE(logic.Confirm({"30", "", "120", "250.5", 1}));
    EXPECT_TRUE(logic.Confirm(Typical()));
}

TEST_F(FiberLaserTest, CancelBringsTheWelcomeBack)
{
    // Cancel restores the welcome status even after a switch has replaced it.
    logic.Toggle(Switch::MainOscillator);
    logic.Cancel();
    EXPECT_EQ(logic.Status(), "Welcome to the mopa fiber optic laser controller!");
}

} // namespace
