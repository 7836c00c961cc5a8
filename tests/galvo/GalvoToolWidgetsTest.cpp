// The three galvanometer tool windows as the user drives them: the
// calibration drawing and its PNG picture, the calculator's buttons and keys,
// the figure generator's fields, checks and Generate. With VERUDA_PNG_DIR set
// each window is saved there in English and in Chinese, to be looked at.

#include "app/core/UiLanguage.h"
#include "galvo/CaliPlotView.h"
#include "galvo/CountorDlg.h"
#include "galvo/CustomPictrue.h"
#include "galvo/FigurePreviewView.h"
#include "galvo/GalvoCaliGraphics.h"
#include "galvo/GalvoToolTexts.h"
#include "link/ControllerLink.h"
#include "support/PumpEvents.h"
#include "support/TestAppContext.h"
#include "tests/galvo/CaliFixtures.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::HasSubstr;

// Drives the real galvanometer tool widgets with QTest and no controller: files go to the context
// folder, file choices are scripted on the context's chooser, and refusals are read from its
// prompter. CountPixels counts pixels of one exact colour, which is how the calibration drawing is
// checked: table points in red, nominal grid in green, all black when the selected table is
// absent. PincushionTable builds a large distorted table for the bilingual screenshots. Save
// writes a window grab only when VERUDA_PNG_DIR is set, and TearDown reinstalls English after the
// language test.
int CountPixels(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    return count;
}

// A 17 x 17 table over +-30000 units with a pincushion error growing to
// 6000 units in the corners, as a scanner without correction draws.
QByteArray PincushionTable(int number)
{
    // step is 60000 / 16 = 3750, so k from 0 to 16 covers -30000 to 30000 exactly.
    constexpr int n = 17;
    constexpr int range = 60000;
    constexpr int step = range / (n - 1);
    QByteArray xs;
    QByteArray ys;
    for (int j = 0; j < n; ++j) {
        QStringList xLine;
        QStringList yLine;
        for (int k = 0; k < n; ++k) {
            const double x = -30000.0 + k * step;
            const double y = 30000.0 - j * step;
            // bulge is 0 at the centre and grows with the squared distance; at x = 30000, y = 0 it
            // is 1/3, so the X entry there is 30000 / 3 / 5 = 2000.
            const double bulge = (x * x + y * y) / (30000.0 * 30000.0 * 3);
            // The first value of each row is right-aligned to a width of 5 with spaces; the values
            // of a row are joined with commas.
            xLine << QStringLiteral("%1").arg(qRound(x * bulge / 5), k == 0 ? 5 : 0);
            yLine << QStringLiteral("%1").arg(qRound(y * bulge / 5), k == 0 ? 5 : 0);
        }
        xs += xLine.join(QLatin1Char(',')).toLatin1() + "\n";
        ys += yLine.join(QLatin1Char(',')).toLatin1() + "\n";
    }
    // QString::arg fills every %2, so 17 appears twice, as the X and Y counts, ahead of the origin
    // -30000, -30000 and the range.
    return QStringLiteral("T:D2,%1,%2,%2,-30000,-30000,%3,0\n").arg(number).arg(n).arg(range).toLatin1() +
           "[X]\n" + xs + "[Y]\n" + ys;
}

class GalvoToolWidgetsTest : public ::testing::Test
{
protected:
    void TearDown() override { InstallUiLanguage(static_cast<int>(UiLanguage::English)); }

    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = QString::fromStdString(app.Path(name.toStdString()));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    // Without the variable nothing is written, so the test passes where no output folder is given.
    static void Save(QWidget& window, const QString& name)
    {
        const QString folder = qEnvironmentVariable("VERUDA_PNG_DIR");
        if (!folder.isEmpty()) {
            EXPECT_TRUE(window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png"))));
        }
    }

    // Never opened; only the context needs a link.
    CControllerLink link{"libvek-not-used.so"};
    CTestAppContext app{link};
};

TEST_F(GalvoToolWidgetsTest, CalibrationWindowDrawsTheSelectedTableAndSavesItAsPng)
{
    // The window loads the file after it is shown, so the test pumps until both tables are in.
    CGalvoCaliGraphics window(app.Get(), nullptr, Write("upload.cfg", kTwoTablesConfig));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(PumpUntil([&] { return window.Logic().TablesRead() == 2; }));
    EXPECT_THAT(window.StatusLine()->text().toStdString(), HasSubstr("2 correction table(s) read"));
    EXPECT_TRUE(window.PathEdit()->text().endsWith(QStringLiteral("upload.cfg")));

    QImage image = window.Plot()->Render();
    EXPECT_GT(CountPixels(image, qRgb(255, 0, 0)), 0) << "table 1 in red";
    EXPECT_GT(CountPixels(image, qRgb(0, 255, 0)), 0) << "its nominal grid in green";

    // Index 2 is table 3, absent from the fixture.
    window.TableList()->setCurrentIndex(2);
    image = window.Plot()->Render();
    EXPECT_EQ(CountPixels(image, qRgb(0, 0, 0)), image.width() * image.height()) << "no table 3: all black";
    EXPECT_THAT(window.StatusLine()->text().toStdString(), HasSubstr("no table numbered 3"));

    window.TableList()->setCurrentIndex(1);
    // The click must reach the logic's FillFull flag.
    QTest::mouseClick(window.FillFullCheck(), Qt::LeftButton);
    EXPECT_TRUE(window.Logic().FillFull());

    const QString png = QString::fromStdString(app.Path("table2.png"));
    // Scripts the chooser's answer so ExportPng saves without a dialog.
    app.chooser.Script({png});
    window.ExportPng();
    QImage saved;
    ASSERT_TRUE(saved.load(png));
    // The picture covers the plot's contents rectangle, not the whole window.
    EXPECT_EQ(saved.size(), window.Plot()->contentsRect().size());
    EXPECT_GT(CountPixels(saved, qRgb(255, 0, 0)), 0);
    EXPECT_THAT(window.StatusLine()->text().toStdString(), HasSubstr("The drawing was saved to"));

    // A path inside a missing folder makes the save fail, which the status line reports.
    app.chooser.Script({QString::fromStdString(app.Path("no-such-folder/x.png"))});
    window.ExportPng();
    EXPECT_THAT(window.StatusLine()->text().toStdString(), HasSubstr("could not be saved"));
}

TEST_F(GalvoToolWidgetsTest, CalibrationWindowReportsAMissingFileAndBrowseLoadsAnother)
{
    CGalvoCaliGraphics window(app.Get(), nullptr, QString::fromStdString(app.Path("missing.cfg")));
    window.show();
    // The missing file is loaded after show, so its prompt appears only once events are pumped.
    ASSERT_TRUE(PumpUntil([&] { return app.prompter.LastCall().has_value(); }));
    EXPECT_EQ(app.prompter.LastCall()->text, GalvoToolTexts().Text(GalvoToolText::kOpenFileFailed));

    app.chooser.Script({Write("other.cfg", kTwoTablesConfig)});
    // With the chooser scripted, the c1609 click loads other.cfg at once, with no pumping needed.
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("c1609")), Qt::LeftButton);
    EXPECT_EQ(window.Logic().TablesRead(), 2);
    EXPECT_TRUE(window.PathEdit()->text().endsWith(QStringLiteral("other.cfg")));
}

TEST_F(GalvoToolWidgetsTest, CalculatorButtonsAndKeys)
{
    CCountorDlg calculator;
    calculator.show();
    for (const int id : {1361, 1363, 1377, 1365, 1368, 1395}) // 1 2 + 3 0 =
        QTest::mouseClick(calculator.Button(id), Qt::LeftButton);
    // 12 + 30 is shown with six decimals.
    EXPECT_EQ(calculator.Display()->text(), "42.000000");
    // The typed keys start a new entry; 1422 then shows it as ff and 1425 as 11111111.
    QTest::keyClicks(&calculator, QStringLiteral("255"));
    QTest::mouseClick(calculator.Button(1422), Qt::LeftButton);
    EXPECT_EQ(calculator.Display()->text(), "ff");
    QTest::mouseClick(calculator.Button(1425), Qt::LeftButton);
    EXPECT_EQ(calculator.Display()->text(), "11111111");
    // Delete clears the display, so the 2*4 typed next is evaluated on its own to 8.
    QTest::keyClick(&calculator, Qt::Key_Delete);
    QTest::keyClicks(&calculator, QStringLiteral("2*4"));
    QTest::keyClick(&calculator, Qt::Key_Return);
    EXPECT_EQ(calculator.Display()->text(), "8.000000");
    EXPECT_FALSE(calculator.Button(1420)->isEnabled());
    EXPECT_FALSE(calculator.Button(1421)->isEnabled());
}

TEST_F(GalvoToolWidgetsTest, FigureGeneratorOpensWithItsDefaultsAndFollowsFigureAndType)
{
    // 7 is the program number; the dialog opens on its default figure with the motor units.
    CCustomPictrue dialog(app.Get(), 7);
    EXPECT_TRUE(dialog.Field(1568)->isEnabled());
    EXPECT_FALSE(dialog.Field(1570)->isEnabled());
    EXPECT_FALSE(dialog.ArcDirection()->isEnabled());
    EXPECT_EQ(dialog.ArcDirection()->currentIndex(), 1);
    EXPECT_EQ(dialog.ZoomSlider()->value(), 5);
    EXPECT_EQ(dialog.UnitLabel(1584)->text(), "hz");
    EXPECT_EQ(dialog.UnitLabel(1588)->text(), "ms");
    // The default settings already give a preview as soon as the dialog exists.
    EXPECT_TRUE(dialog.PreviewFrame()->HasFigure());

    // Figure button 1 swaps which fields are enabled; button 3, the runway, also enables the arc
    // direction.
    QTest::mouseClick(dialog.Figures()->button(1), Qt::LeftButton);
    EXPECT_FALSE(dialog.Field(1568)->isEnabled());
    EXPECT_TRUE(dialog.Field(1570)->isEnabled());
    QTest::mouseClick(dialog.Figures()->button(3), Qt::LeftButton);
    EXPECT_TRUE(dialog.ArcDirection()->isEnabled());
    EXPECT_TRUE(dialog.Field(1572)->isEnabled());

    // Axis type 1 switches the units to khz and us and disables one field and the c1557 box.
    QTest::mouseClick(dialog.AxisTypes()->button(1), Qt::LeftButton);
    EXPECT_EQ(dialog.UnitLabel(1584)->text(), "khz");
    EXPECT_EQ(dialog.UnitLabel(1585)->text(), "us");
    EXPECT_FALSE(dialog.Field(1558)->isEnabled());
    EXPECT_FALSE(dialog.findChild<QCheckBox*>(QStringLiteral("c1557"))->isEnabled());
}

TEST_F(GalvoToolWidgetsTest, FigureGeneratorChecksItsFieldsAndGenerates)
{
    CCustomPictrue dialog(app.Get(), 7);
    // A rectangle whose width field 1572 is 0: the preview is refused and the earlier preview is
    // cleared.
    QTest::mouseClick(dialog.Figures()->button(2), Qt::LeftButton);
    dialog.Field(1572)->setText(QStringLiteral("0"));
    dialog.Preview();
    ASSERT_TRUE(app.prompter.LastCall());
    EXPECT_EQ(app.prompter.LastCall()->text, GalvoToolTexts().Text(GalvoToolText::kRectangleEmpty));
    EXPECT_FALSE(dialog.PreviewFrame()->HasFigure());

    // Generate checks the text fields: a non-number, then a non-integer where an integer is
    // needed, each prompting and leaving Program empty.
    dialog.Field(1566)->setText(QStringLiteral("12x"));
    dialog.Generate();
    EXPECT_EQ(app.prompter.LastCall()->text, GalvoToolTexts().Text(GalvoToolText::kEnterNumber));
    EXPECT_FALSE(dialog.Program());
    dialog.Field(1566)->setText(QStringLiteral("1.5"));
    dialog.Field(1011)->setText(QStringLiteral("2.5"));
    dialog.Generate();
    EXPECT_EQ(app.prompter.LastCall()->text, GalvoToolTexts().Text(GalvoToolText::kEnterInteger));
    dialog.Field(1011)->setText(QStringLiteral("20"));

    // Button c1562 generates and accepts the dialog; a zero width is allowed here, unlike in the
    // preview.
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("c1562")), Qt::LeftButton);
    ASSERT_TRUE(dialog.Program());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Mirrors the fields changed above: startX from 1566, width 0 from 1572, jumpDelay from 1011.
    FigureSettings expected;
    expected.figure = Figure::Rectangle;
    expected.startX = 1.5;
    expected.width = 0;
    expected.jumpDelay = 20;
    EXPECT_EQ(dialog.Program()->toStdString(), BuildFigureProgram(7, expected));
}

TEST_F(GalvoToolWidgetsTest, TheWindowsShowAllTheirTextsInBothLanguages)
{
    // Two pincushion tables with an ordinary line between them.
    const QString config = Write("upload.cfg", PincushionTable(1) + "I100=1\n" + PincushionTable(2));
    for (const UiLanguage language : {UiLanguage::English, UiLanguage::SimplifiedChinese}) {
        const QString suffix =
            language == UiLanguage::English ? QStringLiteral("en") : QStringLiteral("zh_CN");
        // The windows are built after the language is installed so they pick up its texts.
        InstallUiLanguage(static_cast<int>(language));

        CGalvoCaliGraphics calibration(app.Get(), nullptr, config);
        calibration.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&calibration));
        ASSERT_TRUE(PumpUntil([&] { return calibration.Logic().TablesRead() == 2; }));
        // A short pump lets the drawing settle before the grab.
        PumpFor(50);
        Save(calibration, QStringLiteral("galvo-calibration-") + suffix);
        // Second picture: fill turned on and table 2 selected.
        QTest::mouseClick(calibration.FillFullCheck(), Qt::LeftButton);
        calibration.TableList()->setCurrentIndex(1);
        PumpFor(50);
        Save(calibration, QStringLiteral("galvo-calibration-fill-") + suffix);

        CCountorDlg calculator;
        calculator.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&calculator));
        Save(calculator, QStringLiteral("galvo-calculator-") + suffix);

        CCustomPictrue generator(app.Get(), 7);
        // The runway enables the most fields, so the picture and the size checks cover them.
        QTest::mouseClick(generator.Figures()->button(3), Qt::LeftButton);
        generator.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&generator));
        PumpFor(50);
        Save(generator, QStringLiteral("galvo-figure-") + suffix);

        // Every label fits its text.
        for (QWidget* window : std::initializer_list<QWidget*>{&calibration, &calculator, &generator}) {
            for (const QLabel* label : window->findChildren<QLabel*>()) {
                // Hidden, word-wrapped and empty labels are skipped, since their width need not
                // match a one-line size hint.
                if (!label->isVisible() || label->wordWrap() || label->text().isEmpty())
                    continue;
                EXPECT_GE(label->width(), label->sizeHint().width())
                    << label->text().toStdString() << " in " << suffix.toStdString();
            }
            for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
                if (button->isVisible()) {
                    // Buttons may be up to 2 pixels narrower than their hint.
                    EXPECT_GE(button->width(), button->sizeHint().width() - 2)
                        << button->text().toStdString() << " in " << suffix.toStdString();
                }
            }
        }
    }
}

} // namespace
