// The variable window's logic on the scripted controller library: the list
// fill with one value read per row, the in-place editors' rules, the commit
// checks and what reaches the controller.

#include "variables/VekVarDlgLogic.h"

#include "VariablesTestSupport.h"
#include "support/DecimalCommaLocale.h"
#include "variables/ParamRange.h"
#include "variables/VariableTexts.h"

#include <QFile>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Rows chosen for the edge cases, in the order the list shows them.
constexpr const char* kFixtureSql = R"(
CREATE TABLE I_English (Item TEXT, Mean TEXT, Range TEXT, DefaultValue TEXT, type INTEGER);
CREATE TABLE M_English (Item TEXT, Mean TEXT, type INTEGER);
INSERT INTO I_English VALUES
 ('I02', 'port', 'V[0,65535]', '5000', 1),
 ('I03', 'period', 'V[0,100000]', '1000', 1),
 ('I05', 'slash', '/', '0', 1),
 ('I06', 'junk', 'junk', '0', 1),
 ('I07', 'key log', 'E0-off;1-on', '1', 1),
 ('Ix02', 'mode', 'E0-pid;1-pulse;1-pulse again;6-coe', '0', 2),
 ('Ix08', 'start frequency', 'V[0,60000]', '500', 2),
 ('Ix09', 'max frequency', 'V[500,60000]', '60000', 2),
 ('Ix24', 'speed', 'V[0,100000]', '100', 2),
 ('I70x0', 'encoder', 'E0-none;1-virtual;14-flip;15-both', '0', 2),
 ('I5n84', 'speed of N', 'V[0,100000]', '100', 3),
 ('I5n85', 'b', 'V[0,100000]', '1', 3),
 ('I5n86', 'c', 'V[0,100000]', '1', 3),
 ('I5n87', 'd', 'V[0,100000]', '1', 3),
 ('I5n88', 'e', 'V[0,100000]', '1', 3),
 ('I5n89', 'angle', 'V[0,100]', '0.5', 3);
INSERT INTO M_English VALUES ('Mx02', 'negative limit', 2), ('M1000', 'input 0', 3),
 ('M2000', 'output 0', 4), ('M2001', 'output 1', 4);
)";

// Fixture on the scripted link. Each test gets its own database built from kFixtureSql, with
// English texts and twelve motors, and opens window logics on it through Open.
class VekVarDlgLogicTest : public ScriptedLinkTest
{
protected:
    // The link is opened first, then the context settings are applied, then the database is
    // written. ASSERT_TRUE ends the test here if the database could not be made, so no test runs
    // against a missing fixture.
    void SetUp() override
    {
        OpenLink();
        // The fixture creates only the I_English and M_English tables, so the English texts are
        // switched on before any logic reads it.
        context.Get().SetEnglish(true);
        // Twelve motors: the M-mode selector in ModesOfferTheirCategoriesAndHints expects a count
        // of 12, and MaxFrequencyRuleHoldsForEveryMotor opens motor 12.
        context.Get().SetMotorCount(12);
        ASSERT_TRUE(MakeParamDb(FixturePath(), kFixtureSql));
    }

    // The path lies under the context's own directory, so the database and any copy made from it
    // belong to this test alone.
    std::string FixturePath() const { return context.Path("fixture.db"); }

    // A window logic on the fixture (or another) database, in a category.
    std::unique_ptr<CVekVarDlgLogic> Open(VarCategory category, int number = 1, const char* db = nullptr)
    {
        // A null db selects the fixture. A given path lets the damaged-database and
        // shipped-database tests use other files. The string keeps the path alive while the
        // constructor gets its c_str.
        const std::string path = db != nullptr ? db : FixturePath();
        const int mode = IsIVariableCategory(category) ? CVekVarDlgLogic::kIMode : CVekVarDlgLogic::kMMode;
        auto logic = std::make_unique<CVekVarDlgLogic>(context.Get(), mode, path.c_str());
        // ChangeCategory fills the list, and with the scripted library each row's value read is
        // recorded in vek.Calls in list order.
        logic->ChangeCategory(category);
        // For number 1 no change call is made, so motor 1's list is filled only once. Any other
        // number refills the list for that motor.
        if (number != 1)
            logic->ChangeNumber(number);
        return logic;
    }

    // Collects one column of every row, top to bottom, for comparison with ElementsAre. An empty
    // list gives an empty vector.
    static std::vector<std::string> Column(const CVekVarDlgLogic& logic, int column)
    {
        std::vector<std::string> cells;
        for (int row = 0; row < logic.List().RowCount(); ++row)
            cells.push_back(logic.List().Cell(row, column));
        return cells;
    }

    // Built on the base's link. As a member it exists before SetUp runs, and SetUp opens the link
    // before the context is used.
    CTestAppContext context{link};
};

// Motor 1 expands the fixture's Ix rows to I102, I108, I109 and I124, plus the encoder row I7010
// from I70x0. Only I124 and I102 get scripted replies, and rows without one show an empty value.
// Enumeration rows (E...) show "/" as their range, and V[a,b] shows as [a,b].
TEST_F(VekVarDlgLogicTest, FillReadsEachValueAndShowsRangesAsTheListDoes)
{
    // Replies are keyed by the name read: the read of I124 gets "250".
    vek.SetReply("I124", "250");
    vek.SetReply("I102", "1");
    const auto logic = Open(VarCategory::Motor);
    EXPECT_THAT(logic->List().Headers(), ElementsAre("Item", "Mean", "Value", "Range", "DefaultValue"));
    EXPECT_THAT(Column(*logic, 0), ElementsAre("I102", "I108", "I109", "I124", "I7010"));
    EXPECT_THAT(Column(*logic, 2), ElementsAre("1", "", "", "250", ""));
    EXPECT_THAT(Column(*logic, 3), ElementsAre("/", "[0,60000]", "[500,60000]", "[0,100000]", "/"));
    // Exactly one read per row is sent, in list order, and nothing else reaches the controller
    // during the fill.
    EXPECT_THAT(vek.Calls(), ElementsAre(ReadCall("I102"), ReadCall("I108"), ReadCall("I109"),
                                         ReadCall("I124"), ReadCall("I7010")));
    // Motor rows are editable, so the status shows the edit hint.
    EXPECT_EQ(logic->StatusTextId(), VarText::kEditHint);
}

TEST_F(VekVarDlgLogicTest, ModesOfferTheirCategoriesAndHints)
{
    // The logic is built in M mode directly. Initialise picks the mode's first category, MotorIo,
    // whose selector offers the 12 motors. Its status is 0, with no edit hint, since MotorIo rows
    // open no editor (see MotorIoOpensNoEditor). M lists have three columns, with no range or
    // default.
    CVekVarDlgLogic logic(context.Get(), CVekVarDlgLogic::kMMode, FixturePath().c_str());
    logic.Initialise();
    EXPECT_THAT(logic.Categories(),
                ElementsAre(VarCategory::MotorIo, VarCategory::Inputs, VarCategory::Outputs));
    EXPECT_EQ(logic.Category(), VarCategory::MotorIo);
    EXPECT_TRUE(logic.SelectorShown());
    EXPECT_EQ(logic.SelectorCount(), 12);
    EXPECT_EQ(logic.StatusTextId(), 0);
    EXPECT_THAT(logic.List().Headers(), ElementsAre("Item", "Mean", "Value"));
    // Outputs is editable, so its hint appears, and it has no number selector.
    logic.ChangeCategory(VarCategory::Outputs);
    EXPECT_EQ(logic.StatusTextId(), VarText::kEditHint);
    EXPECT_FALSE(logic.SelectorShown());

    EXPECT_TRUE(logic.SetMode(CVekVarDlgLogic::kIMode));
    EXPECT_FALSE(logic.SetMode(CVekVarDlgLogic::kIMode));
    logic.Initialise();
    EXPECT_EQ(logic.Category(), VarCategory::Motor);
    // Coordinate systems offer 4 numbers. The N in a Mean text is replaced by the chosen number,
    // so I5n84's "speed of N" reads "speed of 1".
    logic.ChangeCategory(VarCategory::CoordSystem);
    EXPECT_EQ(logic.SelectorCount(), 4);
    EXPECT_EQ(logic.SelectorLabelId(), VarText::kCoordSystemNumber);
    EXPECT_EQ(logic.List().Cell(0, 1), "speed of 1");
}

// One row of the commit table: where to click, which editor must open, what Commit gets, the write
// commands expected (without the WriteCall wrapper), the status text and the value cell
// afterwards.
struct EdgeCase
{
    // Becomes the test's name through the naming lambda of INSTANTIATE_TEST_SUITE_P, so it must be
    // unique and a valid identifier.
    const char* name;
    VarCategory category;
    // -1 stands for a click that hits no row, and the final cell check is skipped then.
    int row;
    // Row 0, column 0 of Global opens nothing. Other columns still open the row's editor:
    // NoFocusWritesZero clicks column 1 and RangeWithoutNumbersSkipsTheCheck clicks column 3.
    int column;
    std::optional<std::string> typed; // nullopt: no window had the focus
    EditorKind editor;
    // Empty means nothing may be written at all.
    std::vector<std::string> sent;
    // 0 means no status text.
    int status;
    std::string shown; // the value cell afterwards
};

// gtest prints a failing parameter with PrintTo, and the name alone keeps that output short.
void PrintTo(const EdgeCase& edge, std::ostream* out)
{
    *out << edge.name;
}

class EdgeCaseTest : public VekVarDlgLogicTest, public ::testing::WithParamInterface<EdgeCase>
{
};

TEST_P(EdgeCaseTest, CommitsAsTheRulesSay)
{
    const EdgeCase& edge = GetParam();
    // With 800 as the lower bound, MaxFrequencyBelowTheStartFrequency's 700 is refused and 900 is
    // written.
    vek.SetReply("I108", "800"); // start frequency, the lower bound of I109
    const auto logic = Open(edge.category);
    // The editor kind is decided at click time, and Commit acts on the editor opened here.
    const EditorRequest request = logic->Click(edge.row, edge.column);
    EXPECT_EQ(request.kind, edge.editor);
    // Clears the fill's reads so only the commit's writes are compared.
    vek.Reset();
    // nullopt is a commit with no focused window. It writes zero, just as text that is no number
    // does.
    logic->Commit(edge.typed);
    std::vector<std::string> expected;
    for (const std::string& command : edge.sent)
        expected.push_back(WriteCall(command));
    // Order and count matter: the exact list of writes is compared, not just membership.
    EXPECT_EQ(vek.Calls(), expected);
    EXPECT_EQ(logic->StatusTextId(), edge.status);
    if (edge.row >= 0) {
        EXPECT_EQ(logic->List().Cell(edge.row, 2), edge.shown);
    }
}

// Row indices: Global lists I02, I03, I05, I06, I07. Motor lists I102, I108, I109, I124, I7010.
// CoordSystem row 5 is I5189, whose upper bound is pi although its range says 100. Outputs lists
// M2000, M2001. Writes carry six decimals ("I124=0.000000") and cells show four ("0.0000"), except
// Outputs, which show an integer truncated toward zero: -1.9 is sent as -1.900000 and shown as -1.
// Only a text's leading number counts, so " 1.5e0x" writes 1.5. Overflow is refused even on I05,
// whose slash range skips the range check.
INSTANTIATE_TEST_SUITE_P(
    PartEdges, EdgeCaseTest,
    ::testing::Values(
        EdgeCase{"TopLeftCellOpensNothing",
                 VarCategory::Global,
                 0,
                 0,
                 "7",
                 EditorKind::None,
                 {},
                 VarText::kEditHint,
                 ""},
        EdgeCase{"NoRowHit", VarCategory::Global, -1, 2, "7", EditorKind::None, {}, VarText::kEditHint, ""},
        EdgeCase{"TextThatIsNoNumberWritesZero",
                 VarCategory::Motor,
                 3,
                 2,
                 "abc",
                 EditorKind::EditBox,
                 {"I124=0.000000"},
                 VarText::kSetSuccess,
                 "0.0000"},
        EdgeCase{"NoFocusWritesZero",
                 VarCategory::Motor,
                 3,
                 1,
                 std::nullopt,
                 EditorKind::EditBox,
                 {"I124=0.000000"},
                 VarText::kSetSuccess,
                 "0.0000"},
        EdgeCase{"OutOfRangeIsRefusedUnsent",
                 VarCategory::Motor,
                 3,
                 2,
                 "100001",
                 EditorKind::EditBox,
                 {},
                 VarText::kOutOfRange,
                 ""},
        EdgeCase{"SlashRangeSkipsTheCheck",
                 VarCategory::Global,
                 2,
                 2,
                 "99999",
                 EditorKind::EditBox,
                 {"I05=99999.000000"},
                 VarText::kSetSuccess,
                 "99999.0000"},
        EdgeCase{"RangeWithoutNumbersSkipsTheCheck",
                 VarCategory::Global,
                 3,
                 3,
                 "-5",
                 EditorKind::EditBox,
                 {"I06=-5.000000"},
                 VarText::kSetSuccess,
                 "-5.0000"},
        EdgeCase{"GlobalRowOneValueColumnIs20To1000",
                 VarCategory::Global,
                 1,
                 2,
                 "10",
                 EditorKind::EditBox,
                 {},
                 VarText::kOutOfRange,
                 ""},
        EdgeCase{"GlobalRowOneOtherColumnUsesItsRange",
                 VarCategory::Global,
                 1,
                 1,
                 "10",
                 EditorKind::EditBox,
                 {"I03=10.000000"},
                 VarText::kSetSuccess,
                 "10.0000"},
        EdgeCase{"MaxFrequencyBelowTheStartFrequency",
                 VarCategory::Motor,
                 2,
                 2,
                 "700",
                 EditorKind::EditBox,
                 {},
                 VarText::kOutOfRange,
                 ""},
        EdgeCase{"MaxFrequencyAboveTheStartFrequency",
                 VarCategory::Motor,
                 2,
                 2,
                 "900",
                 EditorKind::EditBox,
                 {"I109=900.000000"},
                 VarText::kSetSuccess,
                 "900.0000"},
        EdgeCase{"MaxFrequencyAbove60000",
                 VarCategory::Motor,
                 2,
                 2,
                 "60001",
                 EditorKind::EditBox,
                 {},
                 VarText::kOutOfRange,
                 ""},
        EdgeCase{"CornerAngleAbovePi",
                 VarCategory::CoordSystem,
                 5,
                 2,
                 "3.2",
                 EditorKind::EditBox,
                 {},
                 VarText::kOutOfRange,
                 ""},
        EdgeCase{"CornerAngleWithinPi",
                 VarCategory::CoordSystem,
                 5,
                 2,
                 "3.1",
                 EditorKind::EditBox,
                 {"I5189=3.100000"},
                 VarText::kSetSuccess,
                 "3.1000"},
        EdgeCase{"DropDownWritesTheEntrysNumber",
                 VarCategory::Motor,
                 0,
                 2,
                 "6-coe",
                 EditorKind::DropDown,
                 {"I102=6.000000"},
                 VarText::kSetSuccess,
                 "6.0000"},
        EdgeCase{"EncoderOptionsByDropDown",
                 VarCategory::Motor,
                 4,
                 0,
                 "15-both",
                 EditorKind::DropDown,
                 {"I7010=15.000000"},
                 VarText::kSetSuccess,
                 "15.0000"},
        EdgeCase{"OutputShowsAnInteger",
                 VarCategory::Outputs,
                 1,
                 2,
                 "1",
                 EditorKind::EditBox,
                 {"M2001=1.000000"},
                 VarText::kSetSuccess,
                 "1"},
        EdgeCase{"OutputTruncatesTowardZero",
                 VarCategory::Outputs,
                 1,
                 2,
                 "-1.9",
                 EditorKind::EditBox,
                 {"M2001=-1.900000"},
                 VarText::kSetSuccess,
                 "-1"},
        // strtod would take these; the controller would be sent "nan".
        EdgeCase{"NanIsRefused",
                 VarCategory::Outputs,
                 1,
                 2,
                 "nan",
                 EditorKind::EditBox,
                 {},
                 VarText::kOutOfRange,
                 ""},
        EdgeCase{"InfinityIsRefused",
                 VarCategory::Outputs,
                 1,
                 2,
                 " -Infinity",
                 EditorKind::EditBox,
                 {},
                 VarText::kOutOfRange,
                 ""},
        EdgeCase{"HexadecimalIsRefused",
                 VarCategory::Outputs,
                 1,
                 2,
                 "0x10",
                 EditorKind::EditBox,
                 {},
                 VarText::kOutOfRange,
                 ""},
        EdgeCase{"OverflowIsRefused",
                 VarCategory::Global,
                 2,
                 2,
                 "1e999",
                 EditorKind::EditBox,
                 {},
                 VarText::kOutOfRange,
                 ""},
        EdgeCase{"LeadingNumberOfTheTextIsWritten",
                 VarCategory::Outputs,
                 1,
                 2,
                 " 1.5e0x",
                 EditorKind::EditBox,
                 {"M2001=1.500000"},
                 VarText::kSetSuccess,
                 "1"},
        EdgeCase{"InputsOpenNoEditor", VarCategory::Inputs, 0, 2, "1", EditorKind::None, {}, 0, ""},
        EdgeCase{"MotorIoOpensNoEditor", VarCategory::MotorIo, 0, 2, "1", EditorKind::None, {}, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The first commit, -1 on I124 with range [0,100000], is refused and leaves the edit box open for
// a correction.
TEST_F(VekVarDlgLogicTest, RefusedValueKeepsTheEditorOpenAndAFailedWriteSaysSo)
{
    const auto logic = Open(VarCategory::Motor);
    logic->Click(3, 2);
    EXPECT_EQ(logic->Commit("-1"), CommitOutcome::OutOfRange);
    EXPECT_TRUE(logic->EditorShown());
    EXPECT_EQ(logic->Editor(), EditorKind::EditBox);

    // Replies can be scripted per write command as well as per read name. The third argument makes
    // that call fail, so the status says the set failed, the editor closes and the cell keeps its
    // empty fill value.
    vek.SetReply("I124=5.000000", "", VEK_E_IO);
    EXPECT_EQ(logic->Commit("5"), CommitOutcome::Failed);
    EXPECT_EQ(logic->StatusTextId(), VarText::kSetFailed);
    EXPECT_FALSE(logic->EditorShown());
    EXPECT_EQ(logic->List().Cell(3, 2), "");
}

// Once the editor is hidden its row may name another variable (row 3 of
// "Global Settings" is I06, whose range has no numbers): Enter must not write
// the old text there, nor write a value a second time.
TEST_F(VekVarDlgLogicTest, CommitsOnlyWhileTheEditorIsShown)
{
    // Each action hides the editor in its own way. Afterwards Commit must return Nothing and send
    // nothing, even though 10000 is within I124's range.
    const std::vector<std::pair<const char*, std::function<void(CVekVarDlgLogic&)>>> hidings = {
        {"another category", [](CVekVarDlgLogic& logic) { logic.ChangeCategory(VarCategory::Global); }},
        {"another motor", [](CVekVarDlgLogic& logic) { logic.ChangeNumber(2); }},
        {"refresh", [](CVekVarDlgLogic& logic) { logic.Refresh(); }},
        {"scrolling", [](CVekVarDlgLogic& logic) { logic.HideEditors(); }},
        {"shown again", [](CVekVarDlgLogic& logic) { logic.Initialise(); }},
    };
    // A fresh logic each pass keeps one hiding from affecting the next, and SCOPED_TRACE names the
    // action that failed.
    for (const auto& [what, hide] : hidings) {
        SCOPED_TRACE(what);
        const auto logic = Open(VarCategory::Motor);
        ASSERT_EQ(logic->Click(3, 2).kind, EditorKind::EditBox);
        hide(*logic);
        vek.Reset();
        EXPECT_EQ(logic->Commit("10000"), CommitOutcome::Nothing);
        EXPECT_THAT(vek.Calls(), IsEmpty());
        EXPECT_FALSE(logic->EditorShown());
    }

    // After a Written commit and after a Failed one the editor is gone, so a repeated Enter
    // returns Nothing. The final call list shows each value was sent exactly once.
    const auto logic = Open(VarCategory::Motor);
    logic->Click(3, 2);
    vek.Reset();
    EXPECT_EQ(logic->Commit("42"), CommitOutcome::Written);
    EXPECT_FALSE(logic->EditorShown());
    EXPECT_EQ(logic->Commit("42"), CommitOutcome::Nothing) << "a second Enter";
    // Row 0 (I102) opens a drop-down. "1-on" writes its leading number 1, and the scripted I/O
    // error makes this commit Failed.
    vek.SetReply("I102=1.000000", "", VEK_E_IO);
    logic->Click(0, 2);
    EXPECT_EQ(logic->Commit("1-on"), CommitOutcome::Failed);
    EXPECT_EQ(logic->Commit("1-on"), CommitOutcome::Nothing) << "after a failed write";
    EXPECT_THAT(vek.Calls(), ElementsAre(WriteCall("I124=42.000000"), WriteCall("I102=1.000000")));
}

// The toolkit takes LC_NUMERIC from the environment: a decimal comma there
// must change neither what is read nor what is written.
TEST_F(VekVarDlgLogicTest, NumbersKeepTheDecimalPointUnderADecimalCommaLocale)
{
    // The object switches LC_NUMERIC to a decimal-comma locale while it lives. The test is skipped
    // where no such locale exists.
    const CDecimalCommaLocale locale;
    if (!locale.Active())
        GTEST_SKIP() << "no locale with a decimal comma could be made";
    // The CoordSystem fill reads I5184 first, and its reply is written with a point.
    vek.SetReply("I5184", "2.5");
    const auto coord = Open(VarCategory::CoordSystem);
    coord->Click(5, 2);
    // Row 5's upper bound is 3.141592, so 3.1415 + 1 = 4.1415 is clamped to 3.141592 and shown
    // with four decimals as 3.1416. The text 1.25 is also parsed with its point: 1.25 - 1 = 0.25.
    EXPECT_EQ(coord->SpinStep("3.1415", 1), "3.1416") << "upper bound 3.141592, not 3";
    EXPECT_EQ(coord->SpinStep("1.25", -1), "0.2500");
    vek.Reset();
    EXPECT_EQ(coord->Commit("3.2"), CommitOutcome::OutOfRange) << "3.2 is above pi, not 3";
    EXPECT_EQ(coord->Commit("3.1"), CommitOutcome::Written);
    EXPECT_EQ(coord->List().Cell(5, 2), "3.1000");

    // A second window in another category behaves the same way, and the write commands keep the
    // point under the comma locale.
    const auto motor = Open(VarCategory::Motor);
    motor->Click(3, 2);
    EXPECT_EQ(motor->Commit("250"), CommitOutcome::Written);
    EXPECT_EQ(motor->List().Cell(3, 2), "250.0000");
    EXPECT_THAT(vek.Calls(), Contains(WriteCall("I5189=3.100000")));
    EXPECT_THAT(vek.Calls(), Contains(WriteCall("I124=250.000000")));

    // ParseRange reads both bounds with the point whatever the locale says.
    const auto [lower, upper] = ParseRange("[0.5,3.141592]");
    EXPECT_DOUBLE_EQ(lower, 0.5);
    EXPECT_DOUBLE_EQ(upper, 3.141592);
}

// The maximum frequency Ix09 lies from the larger of 500 and the start
// frequency Ix08 up to 60000, for two-digit motor numbers too.
TEST_F(VekVarDlgLogicTest, MaxFrequencyRuleHoldsForEveryMotor)
{
    // Row names are "I" + motor + "09", so the two-digit motors give I1009 and I1209. Row 2 is
    // checked to carry that name before editing.
    for (const int motor : {1, 10, 12}) {
        const std::string prefix = "I" + std::to_string(motor);
        SCOPED_TRACE(prefix + "09");
        vek.SetReply(prefix + "08", "800");
        const auto logic = Open(VarCategory::Motor, motor);
        ASSERT_EQ(logic->List().Cell(2, 0), prefix + "09");
        ASSERT_EQ(logic->Click(2, 2).kind, EditorKind::EditBox);
        // 100 + 1 is clamped up to the lower bound max(500, 800) = 800. 60000 + 1 is clamped down
        // to 60000.
        EXPECT_EQ(logic->SpinStep("100", 1), "800.0000");
        EXPECT_EQ(logic->SpinStep("60000", 1), "60000.0000");
        vek.Reset();
        // Refused values send nothing, so only the 900 write appears.
        EXPECT_EQ(logic->Commit("700"), CommitOutcome::OutOfRange);
        EXPECT_EQ(logic->Commit("60001"), CommitOutcome::OutOfRange);
        EXPECT_EQ(logic->Commit("900"), CommitOutcome::Written);
        EXPECT_THAT(vek.Calls(), ElementsAre(WriteCall(prefix + "09=900.000000")));
    }
}

// Value 1 matches both "1-pulse" (index 1) and "1-pulse again" (index 2). The later one wins, so 2
// is selected. Value 9 matches no entry, which gives index 0.
TEST_F(VekVarDlgLogicTest, DropDownSelectsTheLastEntryWithTheValuesNumberOrTheFirst)
{
    vek.SetReply("I102", "1");
    auto logic = Open(VarCategory::Motor);
    EditorRequest request = logic->Click(0, 2);
    EXPECT_THAT(request.entries, ElementsAre("0-pid", "1-pulse", "1-pulse again", "6-coe"));
    EXPECT_EQ(request.selected, 2);

    vek.SetReply("I102", "9");
    // A new logic makes the fill read 9. A click on column 4, the default column, still opens the
    // row's drop-down.
    logic = Open(VarCategory::Motor);
    EXPECT_EQ(logic->Click(0, 4).selected, 0);
    EXPECT_EQ(logic->Editor(), EditorKind::DropDown);
}

// One spin: the row whose value editor is opened, the text in it, the step and the text expected
// back.
struct SpinCase
{
    const char* name;
    VarCategory category;
    int row;
    std::string text;
    int step;
    std::string result;
};

void PrintTo(const SpinCase& spin, std::ostream* out)
{
    *out << spin.name;
}

class SpinTest : public VekVarDlgLogicTest, public ::testing::WithParamInterface<SpinCase>
{
};

// The same I108 reply as EdgeCaseTest gives the max-frequency row 800 as its lower bound. The
// click opens the editor whose range SpinStep uses.
TEST_P(SpinTest, StepsAndClamps)
{
    vek.SetReply("I108", "800");
    const auto logic = Open(GetParam().category);
    logic->Click(GetParam().row, 2);
    EXPECT_EQ(logic->SpinStep(GetParam().text, GetParam().step), GetParam().result);
}

// Worked cases: I124 at 100000 + 1 stays 100000. On the slash range of I05, 7 + 1 gives 0. "nan"
// is taken as 0, so + 1 gives 1. Outputs step as integers within 0 to 2.
INSTANTIATE_TEST_SUITE_P(
    Steps, SpinTest,
    ::testing::Values(SpinCase{"Up", VarCategory::Motor, 3, "5", 1, "6.0000"},
                      SpinCase{"DownAtTheLowerBound", VarCategory::Motor, 3, "0", -1, "0.0000"},
                      SpinCase{"AboveTheUpperBound", VarCategory::Motor, 3, "100000", 1, "100000.0000"},
                      SpinCase{"SlashRangeClampsToZero", VarCategory::Global, 2, "7", 1, "0.0000"},
                      SpinCase{"MaxFrequencyStartsAtTheStartFrequency", VarCategory::Motor, 2, "100", 1,
                               "800.0000"},
                      SpinCase{"CornerAngleStopsAtPi", VarCategory::CoordSystem, 5, "3.1415", 1, "3.1416"},
                      SpinCase{"NanStepsFromZero", VarCategory::Motor, 3, "nan", 1, "1.0000"},
                      SpinCase{"OutputStepsWithinZeroToTwo", VarCategory::Outputs, 0, "2", 1, "2"},
                      SpinCase{"OutputStepsDown", VarCategory::Outputs, 0, "1", -1, "0"}),
    [](const auto& info) { return std::string(info.param.name); });

// ReadCommand maps a list name to the name read. I70100 becomes I7100, I70120 becomes I7120, and
// lowercase i10001 becomes I7001. I10000, M names and a bare "I" stay as given.
TEST_F(VekVarDlgLogicTest, ReadCommandFoldsNamesAbove10000)
{
    EXPECT_EQ(CDBListData::ReadCommand("I70100"), "I7100");
    EXPECT_EQ(CDBListData::ReadCommand("I70120"), "I7120");
    EXPECT_EQ(CDBListData::ReadCommand("i10001"), "I7001");
    EXPECT_EQ(CDBListData::ReadCommand("I10000"), "I10000");
    EXPECT_EQ(CDBListData::ReadCommand("M20001"), "M20001");
    EXPECT_EQ(CDBListData::ReadCommand("I"), "I");
}

// The shipped database's motor list, where the encoder options row needs
// its corrections.
class EncoderRowTest : public VekVarDlgLogicTest
{
protected:
    // The list for the motor, with the calls of its fill alone recorded.
    std::unique_ptr<CVekVarDlgLogic> Motor(int number, const char* read = "", const char* reply = "")
    {
        // Always opened on motor 1 of the shipped database first. The calls are cleared, the reply
        // is set, and only then is the requested number filled, so Calls holds that fill's reads
        // alone.
        auto logic = Open(VarCategory::Motor, 1, VERUDA_PARAM_DB);
        vek.Reset();
        vek.SetReply(read, reply);
        logic->ChangeNumber(number);
        return logic;
    }
};

TEST_F(EncoderRowTest, Motor12ShowsI7120AndReadsIt)
{
    // Motor 12's encoder row is named I7120, is read under that name and shows the reply 14.
    // MotorKey maps I7120 to 7020, and value 14 selects drop-down index 2.
    const auto logic = Motor(12, "I7120", "14");
    const int last = logic->List().RowCount() - 1;
    EXPECT_EQ(logic->List().Cell(last, 0), "I7120");
    EXPECT_EQ(logic->List().Cell(last, 2), "14");
    EXPECT_THAT(vek.Calls(), Contains(ReadCall("I7120")));
    EXPECT_EQ(CVekVarDlgLogic::MotorKey("I7120"), 7020);
    EXPECT_EQ(logic->Click(last, 2).selected, 2);
}

TEST_F(EncoderRowTest, Motors7To9PutTheirEncoderRowLast)
{
    // For motors 7 to 9 the encoder row I70n0 comes last, right after In69. The list still starts
    // at In00, and the encoder row carries the text "Encoder options". Motor 3's last row is
    // I7030.
    for (int motor : {7, 8, 9}) {
        const auto logic = Motor(motor);
        const int last = logic->List().RowCount() - 1;
        const std::string name = "I70" + std::to_string(motor) + "0";
        EXPECT_EQ(logic->List().Cell(last, 0), name);
        EXPECT_EQ(logic->List().Cell(last - 1, 0), "I" + std::to_string(motor) + "69");
        EXPECT_EQ(logic->List().Cell(0, 0), "I" + std::to_string(motor) + "00");
        EXPECT_EQ(logic->List().Cell(last, 1), "Encoder options");
    }
    const auto motor3 = Motor(3);
    EXPECT_EQ(motor3->List().Cell(motor3->List().RowCount() - 1, 0), "I7030");
}

TEST_F(VekVarDlgLogicTest, MissingOrDamagedDatabaseLeavesTheListAsItWas)
{
    // Works on a copy so the fixture file stays intact.
    const std::string copy = context.Path("copy.db");
    ASSERT_TRUE(QFile::copy(QString::fromStdString(FixturePath()), QString::fromStdString(copy)));
    const auto logic = Open(VarCategory::Motor, 1, copy.c_str());
    const std::vector<std::string> before = Column(*logic, 0);
    ASSERT_EQ(before.size(), 5u);

    // Overwrites the copy with 2048 bytes that do not form a SQLite database. Refresh must keep
    // the five rows already shown.
    std::ofstream(copy, std::ios::binary | std::ios::trunc) << std::string(2048, '\x5a');
    logic->Refresh();
    EXPECT_EQ(Column(*logic, 0), before);
    // Motor 1's list stays, and its encoder row keeps its name (not I7120).
    logic->ChangeNumber(12);
    EXPECT_EQ(Column(*logic, 0), before);
    // The damaged file supplies no entries, so row 0 (I102) opens no editor.
    EXPECT_EQ(logic->Click(0, 2).kind, EditorKind::None) << "no enumeration to show";

    // With the file gone, changing number and category must keep the old list, and these open
    // attempts must not create a new file at that path.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(copy)));
    logic->ChangeNumber(2);
    logic->ChangeCategory(VarCategory::Global);
    EXPECT_EQ(Column(*logic, 0), before);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(copy)));
}

TEST_F(VekVarDlgLogicTest, OfflineValuesAreEmptyAndWritesSucceed)
{
    // Offline before Open: the fill reads nothing and every value is blank. A commit still reports
    // Written with the success text while nothing reaches the library.
    link.SetOffline();
    vek.SetReply("I124", "250");
    const auto logic = Open(VarCategory::Motor);
    EXPECT_THAT(Column(*logic, 2), ElementsAre("", "", "", "", ""));
    logic->Click(3, 2);
    EXPECT_EQ(logic->Commit("42"), CommitOutcome::Written);
    EXPECT_EQ(logic->StatusTextId(), VarText::kSetSuccess);
    EXPECT_THAT(vek.Calls(), IsEmpty());
}

// The readout state of each row's value, top to bottom.
std::vector<ReadoutState> ValueStates(const CVekVarDlgLogic& logic)
{
    std::vector<ReadoutState> states;
    for (int row = 0; row < logic.List().RowCount(); ++row)
        states.push_back(logic.List().ValueStamp(row).state);
    return states;
}

// Motor 1's rows: I102, I108, I109, I124, I7010.
TEST_F(VekVarDlgLogicTest, ReadsWithoutAReplyShowTheLastValueStaleAndWrittenValuesLive)
{
    // At the first fill I109 times out, so it is stale with no lastGoodReply. Rows without a
    // scripted reply (I108, I7010) count as live.
    constexpr auto live = ReadoutState::Live;
    constexpr auto stale = ReadoutState::Stale;
    vek.SetReply("I102", "1");
    vek.SetReply("I124", "250");
    vek.SetReply("I109", "", VEK_E_TIMEOUT);
    const auto firstFill = ReadoutStamp::Clock::now();
    const auto logic = Open(VarCategory::Motor);
    EXPECT_THAT(Column(*logic, 2), ElementsAre("1", "", "", "250", ""));
    EXPECT_THAT(ValueStates(*logic), ElementsAre(live, live, stale, live, live));
    EXPECT_FALSE(logic->List().ValueStamp(2).lastGoodReply) << "I109 never answered";

    // Taken before the failing refresh. I124's held timestamp must lie between the first fill and
    // this moment, so it marks its last answered read.
    const auto lost = ReadoutStamp::Clock::now();
    // On refresh, I102's timeout and I124's I/O error keep their old texts "1" and "250" and mark
    // those rows stale. I109 now answers 60000 and turns live.
    vek.SetReply("I102", "0", VEK_E_TIMEOUT);
    vek.SetReply("I124", "", VEK_E_IO);
    vek.SetReply("I109", "60000");
    logic->Refresh();
    EXPECT_THAT(Column(*logic, 2), ElementsAre("1", "", "60000", "250", "")) << "held, not blank";
    EXPECT_THAT(ValueStates(*logic), ElementsAre(stale, live, live, stale, live));
    const auto held = logic->List().ValueStamp(3).lastGoodReply;
    ASSERT_TRUE(held.has_value());
    EXPECT_GE(*held, firstFill);
    EXPECT_LE(*held, lost);

    // Held across lists: motor 2's list, then motor 1's again.
    logic->ChangeNumber(2);
    EXPECT_THAT(ValueStates(*logic), ::testing::Each(live));
    logic->ChangeNumber(1);
    EXPECT_EQ(logic->List().Cell(3, 2), "250");
    EXPECT_EQ(logic->List().ValueStamp(3).lastGoodReply, held);

    // What the controller took is its value from then on.
    logic->Click(3, 2);
    const auto written = ReadoutStamp::Clock::now();
    ASSERT_EQ(logic->Commit("300"), CommitOutcome::Written);
    EXPECT_EQ(logic->List().Cell(3, 2), "300.0000");
    EXPECT_EQ(logic->List().ValueStamp(3).state, live);
    logic->Refresh();
    EXPECT_EQ(logic->List().Cell(3, 2), "300.0000");
    EXPECT_EQ(logic->List().ValueStamp(3).state, stale);
    EXPECT_GE(*logic->List().ValueStamp(3).lastGoodReply, written);

    // Offline reads as it always did (blank), marked offline.
    link.SetOffline();
    logic->Refresh();
    EXPECT_THAT(Column(*logic, 2), ElementsAre("", "", "", "", ""));
    EXPECT_THAT(ValueStates(*logic), ::testing::Each(ReadoutState::Offline));
    logic->Click(3, 2);
    ASSERT_EQ(logic->Commit("42"), CommitOutcome::Written);
    EXPECT_EQ(logic->List().ValueStamp(3).state, ReadoutState::Offline);
}

} // namespace

namespace {

// One link state, and the mark that a value read live before the change must show after it.
struct LinkStateCase
{
    const char* name;
    ELinkState state;
    ReadoutState shown; // what a value read live before the change shows
};

class LinkStateTest : public VekVarDlgLogicTest, public ::testing::WithParamInterface<LinkStateCase>
{
};

// Motor 1's rows: I102, I108, I109, I124, I7010; I109 gets no reply.
TEST_P(LinkStateTest, ValuesOnShowFollowTheLinkUntilReadAgain)
{
    // I124 answered at fill, so it has a timestamp to compare. I109 never did.
    vek.SetReply("I124", "250");
    vek.SetReply("I109", "", VEK_E_TIMEOUT);
    const auto logic = Open(VarCategory::Motor);
    const auto readAt = logic->List().ValueStamp(3).lastGoodReply;
    ASSERT_TRUE(readAt.has_value());

    // FollowLinkState changes the marks without reading. Rows read live take the case's mark,
    // while I109 stays stale under every state, even Connected.
    logic->FollowLinkState(GetParam().state);
    const ReadoutState shown = GetParam().shown;
    EXPECT_THAT(ValueStates(*logic), ElementsAre(shown, shown, ReadoutState::Stale, shown, shown));
    EXPECT_EQ(logic->List().Cell(3, 2), "250") << "the value itself is kept";
    EXPECT_EQ(logic->List().ValueStamp(3).lastGoodReply, readAt) << "held since its own last reply";
    EXPECT_FALSE(logic->List().ValueStamp(2).lastGoodReply) << "I109 never answered";

    // Replies are back and the window reads again: live.
    vek.SetReply("I109", "60000");
    // Connected alone reads nothing again. The Refresh, with I109 now answering, is what makes
    // every row live.
    logic->FollowLinkState(ELinkState::Connected);
    logic->Refresh();
    EXPECT_THAT(ValueStates(*logic), ::testing::Each(ReadoutState::Live));
}

// Connected keeps Live, NotAnswering and Reconnecting mark Stale, and Offline marks Offline.
INSTANTIATE_TEST_SUITE_P(
    States, LinkStateTest,
    ::testing::Values(LinkStateCase{"Connected", ELinkState::Connected, ReadoutState::Live},
                      LinkStateCase{"NotAnswering", ELinkState::NotAnswering, ReadoutState::Stale},
                      LinkStateCase{"Reconnecting", ELinkState::Reconnecting, ReadoutState::Stale},
                      LinkStateCase{"Offline", ELinkState::Offline, ReadoutState::Offline}),
    [](const ::testing::TestParamInfo<LinkStateCase>& info) { return std::string(info.param.name); });

} // namespace
