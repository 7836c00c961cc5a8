// The galvanometer window's logic on the scripted controller: the checks
// and eight steps of Apply, Refresh with the type detection, Reset, the
// figures' buffer traffic and the remembered settings.

#include "app/base/IniFile.h"
#include "galvo/GalvoControlDlgLogic.h"
#include "tests/galvo/GalvoTestSupport.h"

#include <QTimer>
#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// Every test works on one logic object built in SetUp against the scripted controller vek.
class GalvoControlTest : public GalvoScriptedTest
{
protected:
    // The logic as the window builds it; its construction traffic forgotten.
    void SetUp() override
    {
        // The base set-up runs first, since the logic is built from the context it prepares.
        GalvoScriptedTest::SetUp();
        m_logic = std::make_unique<CGalvoControlDlgLogic>(context.Get());
        // Forgets the commands sent during construction, so Traffic shows only what the test
        // itself causes.
        vek.Reset();
    }

    CGalvoControlDlgLogic& Logic() { return *m_logic; }

    std::unique_ptr<CGalvoControlDlgLogic> m_logic;
};

// One set of motors and denominators that Apply must turn down, with the message it shows and the
// field it asks to focus.
struct RefusedApply
{
    const char* name;
    std::int16_t x;
    std::int16_t y;
    std::int32_t xDenominator;
    std::int32_t yDenominator;
    const char* message;
    CGalvoControlDlgLogic::Focus focus;
};

void PrintTo(const RefusedApply& c, std::ostream* out)
{
    *out << c.name;
}

class ApplyChecks : public GalvoControlTest, public testing::WithParamInterface<RefusedApply>
{
};

// Only the checked fields are set; everything else keeps what construction left.
TEST_P(ApplyChecks, StopBeforeAnythingIsSent)
{
    CGalvoControlDlgLogic::Values& values = Logic().Current();
    values.xMotor = GetParam().x;
    values.yMotor = GetParam().y;
    values.xDenominator = GetParam().xDenominator;
    values.yDenominator = GetParam().yDenominator;
    EXPECT_FALSE(Logic().Apply());
    // The refusal comes before any command, so the controller sees nothing and exactly one error
    // prompt appears.
    EXPECT_THAT(Traffic(vek), IsEmpty());
    ASSERT_EQ(context.prompter.CallCount(), 1u);
    EXPECT_EQ(context.prompter.LastCall()->text, GetParam().message);
    EXPECT_EQ(context.prompter.LastCall()->icon, PromptIcon::Error);
    EXPECT_EQ(Logic().FocusRequest(), GetParam().focus);
}

using F = CGalvoControlDlgLogic::Focus;
// The equal-motors check comes before the range check, so 17 and 17 still gives the same-axis
// message. Motors 5 and 6 pass while 17 and 0 do not, and a zero denominator asks for focus on its
// own field.
const RefusedApply kRefusedApplies[] = {
    {"same motors", 5, 5, 1, 1, "The X-ray axis is the same as the vibrating mirror y axis!", F::None},
    {"same motors before the range", 17, 17, 1, 1,
     "The X-ray axis is the same as the vibrating mirror y axis!", F::None},
    {"x motor 17", 17, 6, 1, 1, "Vibration mirror x setting error!", F::None},
    {"y motor 0", 5, 0, 1, 1, "Vibration mirror x setting error!", F::None},
    {"x denominator 0", 5, 6, 0, 1, "Denominator can't be 0!", F::XDenominator},
    {"y denominator 0", 5, 6, 1, 0, "Denominator can't be 0!", F::YDenominator},
};
INSTANTIATE_TEST_SUITE_P(Refused, ApplyChecks, testing::ValuesIn(kRefusedApplies));

struct FirmwareCase
{
    const char* version;
    const char* xDefinition;
    const char* yDefinition;
};

class ApplySteps : public GalvoControlTest, public testing::WithParamInterface<FirmwareCase>
{
};

TEST_P(ApplySteps, WriteBothAxesTheFrameAndTheSpeedThenSaveAndRefresh)
{
    // The version is cached for the process: read it afresh, then forget that call.
    vek.SetReply("ver", GetParam().version);
    link.GetFirmwareVersion(true);
    vek.Reset();
    CGalvoControlDlgLogic::Values& values = Logic().Current();
    // Index 2 selects the third coordinate system, sent as "&3" and read back by "CSD3".
    values.coordSystemIndex = 2; // CS3
    values.xNumerator = 1000;
    values.xDenominator = 3;
    values.yNumerator = 2000;
    values.yDenominator = 1;
    values.speed = 50;
    EXPECT_TRUE(Logic().Apply());
    std::vector<std::string> traffic = Traffic(vek);
    ASSERT_GE(traffic.size(), 12u);
    // Apply closes the buffers and writes 0 to I500 and I600, then modes 4 and 5 to I502 and I602
    // for motors 5 and 6. It selects the system, defines both axes and writes the speed to I5384,
    // whose 3 is the system's number (CS2 uses I5284 below), and saves.
    EXPECT_THAT(std::vector(traffic.begin(), traffic.begin() + 12),
                ElementsAre("close buffer", "close gmbuf", "close gmbuf2", "I500=0", "I600=0", "I502=4",
                            "I602=5", "&3", GetParam().xDefinition, GetParam().yDefinition, "I5384=50",
                            "save"));
    EXPECT_THAT(std::vector(traffic.begin() + 12, traffic.end()),
                ElementsAre("close buffer", "close gmbuf", "CSD3", "I002", "I002", "I5384"))
        << "Refresh reads CS3 again (its motors read 0 from the empty reply)";
    EXPECT_EQ(context.prompter.LastCall()->text, "Save success!");
    EXPECT_EQ(context.prompter.LastCall()->icon, PromptIcon::Information);
}

// With VEK:20230620 the definition carries the whole quotient, 1000 / 3 = 333; the later versions
// here carry the fraction itself, writing a denominator of 1 too.
const FirmwareCase kFirmwareCases[] = {
    {"VEK:20230620", "#5->333X", "#6->2000Y"},      // whole counts: the quotient
    {"VEK:20230621", "#5->1000/3X", "#6->2000/1Y"}, // fractions
    {"VEK:20240315", "#5->1000/3X", "#6->2000/1Y"},
};
INSTANTIATE_TEST_SUITE_P(Firmware, ApplySteps, testing::ValuesIn(kFirmwareCases));

struct FailedStep
{
    const char* command;
    const char* message;
};

class ApplyFailure : public GalvoControlTest, public testing::WithParamInterface<FailedStep>
{
};

TEST_P(ApplyFailure, StopsAtTheStepShowsItsMessageAndSavesNothing)
{
    vek.SetReply("ver", "VEK:20240315");
    link.GetFirmwareVersion(true);
    // The failing command gets an empty reply and a last argument of 1, which the test expects
    // Apply to treat as that step failing.
    vek.SetReply(GetParam().command, "", 1);
    EXPECT_FALSE(Logic().Apply());
    const std::vector<std::string> traffic = Traffic(vek);
    // Apply must stop at that command: what follows it is Refresh's "close buffer", not a later
    // step.
    const auto failed = std::find(traffic.begin(), traffic.end(), GetParam().command);
    ASSERT_NE(failed, traffic.end());
    // Checking for the end first lets a failed command that was sent last report a mismatch
    // instead of reading past the vector.
    EXPECT_EQ(std::next(failed) == traffic.end() ? "" : *std::next(failed), "close buffer") << "then Refresh";
    EXPECT_EQ(std::count(traffic.begin(), traffic.end(), "save"), 0);
    // Each failure shows its step's message and then the save message.
    EXPECT_THAT(Messages(), ElementsAre(GetParam().message, "Save failure!"));
}

// The logic here keeps its values from construction: system 2, motors 5 and 6 with 1000/1, and
// speed 50, so the speed goes to I5284.
const FailedStep kFailedSteps[] = {
    {"I500=0", "The mirror x opens the failure!"},
    {"I600=0", "The mirror y opens the failure!"},
    {"I502=4", "X axis set failed!"},
    {"I602=5", "Y axis set failed!"},
    {"&2", "Frame selection failure!"},
    {"#5->1000/1X", "X axis segmentation ratio set failed!"},
    {"#6->1000/1Y", "The Y-axis segmentation ratio is failed!"},
    {"I5284=50", "Speed Settings fail!"},
};
INSTANTIATE_TEST_SUITE_P(Steps, ApplyFailure, testing::ValuesIn(kFailedSteps));

TEST_F(GalvoControlTest, AFailedSaveAfterAllStepsSaysSaveFailure)
{
    // Every step passes and only "save" fails, so no step message comes before the save message.
    vek.SetReply("save", "", 1);
    EXPECT_FALSE(Logic().Apply());
    EXPECT_THAT(Messages(), ElementsAre("Save failure!"));
}

// The replies to the two mode reads, the exchange the window asked for, and the type, exchange and
// writes Refresh must end with.
struct DetectCase
{
    const char* name;
    const char* modeA;
    const char* modeB;
    bool exchangeIn;
    const char* type;
    bool exchangeOut;
    std::vector<std::string> writes;
};

void PrintTo(const DetectCase& c, std::ostream* out)
{
    *out << c.name;
}

class RefreshDetection : public GalvoControlTest, public testing::WithParamInterface<DetectCase>
{
};

TEST_P(RefreshDetection, NamesTheTypeAndBringsTheModesInLineWithAnAskedExchange)
{
    // The definition names motors 5 and 6, so their modes come from I502 and I602; the speed reply
    // 75.9 comes from I5284.
    vek.SetReply("CSD2", "&2 X1000/3#5 Y2000#6 Z0");
    vek.SetReply("I502", GetParam().modeA);
    vek.SetReply("I602", GetParam().modeB);
    vek.SetReply("I5284", "75.9");
    Logic().Current().exchange = GetParam().exchangeIn;
    Logic().Refresh();
    const CGalvoControlDlgLogic::Values& values = Logic().Current();
    EXPECT_EQ(values.typeText, GetParam().type);
    EXPECT_EQ(values.exchange, GetParam().exchangeOut);
    EXPECT_EQ(values.xMotor, 5);
    EXPECT_EQ(values.yMotor, 6);
    EXPECT_EQ(values.xNumerator, 1000u);
    EXPECT_EQ(values.xDenominator, 3);
    EXPECT_EQ(values.yNumerator, 2000u);
    EXPECT_EQ(values.speed, 75u) << "truncated toward zero";
    std::vector<std::string> writes;
    // Only commands with '=' are writes; reads and buffer commands are left out.
    for (const std::string& command : Traffic(vek))
        if (command.find('=') != std::string::npos)
            writes.push_back(command);
    EXPECT_EQ(writes, GetParam().writes);
    EXPECT_EQ(Logic().StatusText(), "Read CS2 from the controller.");
}

// Modes 2 and 3 are analog and 4 and 5 digital. A pair in reverse order means the controller is
// already exchanged, and Refresh reports that without writing. An exchange asked for on a pair in
// order swaps the two modes on the controller. Modes 0, 1 and 6 mean motors and clear the
// exchange, and a mixed pair is Abnormal.
const DetectCase kDetectCases[] = {
    {"analog in order", "2", "3", false, "Analog vibration mirror", false, {}},
    {"analog exchanged on the controller", "3", "2", false, "Analog vibration mirror", true, {}},
    {"analog exchanged and asked for", "3", "2", true, "Analog vibration mirror", true, {}},
    {"analog in order, exchange asked for",
     "2",
     "3",
     true,
     "Analog vibration mirror",
     true,
     {"I502=3", "I602=2"}},
    {"digital in order", "4", "5", false, "Digital mirror", false, {}},
    {"digital exchanged", "5", "4", false, "Digital mirror", true, {}},
    {"digital in order, exchange asked for", "4", "5", true, "Digital mirror", true, {"I502=5", "I602=4"}},
    {"ordinary motors clear the exchange", "1", "1", true, "motor", false, {}},
    {"unused motors", "0", "0", true, "motor", false, {}},
    {"drive-homed motors", "6", "6", false, "motor", false, {}},
    {"mixed pair", "2", "5", true, "Abnormal", false, {}},
    {"one galvo, one motor", "4", "1", false, "Abnormal", false, {}},
};
INSTANTIATE_TEST_SUITE_P(Modes, RefreshDetection, testing::ValuesIn(kDetectCases));

TEST_F(GalvoControlTest, RefreshOfADefinitionWithoutZShowsNothingFromIt)
{
    // Without Z the definition is not taken, so the fields fall back to numerators 0, denominators
    // 1 and motors 0.
    vek.SetReply("CSD2", "&2 X1000#5 Y1000#6");
    Logic().Refresh();
    const CGalvoControlDlgLogic::Values& values = Logic().Current();
    EXPECT_EQ(values.xNumerator, 0u);
    EXPECT_EQ(values.xDenominator, 1);
    EXPECT_EQ(values.yNumerator, 0u);
    EXPECT_EQ(values.yDenominator, 1);
    EXPECT_EQ(values.xMotor, 0);
    EXPECT_EQ(values.yMotor, 0);
}

TEST_F(GalvoControlTest, OfflineRefreshShowsTheEmptyRepliesAndSaysSo)
{
    // Offline, nothing reaches vek; the fields show what empty replies read as, and mode 0 makes
    // the type "motor".
    link.SetOffline();
    Logic().Current().coordSystemIndex = 3;
    Logic().Refresh();
    const CGalvoControlDlgLogic::Values& values = Logic().Current();
    EXPECT_EQ(values.xMotor, 0);
    EXPECT_EQ(values.xDenominator, 1);
    EXPECT_EQ(values.speed, 0u);
    EXPECT_EQ(values.typeText, "motor");
    EXPECT_EQ(Logic().StatusText(), "Offline: nothing was read from the controller.");
    EXPECT_THAT(Traffic(vek), IsEmpty());
}

TEST_F(GalvoControlTest, ConstructionReadsCS2AndTheStoredMotorsWhoseExchangeItMayChange)
{
    // Construction reads CS2 and then the modes of the motors stored in the settings, 7 and 8, not
    // those of the empty definition. Modes 5 and 4 are a digital pair in reverse, so the stored
    // exchange flag becomes 1.
    context.tool.galvoControl.xAxisNum = 7;
    context.tool.galvoControl.yAxisNum = 8;
    vek.SetReply("I702", "5");
    vek.SetReply("I802", "4");
    CGalvoControlDlgLogic logic(context.Get());
    EXPECT_THAT(Traffic(vek), ElementsAre("close buffer", "close gmbuf", "CSD2", "I702", "I802"));
    EXPECT_EQ(logic.Current().typeText, "Digital mirror");
    EXPECT_EQ(context.tool.galvoControl.bNeedChangeAxles, 1);
}

TEST_F(GalvoControlTest, ResetPutsEveryGalvanometerModeBackTo1InEachCoordinateSystem)
{
    // Reset selects each of the four systems, reads the modes of motors 1 to 12 and writes 1 back
    // only where the reply was a galvanometer mode: 2, 5 and 3 here. Mode 6 on motor 7 stays.
    // Replies depend only on the command, so every system sees the same ones.
    vek.SetReply("I202", "2");
    vek.SetReply("I502", "5");
    vek.SetReply("I702", "6");
    vek.SetReply("I1202", "3");
    Logic().Reset();
    const std::vector<std::string> traffic = Traffic(vek);
    std::vector<std::string> expected = {"close buffer", "close gmbuf"};
    for (int cs = 1; cs <= 4; ++cs) {
        expected.push_back("&" + std::to_string(cs));
        for (int motor = 1; motor <= 12; ++motor) {
            expected.push_back("I" + std::to_string(motor) + "02");
            if (motor == 2 || motor == 5 || motor == 12)
                expected.push_back("I" + std::to_string(motor) + "02=1");
        }
    }
    ASSERT_GT(traffic.size(), expected.size());
    EXPECT_THAT(std::vector(traffic.begin(), traffic.begin() + static_cast<std::ptrdiff_t>(expected.size())),
                ElementsAreArray(expected));
    // Refresh follows with its two close commands, then "CSD2".
    EXPECT_EQ(traffic[expected.size() + 2], "CSD2") << "then Refresh";
}

TEST_F(GalvoControlTest, RectangleStreamsItsLinesBetweenTheBufferCommands)
{
    // The buffer opens on the reply "GMBUF OPEN". Lines go out prefixed by "> " between "RL", "R"
    // and "PR", "close gmbuf". The corners at -5 and 15 and the final move to 5,5 show a square of
    // side 20 around 5,5.
    vek.SetReply("open gmbuf", "GMBUF OPEN");
    Logic().Current().laserSwitching = true;
    EXPECT_EQ(Logic().RunFigure(GalvoFigure::Rectangle), CGalvoControlDlgLogic::FigureOutcome::Drawn);
    EXPECT_THAT(Traffic(vek),
                ElementsAre("close gmbuf", "open gmbuf", "RL", "R", "> G01X-5.000000Y15.000000", "> G04D260",
                            "> G12X7.500Y5.000", "> M1D20", "> G01X-5.000000Y-5.000000",
                            "> G01X15.000000Y-5.000000", "> G01X15.000000Y15.000000",
                            "> G01X-5.000000Y15.000000", "> M2D150", "> G04160", "> G01X5.000000Y5.000000",
                            "PR", "close gmbuf"));
    EXPECT_EQ(Logic().StatusText(), "Rectangle test: the controller has drawn the figure.");
    EXPECT_EQ(context.prompter.CallCount(), 0u);
}

struct SideCase
{
    GalvoFigure figure;
    double side;
    bool runs;
};

class FigureSide : public GalvoControlTest, public testing::WithParamInterface<SideCase>
{
};

// A side of 0 or less is refused with focus on the side field and nothing sent. Move ignores the
// side, and any positive side, even 0.001, is drawn.
TEST_P(FigureSide, OfZeroOrLessRefusesEveryFigureButMove)
{
    vek.SetReply("open gmbuf", "GMBUF OPEN");
    Logic().Current().side = GetParam().side;
    const auto outcome = Logic().RunFigure(GetParam().figure);
    if (GetParam().runs) {
        EXPECT_EQ(outcome, CGalvoControlDlgLogic::FigureOutcome::Drawn);
        EXPECT_EQ(context.prompter.CallCount(), 0u);
    } else {
        EXPECT_EQ(outcome, CGalvoControlDlgLogic::FigureOutcome::Refused);
        EXPECT_THAT(Traffic(vek), IsEmpty());
        EXPECT_THAT(Messages(), ElementsAre("Illegal data!"));
        EXPECT_EQ(Logic().FocusRequest(), CGalvoControlDlgLogic::Focus::Side);
    }
}

const SideCase kSideCases[] = {
    {GalvoFigure::Move, 0, true},          {GalvoFigure::Rectangle, 0, false},
    {GalvoFigure::Circle, 0, false},       {GalvoFigure::Cross, -1, false},
    {GalvoFigure::Direction, 0, false},    {GalvoFigure::Circle, -20, false},
    {GalvoFigure::Rectangle, 0.001, true},
};
INSTANTIATE_TEST_SUITE_P(Sides, FigureSide, testing::ValuesIn(kSideCases));

TEST_F(GalvoControlTest, ABufferThatDoesNotOpenStopsTheFigure)
{
    // The prompter is not cleared between replies, so its count grows by one each round.
    std::size_t shown = 0;
    // An empty reply, an error and the reply in lower case all fail to open the buffer, so
    // RunFigure stops after "open gmbuf".
    for (const char* reply : {"", "Unrecognized command:open gmbuf", "gmbuf open"}) {
        vek.Reset();
        vek.SetReply("open gmbuf", reply);
        EXPECT_EQ(Logic().RunFigure(GalvoFigure::Circle),
                  CGalvoControlDlgLogic::FigureOutcome::BufferRefused);
        EXPECT_THAT(Traffic(vek), ElementsAre("close gmbuf", "open gmbuf")) << reply;
        EXPECT_EQ(context.prompter.CallCount(), ++shown);
        EXPECT_EQ(context.prompter.LastCall()->text, "The mirror opens the failure!");
    }
}

TEST_F(GalvoControlTest, TheWaitWhileTheControllerDrawsEndsOnStop)
{
    vek.SetReply("open gmbuf", "GMBUF OPEN");
    // A reply that keeps the controller busy, so only StopWaiting can end the wait; the timer can
    // fire only while RunFigure's wait processes Qt events.
    vek.SetReply("PR", "1,B,15"); // busy for ever
    QTimer::singleShot(300, [this] { Logic().StopWaiting(); });
    EXPECT_EQ(Logic().RunFigure(GalvoFigure::Cross), CGalvoControlDlgLogic::FigureOutcome::Stopped);
    const std::vector<std::string> traffic = Traffic(vek);
    // At one poll every 50 ms, 300 ms of waiting leaves room for at least three "PR" reads; the
    // buffer is closed once the wait ends.
    EXPECT_GE(std::count(traffic.begin(), traffic.end(), "PR"), 3) << "polled every 50 ms";
    EXPECT_EQ(traffic.back(), "close gmbuf");
    EXPECT_FALSE(Logic().IsDrawing());
    EXPECT_EQ(Logic().StatusText(), "Cross test: stopped waiting; the controller may still be drawing.");
}

TEST_F(GalvoControlTest, RememberStoresWholeMillimetresAndNoControllerValue)
{
    CGalvoControlDlgLogic::Values& values = Logic().Current();
    values.xMotor = 3;
    values.yMotor = 4;
    values.xNumerator = 2500;
    values.xDenominator = 7;
    // Targets and side are stored as whole millimetres truncated toward zero: -2.9 becomes -2,
    // 7.99 becomes 7 and 12.6 becomes 12. The frequency keeps its fraction and the flags become 1.
    values.targetX = -2.9;
    values.targetY = 7.99;
    values.side = 12.6;
    values.frequencyKhz = 20.5;
    values.laserSwitching = true;
    values.exchange = true;
    EXPECT_TRUE(Logic().Remember());
    EXPECT_THAT(Traffic(vek), IsEmpty());
    EXPECT_EQ(context.prompter.LastCall()->text, "Save success!");
    // Reading the file back checks what was written, not the settings held in memory.
    CToolSettings reread(context.SettingsPath());
    ASSERT_TRUE(reread.Read());
    const GalvoControlPara& stored = reread.galvoControl;
    EXPECT_EQ(stored.xAxisNum, 3);
    EXPECT_EQ(stored.yAxisNum, 4);
    EXPECT_EQ(stored.xAxisScale, 2500);
    EXPECT_EQ(stored.xMoveRange, -2);
    EXPECT_EQ(stored.yMoveRange, 7);
    EXPECT_EQ(stored.diameterSide, 12);
    EXPECT_DOUBLE_EQ(stored.freqKhz, 20.5);
    EXPECT_EQ(stored.bNeedLaserOn, 1);
    EXPECT_EQ(stored.bNeedChangeAxles, 1);
}

TEST_F(GalvoControlTest, StoredFieldsComeBackIntoTheWindow)
{
    context.tool.galvoControl.xMoveRange = 9;
    context.tool.galvoControl.diameterSide = 30;
    context.tool.galvoControl.jumpDelay = 111;
    // LoadStoredFields copies the stored whole numbers into the window's values, where target and
    // side become doubles.
    Logic().LoadStoredFields();
    EXPECT_DOUBLE_EQ(Logic().Current().targetX, 9.0);
    EXPECT_DOUBLE_EQ(Logic().Current().side, 30.0);
    EXPECT_EQ(Logic().Current().jumpDelay, 111);
    EXPECT_EQ(Logic().Current().xDenominator, 1) << "never stored";
}

} // namespace
