// The logic of the calibration analysis window (loading, what it reports)
// and of the figure generator (its checks), with the recording prompter.

#include "galvo/CustomPictrueLogic.h"
#include "galvo/GalvoCaliGraphicsLogic.h"
#include "galvo/GalvoToolTexts.h"
#include "link/ControllerLink.h"
#include "support/CatalogueChecks.h"
#include "support/TestAppContext.h"
#include "tests/galvo/CaliFixtures.h"

#include <QFile>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::HasSubstr;

// Exercises CGalvoCaliGraphicsLogic and CCustomPictrueLogic without a controller: files are
// written into the test context's folder and loaded, and refusals are read from the context's
// recording prompter. The calibration logic keeps the tables of the last file it could open,
// reports what it read and, as remarks, what it passed over, and plans a drawing only for the
// selected table. The figure logic reports which fields each figure uses, refuses previews it
// cannot draw with a warning, and checks its settings again in Generate, whose text must equal
// BuildFigureProgram for the same settings.
class GalvoToolLogicTest : public ::testing::Test
{
protected:
    // Writes bytes to name in the context's folder, truncating any older file, and returns the
    // full path; a failed open is reported, but the path is still returned.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = QString::fromStdString(app.Path(name.toStdString()));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    // Looks a catalogue text up by id, so expectations follow the installed language.
    QString Text(int id) const { return GalvoToolTexts().Text(id); }

    // Never opened here; the context only needs a link to hold.
    CControllerLink link{"libvek-not-used.so"};
    CTestAppContext app{link};
};

TEST_F(GalvoToolLogicTest, TextsAreWellFormedAndTranslated)
{
    ExpectWellFormed(GalvoToolTexts());
    ExpectTranslated(GalvoToolTexts());
}

TEST_F(GalvoToolLogicTest, LoadsTheTablesAndSaysWhatItRead)
{
    const QString path = Write("upload.cfg", kTwoTablesConfig);
    CGalvoCaliGraphicsLogic logic(app.Get(), path);
    // Load is given Path(), the path passed to the constructor.
    ASSERT_TRUE(logic.Load(logic.Path()));
    EXPECT_EQ(logic.TablesRead(), 2);
    EXPECT_EQ(logic.Tables()[1].number, 2);
    EXPECT_TRUE(app.prompter.Calls().empty());
    EXPECT_THAT(logic.Report().toStdString(), HasSubstr("2 correction table(s) read from"));

    // Selections are zero-based: index 2 is table 3, which the fixture lacks, so the plan has
    // nothing to draw.
    logic.SetSelection(2);
    EXPECT_THAT(logic.Report().toStdString(), HasSubstr("The file holds no table numbered 3."));
    EXPECT_TRUE(logic.Plan(400, 300).tables.empty());
    logic.SetSelection(1);
    EXPECT_EQ(logic.Plan(400, 300).tables.size(), 1u);
}

TEST_F(GalvoToolLogicTest, AFileThatCannotBeOpenedChangesNoTable)
{
    CGalvoCaliGraphicsLogic logic(app.Get(), Write("upload.cfg", kTwoTablesConfig));
    ASSERT_TRUE(logic.Load(logic.Path()));
    const QString missing = QString::fromStdString(app.Path("missing.cfg"));
    // A failed Load still records the chosen path but keeps the two tables from the earlier file.
    EXPECT_FALSE(logic.Load(missing));
    ASSERT_TRUE(app.prompter.LastCall());
    EXPECT_EQ(app.prompter.LastCall()->text, Text(GalvoToolText::kOpenFileFailed));
    EXPECT_EQ(app.prompter.LastCall()->icon, PromptIcon::Information);
    EXPECT_EQ(logic.Path(), missing) << "the path shows what was chosen";
    EXPECT_EQ(logic.TablesRead(), 2);
    EXPECT_EQ(logic.Tables()[0].number, 1);
}

TEST_F(GalvoToolLogicTest, ReportsWhatTheFilePassedOverAndANewFileReplacesTheTables)
{
    CGalvoCaliGraphicsLogic logic(app.Get(), Write("upload.cfg", kTwoTablesConfig));
    ASSERT_TRUE(logic.Load(logic.Path()));
    ASSERT_TRUE(
        logic.Load(Write("odd.cfg", "I1=0\nT:D2,9,2,1,0,0,10,0\n1\n2\n3,4\nT:D2,4,2,1,0,0,10,0\n1\n")));
    EXPECT_EQ(logic.TablesRead(), 1);
    EXPECT_EQ(logic.Tables()[0].number, 4);
    EXPECT_EQ(logic.Tables()[1].number, 0) << "nothing of the previous file is left";
    EXPECT_EQ(logic.Remarks(), QStringList({Text(GalvoToolText::kNumberOutOfRange).arg(2).arg(9),
                                            Text(GalvoToolText::kShortTable).arg(6).arg(4)}));

    // A file with no table still loads and leaves the list empty.
    ASSERT_TRUE(logic.Load(Write("none.cfg", "I1=0\n")));
    EXPECT_EQ(logic.TablesRead(), 0);
    EXPECT_THAT(logic.Report().toStdString(), HasSubstr("holds no correction table"));
}

TEST_F(GalvoToolLogicTest, ReadsOnlyTheFirst999999Bytes)
{
    // kMaxFileBytes semicolons push the third table past the read limit, so only the fixture's two
    // tables count and a kFileCut remark is added.
    QByteArray bytes(kTwoTablesConfig);
    bytes += QByteArray(CGalvoCaliGraphicsLogic::kMaxFileBytes, ';');
    bytes += "\nT:D2,3,2,1,0,0,10,0\n1\n2\n3,4\n";
    CGalvoCaliGraphicsLogic logic(app.Get(), Write("big.cfg", bytes));
    ASSERT_TRUE(logic.Load(logic.Path()));
    EXPECT_EQ(logic.TablesRead(), 2) << "the table beyond the limit is not read";
    EXPECT_TRUE(logic.Remarks().contains(Text(GalvoToolText::kFileCut)));
}

TEST_F(GalvoToolLogicTest, FiguresEnableTheirOwnFields)
{
    // One row per figure: which fields besides the start point, enabled for every figure, should
    // be enabled.
    struct Case
    {
        Figure figure;
        bool target, radius, width, height, arcs;
    };
    for (const Case& c : {Case{Figure::Line, true, false, false, false, false},
                          Case{Figure::Circle, false, true, false, false, false},
                          Case{Figure::Rectangle, false, false, true, true, false},
                          Case{Figure::Runway, false, false, true, true, true}}) {
        const FigureFields fields = CCustomPictrueLogic::FieldsOf(c.figure);
        SCOPED_TRACE(static_cast<int>(c.figure));
        EXPECT_TRUE(fields.start);
        EXPECT_EQ(fields.target, c.target);
        EXPECT_EQ(fields.radius, c.radius);
        EXPECT_EQ(fields.width, c.width);
        EXPECT_EQ(fields.height, c.height);
        EXPECT_EQ(fields.arcs, c.arcs);
    }
    // Motor figures use hz and ms, galvanometer figures khz and us.
    EXPECT_EQ(CCustomPictrueLogic::FrequencyUnit(FigureAxes::Motor), "hz");
    EXPECT_EQ(CCustomPictrueLogic::DelayUnit(FigureAxes::Motor), "ms");
    EXPECT_EQ(CCustomPictrueLogic::FrequencyUnit(FigureAxes::Galvanometer), "khz");
    EXPECT_EQ(CCustomPictrueLogic::DelayUnit(FigureAxes::Galvanometer), "us");
}

TEST_F(GalvoToolLogicTest, PreviewRefusesRectanglesAndRunwaysWithoutSizeButGenerateDoesNot)
{
    struct Case
    {
        Figure figure;
        double width, height;
        int refusal; // 0: drawn
    };
    for (const Case& c : {Case{Figure::Rectangle, 0, 10, GalvoToolText::kRectangleEmpty},
                          Case{Figure::Rectangle, 10, 0, GalvoToolText::kRectangleEmpty},
                          Case{Figure::Runway, 0, 10, GalvoToolText::kRunwayEmpty},
                          Case{Figure::Runway, 10, 0, GalvoToolText::kRunwayEmpty},
                          Case{Figure::Line, 0, 0, 0}, Case{Figure::Circle, 0, 0, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.figure));
        CRecordingPrompter& prompter = app.prompter;
        // Counts the prompter's calls before this case so exactly one new warning can be asserted.
        const std::size_t before = prompter.Calls().size();
        // 9 is the program number the generated text is built for.
        CCustomPictrueLogic logic(app.Get(), 9);
        logic.Settings().figure = c.figure;
        logic.Settings().width = c.width;
        logic.Settings().height = c.height;
        // CheckPreview and CanPreview must agree on every case; each refused case adds exactly one
        // warning.
        EXPECT_EQ(logic.CheckPreview(), c.refusal == 0);
        EXPECT_EQ(logic.CanPreview(), c.refusal == 0);
        if (c.refusal != 0) {
            ASSERT_EQ(prompter.Calls().size(), before + 1);
            EXPECT_EQ(prompter.LastCall()->text, Text(c.refusal));
            EXPECT_EQ(prompter.LastCall()->icon, PromptIcon::Warning);
        }
        // Generate still runs after a refused preview: a rectangle or runway of zero size still
        // yields a program.
        const std::optional<QString> program = logic.Generate();
        ASSERT_TRUE(program);
        EXPECT_EQ(program->toStdString(), BuildFigureProgram(9, logic.Settings()));
    }
}

TEST_F(GalvoToolLogicTest, GenerateRefusesAFrequencyWithoutLaserTimes)
{
    // Zero and negative frequencies are both refused with the same message, and Generate returns
    // no program.
    for (const double frequency : {0.0, -5.0}) {
        CCustomPictrueLogic logic(app.Get(), 9);
        logic.Settings().frequency = frequency;
        EXPECT_FALSE(logic.Generate());
        ASSERT_TRUE(app.prompter.LastCall());
        EXPECT_EQ(app.prompter.LastCall()->text, Text(GalvoToolText::kFrequencyZero));
    }
}

} // namespace
