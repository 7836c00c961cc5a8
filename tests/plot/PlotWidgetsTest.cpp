// The plot pane as the user sees it: the controls bound to the logic, a plot
// drawn with its axes and legend, the read-outs, the exports, in English and
// Chinese (with VERUDA_PNG_DIR set, the pane is saved there to be looked at).
#include "PlotTestData.h"
#include "PlotTestSupport.h"
#include "app/core/UiLanguage.h"
#include "cad/CadView.h"
#include "plot/core/PlotTexts.h"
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
#include <QTest>
#include <gtest/gtest.h>

namespace {

class PlotWidgetsTest : public PlotScriptedTest
{
protected:
    void TearDown() override { InstallUiLanguage(static_cast<int>(UiLanguage::English)); }

    static void Click(CPlotDialog& dialog, int id)
    {
        auto* button = qobject_cast<QAbstractButton*>(dialog.Control(id));
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    static bool WaitPlotted(CPlotDialog& dialog)
    {
        return PumpUntil([&] { return dialog.Logic().HasPlot() && !dialog.Logic().IsBusy(); }, 20000);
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
    EXPECT_FALSE(dialog.Control(1432)->isVisible()) << "hidden until a plot over time";
    EXPECT_FALSE(dialog.Control(1514)->isVisible());
    EXPECT_FALSE(dialog.Control(1190)->isEnabled());

    dialog.Logic().SetGatherText(
        GatheredText(2000, [](std::size_t i) { return LaggingMotion(i, 2.0, 1.0); }));
    Click(dialog, 1512); // "FollorError"
    ASSERT_TRUE(WaitPlotted(dialog));
    EXPECT_EQ(qobject_cast<QComboBox*>(dialog.Control(1189))->currentIndex(), Vertical::kFolErr1);
    EXPECT_EQ(qobject_cast<QComboBox*>(dialog.Control(1190))->currentIndex(), Vertical::kFolErr2);
    EXPECT_TRUE(qobject_cast<QCheckBox*>(dialog.Control(1166))->isChecked());
    EXPECT_TRUE(dialog.Control(1190)->isEnabled());
    EXPECT_TRUE(dialog.Control(1432)->isVisible());
    EXPECT_EQ(dialog.View().Drawing().PolylineCount(), 2u);

    Click(dialog, 1510); // "Track": over a position, no time controls
    ASSERT_TRUE(PumpUntil([&] { return !dialog.Logic().IsBusy() && !dialog.Control(1432)->isVisible(); }));
    EXPECT_TRUE(qobject_cast<QCheckBox*>(dialog.Control(1167))->isChecked());
    EXPECT_TRUE(dialog.Control(1192)->isEnabled());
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
    const double k = dialog.Logic().TimeFactor();
    emit dialog.View().cursorMoved(QPointF(500 * k, 25));
    EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.Control(1161))->text(), "500.0000");
    EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.Control(1162))->text(), "25.0000");
    emit dialog.View().cursorLeft();
    EXPECT_TRUE(qobject_cast<QLineEdit*>(dialog.Control(1161))->text().isEmpty());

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
    EXPECT_FALSE(dialog.SaveImage(QString::fromStdString(context.Path("no/such/plot.png"))));
}

TEST_F(PlotWidgetsTest, ThePaneShowsEveryControlInBothLanguages)
{
    const QString folder = qEnvironmentVariable("VERUDA_PNG_DIR");
    for (const UiLanguage language : {UiLanguage::English, UiLanguage::SimplifiedChinese}) {
        const QString name = language == UiLanguage::English ? "en" : "zh_CN";
        InstallUiLanguage(static_cast<int>(language));
        QMainWindow window;
        auto* pane = new CPlotPane(context.Get(), &window);
        window.addDockWidget(Qt::RightDockWidgetArea, pane);
        pane->setFloating(true);
        pane->resize(1300, 860);
        pane->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pane));
        CPlotDialog& dialog = pane->Dialog();
        dialog.Logic().SetGatherText(GatheredText(
            3000, [](std::size_t i) { return LaggingMotion(i, 2.0, 1.0); }, "A=1000,B=1000\n"));
        Click(dialog, 1512);
        ASSERT_TRUE(WaitPlotted(dialog));
        PumpFor(50);
        const QRect shown = dialog.rect();
        for (const QWidget* child : dialog.Content()->findChildren<QWidget*>()) {
            if (!child->isVisibleTo(dialog.Content()))
                continue;
            const QRect place(child->mapTo(&dialog, QPoint(0, 0)), child->size());
            EXPECT_TRUE(shown.contains(place))
                << name.toStdString() << ": " << child->objectName().toStdString();
            if (const auto* button = qobject_cast<const QPushButton*>(child)) {
                EXPECT_GE(button->width(), button->sizeHint().width())
                    << name.toStdString() << ": " << button->text().toStdString() << " is cut";
            }
        }
        if (!folder.isEmpty()) {
            EXPECT_TRUE(pane->grab().save(QDir(folder).filePath("plot-" + name + ".png")));
        }
    }
}

} // namespace
