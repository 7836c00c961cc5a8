// The parameter panel's logic on the scripted controller library: the exact
// commands each action sends, how replies land in the fields, the warnings,
// and the test run with its live path and its emergency stop.
#include "plot/panel/PlotParamPanelLogic.h"

#include "app/base/DecimalText.h"
#include "plot/panel/PlotPanelTexts.h"
#include "support/CatalogueChecks.h"
#include "tests/motors/MotorsTestSupport.h"

#include <QSignalSpy>
#include <algorithm>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Logic = CPlotParamPanelLogic;

// Each test opens the scripted link in SetUp and owns one panel logic built on the fixture's
// context; vek's scripted replies steer the exchanges, and SentCommands(vek) lists what the logic
// sent, in order.
class PlotPanelLogicTest : public MotorScriptedTest
{
protected:
    void SetUp() override { OpenLink(); }

    // The logic's exchanges finish only while events are pumped, so tests pump until IsIdle holds;
    // false after 5000 ms lets the caller's ASSERT fail instead of hanging.
    bool WaitIdle()
    {
        return PumpUntil([&] { return logic.IsIdle(); }, 5000);
    }

    // The sixteen edits as the user typed them.
    static std::array<QString, Logic::kParameterCount> Texts(double first)
    {
        // Row r gets the text of first + r, so Texts(10) gives "10" in row 0 up to "25" in row 15.
        std::array<QString, Logic::kParameterCount> texts;
        for (int row = 0; row < Logic::kParameterCount; ++row)
            texts[row] = QString::number(first + row);
        return texts;
    }

    // The writes expected for Texts(first) on this axis, built with the logic's own Assignment so
    // the expected format always matches it.
    std::vector<std::string> Assignments(int axis, double first)
    {
        std::vector<std::string> lines;
        for (int row = 0; row < Logic::kParameterCount; ++row)
            lines.push_back(Logic::Assignment(row, axis, first + row));
        return lines;
    }

    QString LastWarning()
    {
        // An empty string when the prompter was never called, so a test can compare against "no
        // warning" directly.
        const auto call = context.Prompter().LastCall();
        return call ? call->text : QString();
    }

    // Initialised when the fixture is constructed, before SetUp opens the link, from the context
    // the base fixture provides.
    Logic logic{context.Get()};
};

TEST(PlotPanelTextsTest, EveryTextIsListedOnceAndTranslated)
{
    ExpectWellFormed(PlotPanelTexts());
    ExpectTranslated(PlotPanelTexts());
}

TEST(PlotPanelVariablesTest, VariablesUseTheAxisForPidAndCoordinateSystemOneForTheLinkage)
{
    // The table traces the mapping: rows 0 to 9 put the axis in front (row 1 on axis 3 is I331,
    // row 6 on axis 8 is I863), rows 10 to 15 are I5184 to I5189 on any axis, and values carry six
    // rounded decimals, so 0.1234567 becomes 0.123457.
    const struct
    {
        int row;
        int axis;
        double value;
        const char* assignment;
    } cases[] = {
        {0, 1, 2000, "I130=2000.000000"},   {0, 3, 2000, "I330=2000.000000"},
        {1, 3, -0.5, "I331=-0.500000"},     {6, 8, 1e6, "I863=1000000.000000"},
        {9, 2, 0.1234567, "I269=0.123457"}, {10, 3, 50, "I5184=50.000000"},
        {15, 8, 0.01, "I5189=0.010000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Logic::Assignment(c.row, c.axis, c.value), c.assignment);
}

TEST_F(PlotPanelLogicTest, ApplyWithAxisThreeSendsVariable330FirstAndTheLinkageOfSystemOne)
{
    // Changing the axis starts a read of that axis's variables; WaitIdle lets it end before Reset
    // clears the record, so only Apply's commands are counted below.
    vek.SetReply("I330", "0");
    logic.SetAxis(3);
    ASSERT_TRUE(WaitIdle());
    vek.Reset();
    ASSERT_TRUE(logic.TakeFields(Texts(10)));
    logic.Apply();
    ASSERT_TRUE(WaitIdle());
    const std::vector<std::string> sent = SentCommands(vek);
    // Exactly sixteen writes: Apply sends no save. Texts(10) puts 10 + 10 = 20 in row 10, hence
    // I5184=20.000000.
    ASSERT_EQ(sent.size(), 16u);
    EXPECT_EQ(sent.front(), "I330=10.000000");
    EXPECT_EQ(sent[10], "I5184=20.000000");
    EXPECT_THAT(sent, ElementsAreArray(Assignments(3, 10)));
    EXPECT_FALSE(logic.StatusIsFailure());
    EXPECT_EQ(context.Prompter().CallCount(), 0u);
}

TEST_F(PlotPanelLogicTest, ReadAllFillsTheFieldsAndStopsAtTheFirstFailedQuery)
{
    // Each reply has text after the number; the fields keep only the number, so row 0 shows
    // "100.5" and row 15 "115.5".
    for (int row = 0; row < Logic::kParameterCount; ++row)
        vek.SetReply(Logic::VariableName(row, 1), std::to_string(100 + row) + ".5 trailing");
    logic.ReadAll();
    ASSERT_TRUE(WaitIdle());
    // One query per field, in row order; this list is the row-to-variable mapping for axis 1.
    const std::vector<std::string> reads{"I130",  "I131",  "I132",  "I133", "I134",  "I135",
                                         "I163",  "I167",  "I168",  "I169", "I5184", "I5185",
                                         "I5186", "I5187", "I5188", "I5189"};
    EXPECT_THAT(SentCommands(vek), ElementsAreArray(reads));
    EXPECT_EQ(logic.FieldText(0), "100.5");
    EXPECT_EQ(logic.FieldText(15), "115.5");

    // Axis 2: the fourth query fails; three fields are new, the rest keep their values.
    vek.Reset();
    for (int row = 0; row < Logic::kParameterCount; ++row)
        vek.SetReply(Logic::VariableName(row, 2), "7");
    // The third argument scripts the exchange for I233, row 3 on axis 2, to fail. The read stops
    // there: rows 0 to 2 show the new "7", while row 3 onwards keep the axis-1 values such as
    // "103.5".
    vek.SetReply("I233", "", 3);
    logic.SetAxis(2);
    ASSERT_TRUE(WaitIdle());
    EXPECT_THAT(SentCommands(vek), ElementsAre("I230", "I231", "I232", "I233"));
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(logic.FieldText(row), "7");
    EXPECT_EQ(logic.FieldText(3), "103.5");
    EXPECT_EQ(logic.FieldText(15), "115.5");
    EXPECT_TRUE(logic.StatusIsFailure());
    // The status line names the variable it stopped at in brackets, and this read also raises the
    // read-failed warning box.
    EXPECT_TRUE(logic.StatusText().contains(QStringLiteral("(I233)"))) << "the status names where it stopped";
    EXPECT_EQ(LastWarning(), PlotPanelTexts().Text(PlotPanelText::kReadFailed));
}

// One Save outcome: the command whose exchange is made to fail (empty for none), how many commands
// go out, the expected warning text id (0 for none) and whether the status reports failure.
struct SaveCase
{
    const char* name;
    const char* failing; // the command whose exchange fails
    size_t sent;         // commands sent in all
    int warning;         // 0: none
    bool failure;
};

class PlotPanelSaveTest : public PlotPanelLogicTest, public ::testing::WithParamInterface<SaveCase>
{
};

TEST_P(PlotPanelSaveTest, SaveWritesThenSavesAndWarnsWhereItStopped)
{
    const SaveCase& c = GetParam();
    // An empty failing string leaves every exchange to succeed.
    if (*c.failing)
        vek.SetReply(c.failing, "", 5);
    ASSERT_TRUE(logic.TakeFields(Texts(1)));
    logic.Save();
    ASSERT_TRUE(WaitIdle());
    const std::vector<std::string> sent = SentCommands(vek);
    // A full save is sixteen writes then "save", 17 in all. A failed write stops at once: failing
    // row 3 on axis 1 (I133, value 1 + 3 = 4) leaves 4 commands sent and no save.
    EXPECT_EQ(sent.size(), c.sent);
    // The last command is "save" exactly in the cases that sent all 17.
    EXPECT_EQ(sent.back() == "save", c.sent == 17u);
    EXPECT_EQ(logic.StatusIsFailure(), c.failure);
    // A warning id of 0 means no prompt was shown, so LastWarning must be empty.
    EXPECT_EQ(LastWarning(), c.warning ? PlotPanelTexts().Text(c.warning) : QString());
}

// Each case's name becomes the suffix of its test name.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, PlotPanelSaveTest,
    ::testing::Values(SaveCase{"saved", "", 17, 0, false},
                      SaveCase{"write_fails", "I133=4.000000", 4, PlotPanelText::kWriteFailed, true},
                      SaveCase{"save_fails", "save", 17, PlotPanelText::kSaveFailed, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlotPanelLogicTest, CopyChangePasteBringsBackTheTenPidValuesOnly)
{
    // Copy takes values 1 to 16; the fields are then overwritten with 500 to 515 before pasting.
    ASSERT_TRUE(logic.TakeFields(Texts(1)));
    logic.Copy();
    ASSERT_TRUE(logic.TakeFields(Texts(500)));
    // The spy is attached before Paste so it counts exactly the one fieldsChanged that Paste
    // emits.
    QSignalSpy shown(&logic, &Logic::fieldsChanged);
    logic.Paste();
    EXPECT_EQ(shown.count(), 1);
    // Only rows below kPidCount come back from the copy; the rows from kPidCount on keep 500 +
    // row.
    for (int row = 0; row < Logic::kParameterCount; ++row)
        EXPECT_EQ(logic.FieldValues()[row], row < Logic::kPidCount ? 1 + row : 500 + row) << "row " << row;
    EXPECT_TRUE(SentCommands(vek).empty()) << "copy and paste stay in the panel";
}

TEST_F(PlotPanelLogicTest, AFieldThatIsNoNumberRefusesTheActionAndNamesTheField)
{
    // Row 11 on axis 1 is I5185, so the warning must name that variable and echo the text "12x".
    auto texts = Texts(1);
    texts[11] = QStringLiteral("12x");
    EXPECT_FALSE(logic.TakeFields(texts));
    EXPECT_TRUE(logic.StatusIsFailure());
    EXPECT_TRUE(LastWarning().contains(QStringLiteral("I5185"))) << LastWarning().toStdString();
    EXPECT_TRUE(LastWarning().contains(QStringLiteral("12x")));
    // TakeFields is all or nothing: the valid rows are refused too, so row 0 keeps its initial 0.
    EXPECT_EQ(logic.FieldValues()[0], 0) << "nothing is taken";
}

TEST_F(PlotPanelLogicTest, OfflineNothingIsSentAndThePanelSaysSo)
{
    // With the link offline each action stops before sending and sets the offline status;
    // StartTest leaves Test enabled because no run began. PumpFor(50) gives any queued exchange
    // time to show up.
    link.SetOffline();
    logic.ReadAll();
    logic.SetZero();
    logic.StartTest();
    PumpFor(50);
    EXPECT_TRUE(SentCommands(vek).empty());
    EXPECT_EQ(logic.StatusText(), PlotPanelTexts().Text(PlotPanelText::kOffline));
    EXPECT_TRUE(logic.IsTestEnabled());
}

TEST_F(PlotPanelLogicTest, ActivateAndSetZeroSendTheirTwoCommands)
{
    logic.Activate();
    logic.SetZero();
    ASSERT_TRUE(WaitIdle());
    // The commands go out in call order: Activate's two before SetZero's two.
    EXPECT_THAT(SentCommands(vek), ElementsAre("close buffer", "a", "#1hmz", "#2hmz"));
    EXPECT_EQ(logic.StatusText(), PlotPanelTexts().Text(PlotPanelText::kZeroSet));

    vek.Reset();
    // Failing the second zeroing command after the first was sent turns the status into a failure
    // that names "#2hmz".
    vek.SetReply("#2hmz", "", 4);
    logic.SetZero();
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(logic.StatusIsFailure());
    EXPECT_TRUE(logic.StatusText().contains(QStringLiteral("#2hmz")));
}

// ---- The test run

class PlotPanelTestRunTest : public PlotPanelLogicTest
{
protected:
    // Scripts a complete run: coordinate system 1 defined with scale 1000 on X, Y and Z, the
    // position X:1000 Y:2000 Z:0 and laser 1 on. Fields 1 to 16 are taken so the run's writes are
    // known.
    void SetUp() override
    {
        PlotPanelLogicTest::SetUp();
        vek.SetReply("CSD1", "&1 X1000#1 Y1000#2 Z1000#3");
        vek.SetReply("csp1", "X:1000 Y:2000 Z:0");
        vek.SetReply("laser", "LASER1,0");
        ASSERT_TRUE(logic.TakeFields(Texts(1)));
        // connect is this fixture's own helper; it is called once per test so each signal is
        // counted once.
        connect();
    }

    void connect()
    {
        // IsTestEnabled is read inside the handler, so tests can check that Test is already
        // enabled when testRunEnded fires.
        QObject::connect(&logic, &Logic::testRunEnded, [this] {
            ++ended;
            testEnabledAtEnd = logic.IsTestEnabled();
        });
        QObject::connect(&logic, &Logic::pathRowAdded, [this](const PathRow& row) { rows.push_back(row); });
    }

    int ended = 0;
    bool testEnabledAtEnd = false;
    std::vector<PathRow> rows;
};

TEST_F(PlotPanelTestRunTest, ARunWritesCallsTheProgramPollsAndHandsOverToThePlot)
{
    // A pr reply of "0" ends the run on its first poll, giving exactly one poll cycle and one row.
    vek.SetReply("pr", "0");
    logic.SetProgramNumber(QStringLiteral("100"));
    logic.StartTest();
    // Test is disabled at once, before any reply arrives.
    EXPECT_FALSE(logic.IsTestEnabled());
    ASSERT_TRUE(PumpUntil([&] { return ended == 1; }));
    // The run's order: read the definition of coordinate system 1, write the sixteen fields, call
    // program 100 with b100, then poll pr, csp1 and laser.
    std::vector<std::string> expected{"CSD1"};
    const std::vector<std::string> writes = Assignments(1, 1);
    expected.insert(expected.end(), writes.begin(), writes.end());
    expected.insert(expected.end(), {"b100", "pr", "csp1", "laser"});
    EXPECT_THAT(SentCommands(vek), ElementsAreArray(expected));
    // X:1000 Y:2000 Z:0 over scales of 1000.
    ASSERT_EQ(rows.size(), 1u);
    // Each count is divided by its axis scale: 1000 / 1000 = 1, 2000 / 1000 = 2, 0 / 1000 = 0;
    // "LASER1,0" gives laser1 1 and laser2 0.
    EXPECT_EQ(rows[0].x, 1);
    EXPECT_EQ(rows[0].y, 2);
    EXPECT_EQ(rows[0].z, 0);
    EXPECT_EQ(rows[0].laser1, 1);
    EXPECT_EQ(rows[0].laser2, 0);
    EXPECT_EQ(logic.PathHistory().size(), 1u);
    EXPECT_TRUE(testEnabledAtEnd);
    EXPECT_FALSE(logic.StatusIsFailure()) << logic.StatusText().toStdString();
}

TEST_F(PlotPanelTestRunTest, StopKillsMotorsOneToEightAndThePlotStillFollows)
{
    // A pr reply of "100" keeps the program running, so polling repeats until the stop.
    vek.SetReply("pr", "100");
    logic.StartTest();
    ASSERT_TRUE(PumpUntil([&] { return rows.size() >= 3; }));
    EXPECT_EQ(ended, 0) << "the program still runs";
    logic.EmergencyStop();
    ASSERT_TRUE(PumpUntil([&] { return ended == 1; }));
    ASSERT_TRUE(WaitIdle());
    const std::vector<std::string> sent = SentCommands(vek);
    // Only commands from the first kill on are compared, since how many polls came before the stop
    // depends on timing.
    const auto firstKill = std::find(sent.begin(), sent.end(), "#1K");
    ASSERT_NE(firstKill, sent.end());
    // The kills in order, then the cycle that was due, then nothing more.
    const std::vector<std::string> expected{"#1K", "#2K", "#3K", "#4K",  "#5K",  "#6K",
                                            "#7K", "#8K", "pr",  "csp1", "laser"};
    // The kills go out for motors 1 to 8 in order; the poll cycle already due still completes, and
    // a further cycle would fail the comparison.
    EXPECT_THAT(std::vector<std::string>(firstKill, sent.end()), ElementsAreArray(expected));
    EXPECT_FALSE(logic.IsRunning());
    EXPECT_TRUE(testEnabledAtEnd);
    // startsWith, because the stop status may carry more text after the kStopped part.
    EXPECT_TRUE(logic.StatusText().startsWith(PlotPanelTexts().Text(PlotPanelText::kStopped)))
        << logic.StatusText().toStdString();
}

TEST_F(PlotPanelTestRunTest, OtherButtonsWorkBetweenThePollsOfARun)
{
    vek.SetReply("pr", "100");
    logic.StartTest();
    ASSERT_TRUE(PumpUntil([&] { return rows.size() >= 2; }));
    // SetZero runs between the run's polls: its status appears while IsRunning is still true.
    logic.SetZero();
    ASSERT_TRUE(
        PumpUntil([&] { return logic.StatusText() == PlotPanelTexts().Text(PlotPanelText::kZeroSet); }));
    EXPECT_TRUE(logic.IsRunning());
    // Changing pr to "0" lets the next poll end the run before the test ends.
    vek.SetReply("pr", "0");
    ASSERT_TRUE(PumpUntil([&] { return ended == 1; }));
}

TEST_F(PlotPanelTestRunTest, AFailedWriteWarnsCallsNoProgramAndEnablesTestAgain)
{
    // Row 1's write (value 1 + 1 = 2) fails; the run stops there without calling the program,
    // polling or emitting testRunEnded, yet Test is enabled again.
    vek.SetReply("I131=2.000000", "", 2);
    logic.StartTest();
    ASSERT_TRUE(WaitIdle());
    EXPECT_THAT(SentCommands(vek), ElementsAre("CSD1", "I130=1.000000", "I131=2.000000"));
    EXPECT_EQ(LastWarning(), PlotPanelTexts().Text(PlotPanelText::kWriteFailed));
    EXPECT_TRUE(logic.IsTestEnabled());
    EXPECT_EQ(ended, 0);
}

TEST_F(PlotPanelTestRunTest, RepliesWithoutMarkersOrScalesAreToldAndDrawNothingWrong)
{
    // Each case scripts odd replies; status is the text id the status line must start with at the
    // end.
    const struct
    {
        const char* name;
        const char* csd;
        const char* csp;
        const char* call;
        size_t rows;
        int status; // the status line's text id at the end
    } cases[] = {
        {"no_scale", "&1 X0#1", "X:5 Y:6 Z:7", "OK", 1, PlotPanelText::kNoPathScale},
        {"csp_without_z", "&1 X1000#1 Y1000#2 Z1000#3", "X:5 Y:6", "OK", 0, PlotPanelText::kTestEnded},
        {"program_refused", "&1 X1000#1 Y1000#2 Z1000#3", "X:5 Y:6 Z:7", "[ERR] no program 100", 1,
         PlotPanelText::kProgramRefused},
    };
    // no_scale gives X a scale of 0 and leaves Y and Z out, so counts are drawn as read (x = 5)
    // with a warning; csp_without_z adds no row; program_refused still polls once and adds a row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vek.SetReply("CSD1", c.csd);
        vek.SetReply("csp1", c.csp);
        vek.SetReply("b100", c.call);
        // An empty pr reply ends the run after its first poll, as "0" does.
        vek.SetReply("pr", "");
        // The fixture's counters persist across loop iterations, so each case clears them.
        rows.clear();
        ended = 0;
        logic.StartTest();
        ASSERT_TRUE(PumpUntil([&] { return ended == 1; }));
        EXPECT_EQ(rows.size(), c.rows);
        const QString expected = PlotPanelTexts().Text(c.status);
        // Status texts may carry a %-placeholder, so only the part before the first '%' is
        // compared; QString::left with -1 keeps the whole text when there is none.
        EXPECT_TRUE(logic.StatusText().startsWith(expected.left(expected.indexOf(QLatin1Char('%')))))
            << logic.StatusText().toStdString();
        if (std::string(c.name) == "no_scale") {
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0].x, 5) << "without a scale the path is drawn in counts";
        }
    }
}

TEST_F(PlotPanelTestRunTest, AProgramNumberThatIsNoNumberStartsNothing)
{
    // Each of these texts is refused before anything is sent: Test stays enabled and the status
    // reports failure.
    for (const char* text : {"", "abc", "-1", "40000", "1.5"}) {
        logic.SetProgramNumber(QString::fromLatin1(text));
        logic.StartTest();
        EXPECT_TRUE(logic.IsTestEnabled()) << text;
        EXPECT_TRUE(logic.StatusIsFailure()) << text;
    }
    // After all attempts, events are pumped so a late command would still be caught.
    PumpFor(20);
    EXPECT_TRUE(SentCommands(vek).empty());
}

} // namespace
