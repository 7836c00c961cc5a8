// The correction parameter window's logic on the scripted controller: load,
// step, apply, save and reset of one table, and the file of all tables.

#include "galvo/GalvoCorrectDialogLogic.h"
#include "tests/galvo/GalvoTestSupport.h"

#include <QFile>
#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The command Apply must send for Table3Texts. Its keys run BSX, BSY, LF, while the controls hold
// LF first, so the logic reorders the values when it builds the command.
const char kTable3[] =
    "SGCP 3 BSX110 BSY110 LF163 KNX1 KPX1 KNY1 KPY1 DNX0 DPX0 DNY0 DPY0 TNX0 TPX0 TNY0 TPY0 SWT0 "
    "RVX1 RVY0";

// Each test gets a fresh fixture. The scripted controller (vek), the link, the log and the context
// come from GalvoScriptedTest, and a new logic is built on that context.
class GalvoCorrectTest : public GalvoScriptedTest
{
protected:
    // The controls as the window holds them for the set of table 3 above.
    static CGalvoCorrectDialogLogic::Texts Table3Texts()
    {
        CGalvoCorrectDialogLogic::Texts texts;
        texts.table = "3";
        // The control order is LF, BSX, BSY, then KNX, KPX, KNY, KPY, DNX, DPX, DNY, DPY, TNX,
        // TPX, TNY, TPY. The tests index it that way: 3 is KNX, 7 is DNX, 11 is TNX and 14 is TPY.
        texts.numbers = {"163", "110", "110", "1", "1", "1", "1", "0", "0", "0", "0", "0", "0", "0", "0"};
        // Only RVX is set, which matches SWT0 and RVY0 in kTable3.
        texts.rvx = true;
        return texts;
    }

    CGalvoCorrectDialogLogic logic{context.Get()};
};

TEST_F(GalvoCorrectTest, LoadShowsTheSetTheControllerReports)
{
    // A fresh logic starts on table 1, so Load asks "SGCP 1". The values follow the "CT2D1 Paras:"
    // prefix of the reply.
    vek.SetReply("SGCP 1",
                 "CT2D1 Paras:BSX120 BSY80 LF163 KNX0.9 KPX1 KNY1 KPY1 DNX0 DPX0 DNY0 DPY0 TNX0 TPX0 TNY0 "
                 "TPY0.05 SWT1 RVX0 RVY1");
    EXPECT_TRUE(logic.Load());
    const CGalvoCorrectDialogLogic::Values& values = logic.Current();
    EXPECT_EQ(values.numbers[0], 163); // LF first
    EXPECT_EQ(values.numbers[1], 120);
    EXPECT_EQ(values.numbers[3], 0.9);
    EXPECT_EQ(values.numbers[14], 0.05);
    EXPECT_TRUE(values.swt);
    EXPECT_FALSE(values.rvx);
    EXPECT_TRUE(values.rvy);
    // The command text is rebuilt from the values just read, in the SGCP form with the fixed key
    // order. It does not echo the reply.
    EXPECT_EQ(logic.CommandText(),
              "SGCP 1 BSX120 BSY80 LF163 KNX0.9 KPX1 KNY1 KPY1 DNX0 DPX0 DNY0 DPY0 TNX0 TPX0 "
              "TNY0 TPY0.05 SWT1 RVX0 RVY1");
    EXPECT_THAT(Traffic(vek), ElementsAre("SGCP 1"));
    ASSERT_EQ(log.lines.size(), 1u);
    // The log line names the prefix and then only the keys received, in key order.
    EXPECT_TRUE(
        log.lines[0].text.startsWith("Galvanometer correction: GalvoCorrectParas Received:CT2D1 BSX120"));
    EXPECT_EQ(log.lines[0].colour, IOutputLog::kInformation);
}

TEST_F(GalvoCorrectTest, AReplyOutOfRangeIsRefusedAndTheValuesStay)
{
    vek.SetReply("SGCP 1", "CT2D1 Paras:LF163");
    // The first load sets LF to 163, so the refusal below can be told from an untouched default.
    ASSERT_TRUE(logic.Load());
    // LF3 lies below 5, so the whole reply is refused. BSX50 is not taken either, and LF stays
    // 163.
    vek.SetReply("SGCP 1", "CT2D1 Paras:BSX50 LF3");
    EXPECT_FALSE(logic.Load());
    EXPECT_EQ(logic.Current().numbers[0], 163);
    EXPECT_EQ(logic.CommandText(), "[WARNING]Get correct paras from vek card failed!");
    EXPECT_EQ(log.lines.back().text,
              "Galvanometer correction refused: LF(3) is out of bound! Range:[5,5000]\r\n");
    EXPECT_EQ(log.lines.back().colour, IOutputLog::kFailure);
}

TEST_F(GalvoCorrectTest, OfflineLoadSendsNothingAndWarns)
{
    // With the link offline, Load neither sends nor changes the values.
    link.SetOffline();
    EXPECT_FALSE(logic.Load());
    EXPECT_THAT(Traffic(vek), IsEmpty());
    EXPECT_EQ(logic.CommandText(), "[WARNING]Get correct paras from vek card failed!");
    EXPECT_EQ(logic.Current(), CGalvoCorrectDialogLogic::Values{}) << "all zero as at construction";
}

// A step from table `from` by `delta` must end on table `to` and load it.
struct StepCase
{
    int from;
    int delta;
    int to;
};

class CorrectStep : public GalvoCorrectTest, public testing::WithParamInterface<StepCase>
{
};

// Reaching the starting table loads every table on the way. vek.Reset then clears that traffic, so
// only the checked step's single SGCP query remains.
TEST_P(CorrectStep, WrapsWithinTheEightTablesAndLoads)
{
    // Reach the starting table by steps from 1.
    for (int table = 1; table != GetParam().from; ++table)
        logic.Step(1);
    vek.Reset();
    logic.Step(GetParam().delta);
    EXPECT_EQ(logic.Current().table, GetParam().to);
    EXPECT_THAT(Traffic(vek), ElementsAre("SGCP " + std::to_string(GetParam().to)));
}

// 8+1 wraps to 1 and 1−1 wraps to 8; 4±1 shows the plain cases.
const StepCase kStepCases[] = {{8, 1, 1}, {1, -1, 8}, {4, 1, 5}, {4, -1, 3}};
INSTANTIATE_TEST_SUITE_P(Steps, CorrectStep, testing::ValuesIn(kStepCases));

TEST_F(GalvoCorrectTest, ApplySendsTheSetAsTheControlsHoldIt)
{
    EXPECT_TRUE(logic.Apply(Table3Texts()));
    EXPECT_THAT(Traffic(vek), ElementsAre(kTable3));
    EXPECT_EQ(logic.CommandText(), kTable3);
    // A valid apply shows no prompt.
    EXPECT_EQ(context.prompter.CallCount(), 0u);
}

struct ApplyCase
{
    const char* name;
    std::size_t index;
    const char* text;
    bool sent;
    // Empty and unchecked when the apply is refused.
    const char* command; // when sent
};

// Names each parameter case in gtest output by its `name`.
void PrintTo(const ApplyCase& c, std::ostream* out)
{
    *out << c.name;
}

class CorrectApplyRange : public GalvoCorrectTest, public testing::WithParamInterface<ApplyCase>
{
};

TEST_P(CorrectApplyRange, ChecksScaleDistortionAndGradientOnly)
{
    CGalvoCorrectDialogLogic::Texts texts = Table3Texts();
    // One control is changed from the valid table 3 set, so any refusal comes from that control
    // alone.
    texts.numbers[GetParam().index] = GetParam().text;
    EXPECT_EQ(logic.Apply(texts), GetParam().sent);
    if (GetParam().sent) {
        EXPECT_THAT(Traffic(vek), ElementsAre(GetParam().command));
    } else {
        EXPECT_THAT(Traffic(vek), IsEmpty());
        EXPECT_THAT(Messages(), ElementsAre("Paras out of range, apply paras failed!"));
        EXPECT_EQ(context.prompter.LastCall()->icon, PromptIcon::Information);
    }
}

// KNX 1.6 and TPY 0.11 lie above their bounds; KPY 0.49 and DNX −5.01 lie below theirs. "1.6abc"
// reads as 1.6 and is refused. BSX at index 1 is not checked on apply. TNX −0.1 sits on its bound
// and is sent. "x" at DPX reads 0, so the command is unchanged.
const ApplyCase kApplyCases[] = {
    {"KNX 1.6", 3, "1.6", false, ""},
    {"KPY 0.49", 6, "0.49", false, ""},
    {"DNX -5.01", 7, "-5.01", false, ""},
    {"TPY 0.11", 14, "0.11", false, ""},
    {"text reads as its leading number", 3, "1.6abc", false, ""},
    {"BSX 20000 is sent unchanged", 1, "20000", true,
     "SGCP 3 BSX20000 BSY110 LF163 KNX1 KPX1 KNY1 KPY1 DNX0 DPX0 DNY0 DPY0 TNX0 TPX0 TNY0 TPY0 SWT0 RVX1 "
     "RVY0"},
    {"bounds included", 11, "-0.1", true,
     "SGCP 3 BSX110 BSY110 LF163 KNX1 KPX1 KNY1 KPY1 DNX0 DPX0 DNY0 DPY0 TNX-0.1 TPX0 TNY0 TPY0 SWT0 RVX1 "
     "RVY0"},
    {"text without a number reads 0", 8, "x", true,
     "SGCP 3 BSX110 BSY110 LF163 KNX1 KPX1 KNY1 KPY1 DNX0 DPX0 DNY0 DPY0 TNX0 TPX0 TNY0 TPY0 SWT0 RVX1 RVY0"},
};
INSTANTIATE_TEST_SUITE_P(Ranges, CorrectApplyRange, testing::ValuesIn(kApplyCases));

TEST_F(GalvoCorrectTest, SaveAppliesThenStoresInFlash)
{
    EXPECT_TRUE(logic.Save(Table3Texts()));
    // Save sends the SGCP command first, and only then "save".
    EXPECT_THAT(Traffic(vek), ElementsAre(kTable3, "save"));
}

TEST_F(GalvoCorrectTest, SaveAfterARefusedApplySendsNoSave)
{
    CGalvoCorrectDialogLogic::Texts texts = Table3Texts();
    texts.numbers[3] = "1.6";
    // The refused apply stops Save before anything is sent, including "save".
    EXPECT_FALSE(logic.Save(texts));
    EXPECT_THAT(Traffic(vek), IsEmpty());
    // Code 1 makes the controller fail the command itself. Save returns false, and no "save"
    // follows the SGCP line.
    vek.SetReply(kTable3, "", 1);
    EXPECT_FALSE(logic.Save(Table3Texts()));
    EXPECT_THAT(Traffic(vek), ElementsAre(kTable3));
    EXPECT_EQ(context.prompter.LastCall()->text, "Apply paras failed!");
}

TEST_F(GalvoCorrectTest, AFailedFlashSaveWarns)
{
    // Here the SGCP command succeeds and only "save" fails, so the prompt is a warning rather than
    // information.
    vek.SetReply("save", "", 1);
    EXPECT_FALSE(logic.Save(Table3Texts()));
    EXPECT_EQ(context.prompter.LastCall()->text, "Save the usual set parameter value failure!");
    EXPECT_EQ(context.prompter.LastCall()->icon, PromptIcon::Warning);
}

TEST_F(GalvoCorrectTest, ResetShowsTheDefaultsOfTheTableAndSendsNothing)
{
    logic.Step(1);
    logic.Step(1);
    vek.Reset();
    // After two steps the table is 3. Reset shows that table's defaults (LF 50, BSY 50, KNX 1, DNX
    // 0, all flags off) without a query.
    logic.Reset();
    const CGalvoCorrectDialogLogic::Values& values = logic.Current();
    EXPECT_EQ(values.table, 3);
    EXPECT_EQ(values.numbers[0], 50.0);
    EXPECT_EQ(values.numbers[2], 50.0);
    EXPECT_EQ(values.numbers[3], 1.0);
    EXPECT_EQ(values.numbers[7], 0.0);
    EXPECT_FALSE(values.swt || values.rvx || values.rvy);
    EXPECT_THAT(Traffic(vek), IsEmpty());
}

TEST_F(GalvoCorrectTest, AFileThatCannotBeReadLoadsNothingWithAMessage)
{
    const QString missing = QString::fromStdString(context.Path("missing.txt"));
    EXPECT_FALSE(logic.LoadFromFile(missing));
    EXPECT_EQ(context.prompter.LastCall()->text, missing + " could not be opened: nothing was loaded.");

    const QString broken = QString::fromStdString(context.Path("broken.txt"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("SGCP 1 LF50\nSGCP 2 KNX1.6\n");
    file.close();
    EXPECT_FALSE(logic.LoadFromFile(broken));
    // The file is checked as a whole before anything is sent.
    EXPECT_THAT(Traffic(vek), IsEmpty()) << "not even the good first line";
    EXPECT_EQ(context.prompter.LastCall()->text,
              broken + ", line 2: a value lies outside its range. Nothing was loaded.");
    EXPECT_EQ(log.lines.back().colour, IOutputLog::kFailure);
}

TEST_F(GalvoCorrectTest, SavingTheFileNeedsEveryTableFromTheController)
{
    for (int table = 1; table <= 8; ++table)
        vek.SetReply("SGCP " + std::to_string(table), "CT2D" + std::to_string(table) + " Paras:LF60");
    // Table 5's LF2 lies below 5. One unreadable table is enough to refuse the whole file, and the
    // file is not created.
    vek.SetReply("SGCP 5", "CT2D5 Paras:LF2");
    const QString path = QString::fromStdString(context.Path("tables.txt"));
    EXPECT_FALSE(logic.SaveToFile(path));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(context.prompter.LastCall()->text,
              "Table 5 could not be read from the controller: nothing was saved.");
}

} // namespace
