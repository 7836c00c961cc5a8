// The plot pane as the user sees it: the controls bound to the logic, a plot
// drawn with its axes and legend, the read-outs, the exports, in English and
// Chinese (with VERUDA_PNG_DIR set, the pane is saved there to be looked at).
#include "PlotTestData.h"
#include "PlotTestSupport.h"
#include "app/core/UiLanguage.h"
#include "cad/CadView.h"
#include "plot/core/PlotTexts.h"
#include "plot/draw/LivePath.h"
#include "plot/panel/PlotParamPanel.h"
#include "plot/ui/PlotDialog.h"
#include "plot/ui/PlotPane.h"
#include "support/CatalogueChecks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// TearDown restores English after every test, even one that failed inside a language loop.
class PlotWidgetsTest : public PlotScriptedTest
{
protected:
    void TearDown() override { InstallUiLanguage(static_cast<int>(UiLanguage::English)); }

    // Controls are looked up by numeric id; a control that is not a button fails the assert
    // instead of being clicked.
    static void Click(CPlotDialog& dialog, int id)
    {
        auto* button = qobject_cast<QAbstractButton*>(dialog.Control(id));
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Waits up to 20 s until a plot exists and the logic is no longer busy.
    static bool WaitPlotted(CPlotDialog& dialog)
    {
        return PumpUntil([&] { return dialog.Logic().HasPlot() && !dialog.Logic().IsBusy(); }, 20000);
    }

    // The points of the view's lines in one colour, in drawing order, each
    // point once however often the polls repeated it.
    static std::vector<cad::WorldPoint> LinePoints(const cad::CDrawing& drawing, cad::CadColour colour)
    {
        // Only Layer1 lines in the colour count; a point equal to the one just before is dropped,
        // while repeats further apart stay.
        std::vector<cad::WorldPoint> points;
        for (const cad::PolylineHandle handle : drawing.Polylines()) {
            const cad::PolylineView line = drawing.Polyline(handle);
            if (drawing.LayerName(line.layer) != "Layer1" || drawing.DrawnColour(handle) != colour)
                continue;
            for (std::size_t i = 0; i < line.VertexCount(); ++i) {
                if (points.empty() || !(points.back() == line.Vertex(i)))
                    points.push_back(line.Vertex(i));
            }
        }
        return points;
    }
};

TEST_F(PlotWidgetsTest, ThePlotTextsAreWellFormedAndTranslated)
{
    ExpectWellFormed(PlotTexts());
    ExpectTranslated(PlotTexts());
}

TEST_F(PlotWidgetsTest, APresetSetsTheListsPlotsAndShowsTheTimeControls)
{
    CPlotPane pane(context.Get());
    pane.resize(1300, 800);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    CPlotDialog& dialog = pane.Dialog();
    // 1432 and 1514 stay hidden and 1190 disabled until a plot over time is drawn.
    EXPECT_FALSE(dialog.Control(1432)->isVisible()) << "hidden until a plot over time";
    EXPECT_FALSE(dialog.Control(1514)->isVisible());
    EXPECT_FALSE(dialog.Control(1190)->isEnabled());

    // 2000 samples in which the actual position lags the command by 2 ms for motor 1 and 1 ms for
    // motor 2.
    dialog.Logic().SetGatherText(
        GatheredText(2000, [](std::size_t i) { return LaggingMotion(i, 2.0, 1.0); }));
    Click(dialog, 1512); // "FollorError"
    ASSERT_TRUE(WaitPlotted(dialog));
    // The preset sets both vertical lists to the following errors, checks 1166, enables 1190 and
    // shows 1432; the two curves make two polylines.
    EXPECT_EQ(qobject_cast<QComboBox*>(dialog.Control(1189))->currentIndex(), Vertical::kFolErr1);
    EXPECT_EQ(qobject_cast<QComboBox*>(dialog.Control(1190))->currentIndex(), Vertical::kFolErr2);
    EXPECT_TRUE(qobject_cast<QCheckBox*>(dialog.Control(1166))->isChecked());
    EXPECT_TRUE(dialog.Control(1190)->isEnabled());
    EXPECT_TRUE(dialog.Control(1432)->isVisible());
    EXPECT_EQ(dialog.View().Drawing().PolylineCount(), 2u);

    // Hiding follows the plot, so the wait covers both idle and hidden.
    Click(dialog, 1510); // "Track": over a position, no time controls
    ASSERT_TRUE(PumpUntil([&] { return !dialog.Logic().IsBusy() && !dialog.Control(1432)->isVisible(); }));
    EXPECT_TRUE(qobject_cast<QCheckBox*>(dialog.Control(1167))->isChecked());
    EXPECT_TRUE(dialog.Control(1192)->isEnabled());
}

TEST_F(PlotWidgetsTest, ATestRunDrawsItsPathLiveAndEndsInAnUploadAndPlot)
{
    // Scale 1000 on X, Y and Z; pr "100" keeps the run polling until changed; the upload brings
    // 750 samples with no lag.
    vek.SetReply("CSD1", "&1 X1000#1 Y1000#2 Z1000#3");
    vek.SetReply("pr", "100");
    vek.SetUploadData(GatheredText(750, [](std::size_t i) { return LaggingMotion(i, 0, 0); }));
    CPlotPane pane(context.Get());
    pane.resize(1300, 800);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    CPlotDialog& dialog = pane.Dialog();
    // An earlier plot, which the run's path replaces.
    dialog.Logic().SetGatherText(GatheredText(100, [](std::size_t i) { return LaggingMotion(i, 0, 0); }));
    Click(dialog, 1642);
    ASSERT_TRUE(WaitPlotted(dialog));
    CPlotParamPanel& panel = dialog.ParamPanel();
    // The panel is made the current tab, and the wait lets its read on showing finish.
    dialog.findChild<QTabWidget*>("pages")->setCurrentWidget(&panel);
    ASSERT_TRUE(PumpUntil([&] { return panel.isVisible() && panel.Logic().IsIdle(); }));

    // The machine moves (1, 2) -> (3, 2) -> (3, 5): the first laser on for the
    // first stretch, the second for the last.
    struct Step
    {
        const char* csp;
        const char* laser; // the digits at positions 5 and 7
        double x, y;
    };
    // Positions are counts over the scale of 1000, so X:3000 Y:5000 is the point (3, 5); Z plays
    // no part.
    const Step steps[] = {{"X:1000 Y:2000 Z:0", "LASER1,0", 1, 2},
                          {"X:3000 Y:2000 Z:0", "LASER1,1", 3, 2},
                          {"X:3000 Y:5000 Z:7", "LASER0,1", 3, 5}};
    const cad::CDrawing& drawing = dialog.View().Drawing();
    // Each step's replies are set before its poll, and the loop waits until the path ends on that
    // step's point; Test is clicked only at the first step.
    for (std::size_t n = 0; n < std::size(steps); ++n) {
        vek.SetReply("csp1", steps[n].csp);
        vek.SetReply("laser", steps[n].laser);
        if (n == 0)
            QTest::mouseClick(panel.TestButton(), Qt::LeftButton);
        const cad::WorldPoint expected{steps[n].x, steps[n].y};
        ASSERT_TRUE(PumpUntil([&] {
            const auto path = LinePoints(drawing, CLivePath::kPathColour);
            return !path.empty() && path.back() == expected;
        })) << "step "
            << n;
        // Test stays disabled while the run polls.
        EXPECT_FALSE(panel.TestButton()->isEnabled());
    }
    using Points = std::vector<cad::WorldPoint>;
    EXPECT_EQ(LinePoints(drawing, CLivePath::kPathColour), (Points{{1, 2}, {3, 2}, {3, 5}}));
    // The colours match a stretch drawn in a laser's colour only when both its ends read that
    // laser on: laser 1 at the first two points, laser 2 at the last two.
    EXPECT_EQ(LinePoints(drawing, CLivePath::kLaser1Colour), (Points{{1, 2}, {3, 2}}));
    EXPECT_EQ(LinePoints(drawing, CLivePath::kLaser2Colour), (Points{{3, 2}, {3, 5}}));
    // The path spans x from 1 to 3, so a width of 2 shows the earlier plot was cleared.
    EXPECT_EQ(drawing.Extents().Width(), 2.0) << "the earlier plot is gone";
    if (const QString folder = qEnvironmentVariable("VERUDA_PNG_DIR"); !folder.isEmpty()) {
        EXPECT_TRUE(pane.grab().save(QDir(folder).filePath("plot-live-path.png")));
    }

    // The program ends: the gathered data comes up and is plotted.
    const auto uploadedSince = [&](std::size_t first) {
        const std::vector<std::string> calls = vek.Calls();
        return std::any_of(calls.begin() + static_cast<std::ptrdiff_t>(std::min(first, calls.size())),
                           calls.end(),
                           [](const std::string& call) { return call.starts_with("vek_data_upload("); });
    };
    // Calls are counted before pr turns to "0", so only an upload after the run was let end
    // counts.
    const std::size_t callsBefore = vek.Calls().size();
    vek.SetReply("pr", "0");
    // The 750 uploaded samples run t from 0 to 749, so a running time of 749 shows the upload was
    // plotted.
    ASSERT_TRUE(PumpUntil([&] {
        return panel.TestButton()->isEnabled() && dialog.Logic().GatherText().size() > 0 &&
               dialog.Logic().RunningTime() == 749 && !dialog.Logic().IsBusy();
    }));
    EXPECT_TRUE(uploadedSince(callsBefore)) << "no upload";
    EXPECT_EQ(panel.findChild<QLineEdit*>("c1375")->text(), "749") << "the running time of the plot";
    // The uploaded plot replaces the live path: no path-coloured lines remain, and more than 700
    // vertices show the samples.
    EXPECT_TRUE(LinePoints(dialog.View().Drawing(), CLivePath::kPathColour).empty());
    EXPECT_GT(dialog.View().Drawing().VertexCount(), 700u);

    // "Stop" during a run that would not end: the upload and plot still follow.
    vek.SetReply("pr", "100");
    vek.SetUploadData(GatheredText(300, [](std::size_t i) { return LaggingMotion(i, 0, 0); }));
    const std::size_t callsBeforeStop = vek.Calls().size();
    QTest::mouseClick(panel.TestButton(), Qt::LeftButton);
    // Waits for the live path so the stop comes during the run.
    ASSERT_TRUE(
        PumpUntil([&] { return !LinePoints(dialog.View().Drawing(), CLivePath::kPathColour).empty(); }));
    QTest::mouseClick(panel.findChild<QPushButton*>("c1369"), Qt::LeftButton);
    // Running time 299 from samples t = 0 to 299 shows the stop was followed by an upload and
    // plot.
    ASSERT_TRUE(PumpUntil([&] {
        return panel.TestButton()->isEnabled() && dialog.Logic().RunningTime() == 299 &&
               !dialog.Logic().IsBusy();
    }));
    EXPECT_TRUE(uploadedSince(callsBeforeStop));
}

TEST_F(PlotWidgetsTest, TheCursorReadOutGivesTimeAndValueAndEmptiesOutsideTheView)
{
    CPlotPane pane(context.Get());
    pane.resize(1300, 800);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    CPlotDialog& dialog = pane.Dialog();
    dialog.Logic().SetGatherText(GatheredText(1001, [](std::size_t i) { return LaggingMotion(i, 0, 0); }));
    Click(dialog, 1642); // "#1Position"
    ASSERT_TRUE(WaitPlotted(dialog));
    // The view's x is time times TimeFactor, so 500 * k reads as 500 ms; the read-outs use four
    // decimals.
    const double k = dialog.Logic().TimeFactor();
    emit dialog.View().cursorMoved(QPointF(500 * k, 25));
    EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.Control(1161))->text(), "500.0000");
    EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.Control(1162))->text(), "25.0000");
    // Leaving the view empties the time read-out.
    emit dialog.View().cursorLeft();
    EXPECT_TRUE(qobject_cast<QLineEdit*>(dialog.Control(1161))->text().isEmpty());

    // In distance mode two picks at 100 and 350.5 ms, then 1432, show 350.5 - 100 = 250.500 in
    // 1433 with three decimals.
    Click(dialog, 1362); // "Distance"
    emit dialog.View().pointPicked(QPointF(100 * k, 0));
    emit dialog.View().pointPicked(QPointF(350.5 * k, 0));
    Click(dialog, 1432);
    EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.Control(1433))->text(), "250.500");
}

TEST_F(PlotWidgetsTest, ExportsTheViewAsPngAndSvgWithAxesAndLegend)
{
    CPlotPane pane(context.Get());
    pane.resize(1300, 800);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    CPlotDialog& dialog = pane.Dialog();
    dialog.Logic().SetGatherText(GatheredText(500, [](std::size_t i) { return LaggingMotion(i, 2.0, 1.0); }));
    Click(dialog, 1642);
    ASSERT_TRUE(WaitPlotted(dialog));
    const QString png = QString::fromStdString(context.Path("plot.png"));
    const QString svg = QString::fromStdString(context.Path("plot.svg"));
    // The same call writes PNG or SVG by the file's suffix; the PNG has the view's size and the
    // SVG holds legend and axis titles as text.
    ASSERT_TRUE(dialog.SaveImage(png));
    ASSERT_TRUE(dialog.SaveImage(svg));
    QImage image(png);
    EXPECT_EQ(image.size(), dialog.View().size());
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains("#1 CmdPos [mm]"));
    EXPECT_TRUE(text.contains("#1 ActPos [mm]"));
    EXPECT_TRUE(text.contains("Time [ms]"));
    // A folder that does not exist makes SaveImage return false.
    EXPECT_FALSE(dialog.SaveImage(QString::fromStdString(context.Path("no/such/plot.png"))));
}

TEST_F(PlotWidgetsTest, ThePaneShowsEveryControlInBothLanguages)
{
    const QString folder = qEnvironmentVariable("VERUDA_PNG_DIR");
    for (const UiLanguage language : {UiLanguage::English, UiLanguage::SimplifiedChinese}) {
        const QString name = language == UiLanguage::English ? "en" : "zh_CN";
        InstallUiLanguage(static_cast<int>(language));
        QMainWindow window;
        // The window is the pane's parent, so the pane is deleted with the window at the end of
        // each iteration.
        auto* pane = new CPlotPane(context.Get(), &window);
        window.addDockWidget(Qt::RightDockWidgetArea, pane);
        pane->setFloating(true);
        // A small screen: everything shows without scrolling.
        pane->resize(1024, 768);
        pane->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pane));
        CPlotDialog& dialog = pane->Dialog();
        // 3000 samples preceded by a header line.
        dialog.Logic().SetGatherText(GatheredText(
            3000, [](std::size_t i) { return LaggingMotion(i, 2.0, 1.0); }, "A=1000,B=1000\n"));
        Click(dialog, 1512);
        ASSERT_TRUE(WaitPlotted(dialog));
        auto* pages = dialog.findChild<QTabWidget*>("pages");
        ASSERT_NE(pages, nullptr);
        // Each page is made current and given 50 ms to lay out before its children are checked.
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            PumpFor(50);
            const QRect shown = dialog.rect();
            for (const QWidget* child : dialog.Content()->findChildren<QWidget*>()) {
                // Only children visible under the content widget are checked, so those on hidden
                // pages are skipped.
                if (!child->isVisibleTo(dialog.Content()))
                    continue;
                // The child's rectangle is mapped into dialog coordinates to compare with the
                // dialog's own rect.
                const QRect place(child->mapTo(&dialog, QPoint(0, 0)), child->size());
                EXPECT_TRUE(shown.contains(place))
                    << name.toStdString() << " page " << page << ": " << child->objectName().toStdString();
                if (const auto* button = qobject_cast<const QPushButton*>(child)) {
                    EXPECT_GE(button->width(), button->sizeHint().width())
                        << name.toStdString() << ": " << button->text().toStdString() << " is cut";
                }
            }
            // The images are numbered by page from 1, one file per language and page.
            if (!folder.isEmpty()) {
                EXPECT_TRUE(pane->grab().save(
                    QDir(folder).filePath(QStringLiteral("plot-%1-page%2.png").arg(name).arg(page + 1))));
            }
        }
    }
}

} // namespace
