// The CNC code analysis window: its sources and messages through the logic,
// and the window as a user sees it, with the list and the drawing tied
// together. With VERUDA_PNG_DIR set, saves the windows there in English and
// Chinese.
#include "cnc/MotionPaths.h"

#include "app/core/UiLanguage.h"
#include "cad/CadView.h"
#include "cnc/CncTexts.h"
#include "motors/VekTestDlg.h"
#include "motors/VekTestDlgTexts.h"
#include "support/CatalogueChecks.h"
#include "tests/motors/MotorsTestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// Opens the scripted link before each test and moves the current folder to the test folder,
// putting the old folder back afterwards. Files written with Write are therefore the same files
// the logic reads and removes by bare name.
class MotionPathsTest : public MotorScriptedTest
{
protected:
    void SetUp() override
    {
        OpenLink();
        m_previous = QDir::currentPath();
        QDir::setCurrent(context.folder.path()); // upload.cfg and lastcnc.txt live in the current folder
    }
    void TearDown() override { QDir::setCurrent(m_previous); }

    // Binary mode writes "\r\n" to disk unchanged. The unnamed stream is flushed and closed at the
    // end of the statement, before the returned path is used.
    std::string Write(const std::string& name, const std::string& content)
    {
        const std::string path = context.Path(name);
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // Collects every prompter message in order, so a test can check both which messages appeared
    // and their sequence. Prompter().Clear() resets this between steps.
    std::vector<std::string> Shown()
    {
        std::vector<std::string> texts;
        for (const auto& call : context.Prompter().Calls())
            texts.push_back(call.text.toStdString());
        return texts;
    }

    static std::string Text(int id) { return CncTexts().Text(id).toStdString(); }

    // Pumps events until the logic stops being busy and returns PumpUntil's result. Tests assert
    // on it before reading any results.
    static bool WaitIdle(CMotionPathsLogic& logic)
    {
        return PumpUntil([&] { return !logic.IsBusy(); });
    }

    QString m_previous;
};

// Reads what the list shows, which can differ from Lines(). After a failed open, Lines() is empty
// while this list keeps the old file.
std::vector<std::string> Listed(const CMotionPathsLogic& logic)
{
    std::vector<std::string> lines;
    for (std::size_t k = 0; k < logic.ListedLines()->LineCount(); ++k)
        lines.emplace_back(logic.ListedLines()->Line(k));
    return lines;
}

} // namespace

TEST_F(MotionPathsTest, ProgramsOfUploadCfgAreListedAsText)
{
    CMotionPathsLogic logic(context.Get());
    // Before upload.cfg exists, loading finds no programs and the status reports that there is no
    // configuration.
    logic.LoadExercisePrograms();
    EXPECT_TRUE(logic.ProgramNumbers().empty());
    EXPECT_EQ(logic.StatusText(), CncTexts().Text(CncTextId::kNoConfiguration));

    Write(
        "upload.cfg",
        "open prog 2\r\nG01 X2\r\nclose\r\nopen prog 10\r\nM1D\r\nG01 X1 Y1\r\nG01 X4 Y5\r\nM2D\r\nclose\r\n"
        "open prog 1\r\nG01 X1\r\nclose\r\n");
    logic.LoadExercisePrograms();
    EXPECT_THAT(logic.ProgramNumbers(), ElementsAre("1", "10", "2"));
    // The first number in the listed order, "1", becomes the chosen program.
    EXPECT_EQ(logic.Choices().program, "1");
    logic.Choices().source = CncSource::Exercise;
    logic.Choices().program = "10";
    logic.PaintPaths();
    ASSERT_TRUE(WaitIdle(logic));
    EXPECT_THAT(Listed(logic), ElementsAre("open prog 10", "M1D", "G01 X1 Y1", "G01 X4 Y5", "M2D", "close"));
    // Counting starts at (1,1): the move to (4,5) is 3 across and 4 up, which gives 5. Starting
    // from the origin would add the square root of 2.
    EXPECT_DOUBLE_EQ(logic.Measures().machiningLength, 5); // the path starts at its first point
    // A number the table does not hold shows nothing.
    logic.Choices().program = "7";
    // Program 7 is not in the table, so the list is empty right after PaintPaths, without waiting.
    logic.PaintPaths();
    EXPECT_TRUE(Listed(logic).empty());
}

TEST_F(MotionPathsTest, OpeningFilesAndWhatFailingShows)
{
    CMotionPathsLogic logic(context.Get());
    // The chooser is scripted to return an empty name, which counts as a cancelled selection, so
    // only that one message is shown.
    context.chooser.Script({QString()});
    logic.OpenCncFile(CMotionPathsLogic::kFileName);
    EXPECT_THAT(Shown(), ElementsAre(Text(CncTextId::kSelectionCancelled)));

    // Five CRLF lines give five listed lines. The name field shows only the file name, not the
    // full path.
    const std::string path = Write("part.cnc", "M2D\r\nG01 X10 Y0\r\nM1D\r\nG01 X10 Y5\r\nM2D\r\n");
    logic.OpenCncFile(CMotionPathsLogic::kFileName, QString::fromStdString(path));
    ASSERT_TRUE(WaitIdle(logic));
    EXPECT_EQ(logic.NameText(CMotionPathsLogic::kFileName), "part.cnc");
    EXPECT_EQ(Listed(logic).size(), 5u);
    EXPECT_FALSE(logic.TakeDrawing()); // opening draws nothing

    context.Prompter().Clear();
    // A failed open empties Lines() but leaves the list and the name field as they were.
    logic.OpenCncFile(CMotionPathsLogic::kFileName, QString::fromStdString(context.Path("missing.cnc")));
    ASSERT_TRUE(WaitIdle(logic));
    EXPECT_THAT(Shown(), ElementsAre(Text(CncTextId::kOpenFailed)));
    EXPECT_EQ(logic.Lines()->LineCount(), 0u);
    EXPECT_EQ(Listed(logic).size(), 5u); // the list and the name keep their old content
    EXPECT_EQ(logic.NameText(CMotionPathsLogic::kFileName), "part.cnc");
}

TEST_F(MotionPathsTest, AFailedUploadReportsThenFindsNoFileAndNoMarkers)
{
    Write("lastcnc.txt", "open gmbuf\nG01 X1\nclose gmbuf\n"); // deleted before the upload
    // Makes the file upload fail with VEK_E_IO. The test then checks that the message order runs
    // upload failure, open failure, then the marker messages, and that the old lastcnc.txt is
    // gone.
    vek.SetStatus("vek_file_upload", VEK_E_IO);
    CMotionPathsLogic logic(context.Get());
    logic.Choices().source = CncSource::LastCnc;
    logic.Upload();
    ASSERT_TRUE(WaitIdle(logic));
    // Both buffer boxes are ticked at first: all three marker messages.
    EXPECT_THAT(Shown(), ElementsAre(Text(CncTextId::kUploadFailure), Text(CncTextId::kOpenFailed),
                                     Text(CncTextId::kMarkersMissing), Text(CncTextId::kGalvoMarkersMissing),
                                     Text(CncTextId::kMotorMarkersMissing)));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(context.Path("lastcnc.txt"))));
    EXPECT_TRUE(Listed(logic).empty());
}

TEST_F(MotionPathsTest, LastCncDrawsTheLastGalvoBlock)
{
    // Both blocks are galvo blocks with feed motion, so the filter takes the second, which the
    // listing confirms starts with "G01 X5". Length 5 and maxY 5 match the move from (5,0) to
    // (5,5) in that block.
    const std::string path = Write("lastcnc.txt", "open gmbuf\nM1D\nG01 X1\nM2D\nclose gmbuf\n"
                                                  "open gmbuf\nG01 X5\nM1D\nG01 X5 Y5\nM2D\nclose gmbuf\n");
    CMotionPathsLogic logic(context.Get());
    logic.OpenCncFile(CMotionPathsLogic::kLastCncName, QString::fromStdString(path));
    ASSERT_TRUE(WaitIdle(logic));
    logic.Choices().source = CncSource::LastCnc;
    logic.Choices().motor = false;
    logic.PaintPaths();
    ASSERT_TRUE(WaitIdle(logic));
    // Markers were found, so no message is shown.
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Listed(logic).front(), "open gmbuf");
    EXPECT_EQ(Listed(logic).at(1), "G01 X5");
    EXPECT_DOUBLE_EQ(logic.Measures().machiningLength, 5);
    EXPECT_NEAR(logic.Measures().extents.maxY, 5, 1e-12);
}

TEST_F(MotionPathsTest, CancelKeepsWhatWasShown)
{
    // 400000 lines keep the drawing busy, so Cancel is likely to arrive while it is still running.
    std::string big;
    for (int k = 0; k < 400000; ++k)
        big += "G1 X" + std::to_string(k % 1000) + " Y" + std::to_string(k % 7) + "\n";
    const std::string path = Write("big.nc", big);
    CMotionPathsLogic logic(context.Get());
    logic.OpenCncFile(CMotionPathsLogic::kFileName, QString::fromStdString(path));
    ASSERT_TRUE(WaitIdle(logic));
    const auto lines = logic.Lines();
    logic.Choices().reading = CncReading::Standard;
    logic.DrawPaths(lines);
    logic.Cancel();
    ASSERT_TRUE(WaitIdle(logic));
    // Lines() is compared by pointer, so cancelling left the very same text in place.
    EXPECT_EQ(logic.Lines(), lines);
    // The drawing may finish before Cancel takes effect. The cancelled status is checked only when
    // no drawing was produced.
    if (!logic.TakeDrawing()) {
        EXPECT_EQ(logic.StatusText(), CncTexts().Text(CncTextId::kCancelled));
    }
}

TEST_F(MotionPathsTest, TheWindowTiesTheListToTheDrawing)
{
    const std::string path =
        Write("square.nc", "(square)\nG0 X0 Y0\nG1 X40 Y0\nG1 X40 Y30\nG2 X0 Y30 R20\nG1 Y0\n");
    MotionPaths window(context.Get());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* reading = window.findChild<QComboBox*>("readingCombo");
    reading->setCurrentIndex(1);
    window.Logic().OpenCncFile(CMotionPathsLogic::kFileName, QString::fromStdString(path));
    ASSERT_TRUE(WaitIdle(window.Logic()));
    QTest::mouseClick(window.findChild<QPushButton*>("paintButton"), Qt::LeftButton);
    ASSERT_TRUE(WaitIdle(window.Logic()));
    PumpFor(50);
    EXPECT_EQ(window.View().Drawing().PolylineCount(), 1u);
    EXPECT_EQ(window.findChild<QLineEdit*>("fileNameEdit")->text(), "square.nc");
    // "40.000" matches the X extent running from 0 to 40.
    EXPECT_TRUE(window.findChild<QLabel*>("statusLabel")->text().contains("40.000"));

    // Picking the right edge selects its line, 3 (G1 X40 Y30).
    const QPointF onEdge = window.View().WorldToView({40, 15});
    QTest::mouseClick(&window.View(), Qt::LeftButton, {}, onEdge.toPoint());
    PumpFor(20);
    EXPECT_EQ(window.LineList().currentIndex().row(), 3);
    // Selecting the arc's line highlights it.
    window.LineList().setCurrentIndex(window.LineList().model()->index(4, 0));
    const auto range = window.Logic().Paths().SegmentsOfLine(4);
    ASSERT_TRUE(range);
    EXPECT_EQ(range->first, 2u);
    EXPECT_EQ(range->last, 3u);

    // Escape ends the measurement but leaves the window open.
    QTest::mouseClick(window.findChild<QPushButton*>("measureButton"), Qt::LeftButton);
    EXPECT_TRUE(window.View().IsMeasuring());
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.View().IsMeasuring());
    EXPECT_TRUE(window.isVisible());
}

TEST_F(MotionPathsTest, TheWindowsRenderInBothLanguages)
{
    const std::string path =
        Write("demo.cnc", "G01 X0 Y0\nM2D\nG01 X20 Y0\nM1D\nG02 X40 Y0 I10 J0\nG01 X40 Y20\n"
                          "G03 X20 Y20 I-10 J0\nG02 X20 Y20 I0 J5\nM2D\nG01 X0 Y20\nM1D\n"
                          "G01 X0 Y40\nM2D\n");
    Write("upload.cfg", "open prog 1\r\nG01 X1\r\nclose\r\n");
    // Images are saved only when VERUDA_PNG_DIR is set. The width check still runs on every grab.
    const QString folder = qEnvironmentVariable("VERUDA_PNG_DIR");
    for (const UiLanguage language : {UiLanguage::English, UiLanguage::SimplifiedChinese}) {
        const QString name = language == UiLanguage::English ? "en" : "zh_CN";
        InstallUiLanguage(static_cast<int>(language));
        MotionPaths window(context.Get());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.Logic().OpenCncFile(CMotionPathsLogic::kFileName, QString::fromStdString(path));
        ASSERT_TRUE(WaitIdle(window.Logic()));
        QTest::mouseClick(window.findChild<QPushButton*>("paintButton"), Qt::LeftButton);
        ASSERT_TRUE(WaitIdle(window.Logic()));
        window.LineList().setCurrentIndex(window.LineList().model()->index(4, 0));
        PumpFor(100);
        CVekTestDlg test(context.Get());
        test.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&test));
        PumpFor(50);
        for (QWidget* widget : std::initializer_list<QWidget*>{&window, &test}) {
            const QImage image = widget->grab().toImage();
            EXPECT_GT(image.width(), 300);
            if (!folder.isEmpty()) {
                const QString file =
                    QString::fromLatin1(widget->metaObject()->className()) + "_" + name + ".png";
                EXPECT_TRUE(image.save(QDir(folder).filePath(file)));
            }
        }
    }
    // Puts English back so tests that run later compare against English texts.
    InstallUiLanguage(static_cast<int>(UiLanguage::English));
}

TEST(CncCatalogues, EntriesAreWellFormedAndTranslated)
{
    // Checks both catalogues the same way: the CNC window texts and the test dialog texts.
    for (const CTextCatalogue* catalogue : {&CncTexts(), &VekTestTexts()}) {
        ExpectWellFormed(*catalogue);
        ExpectTranslated(*catalogue);
    }
}
