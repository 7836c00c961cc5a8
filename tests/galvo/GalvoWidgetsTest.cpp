// The galvanometer windows as widgets on the scripted controller: controls
// bound to the logic, typed text read as each field's kind, focus after a
// refusal, the correction table's spin, and both windows laid out in both
// languages (saved as PNGs when VERUDA_PNG_DIR is set).

#include "app/core/UiLanguage.h"
#include "galvo/GalvoControlDlg.h"
#include "galvo/GalvoCorrectDialog.h"
#include "tests/galvo/GalvoTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

class GalvoWidgetsTest : public GalvoScriptedTest
{
protected:
    // Switches back to English after each test, because several tests install Chinese and a later
    // test would otherwise build its windows in that language.
    void TearDown() override { InstallUiLanguage(static_cast<int>(UiLanguage::English)); }

    // Finds a line edit by the object name "c" followed by its id; it returns null when no such
    // edit exists, so a mistyped id crashes the test at its first use.
    static QLineEdit* Edit(const QDialog& dialog, int id)
    {
        return dialog.findChild<QLineEdit*>(QStringLiteral("c%1").arg(id));
    }
    static QPushButton* ButtonOf(const QDialog& dialog, int id)
    {
        return dialog.findChild<QPushButton*>(QStringLiteral("c%1").arg(id));
    }
    // Sets the whole text at once instead of sending keystrokes, so the window reads it only when
    // a button asks for the fields.
    static void Type(QLineEdit* edit, const QString& text) { edit->setText(text); }
};

// Every visible control lies inside the window and no label is cut.
void ExpectLaidOut(const QDialog& dialog, const QString& language)
{
    // The dialog's own rectangle starts at (0,0), so every child position is mapped into that
    // frame before it is compared.
    const QRect shown = dialog.rect();
    for (const QWidget* child : dialog.findChildren<QWidget*>()) {
        // Hidden controls take no space, so their geometry says nothing about the layout.
        if (!child->isVisibleTo(&dialog))
            continue;
        // mapTo works through every level of parent widgets, so a control nested in a group box is
        // placed in dialog coordinates too.
        const QRect place(child->mapTo(&dialog, QPoint(0, 0)), child->size());
        EXPECT_TRUE(shown.contains(place)) << language.toStdString() << ": \""
                                           << child->objectName().toStdString() << "\" outside the window";
        // A word-wrapping label may be narrower than its one-line size hint without losing text,
        // so only labels that do not wrap are checked.
        if (const auto* label = qobject_cast<const QLabel*>(child); label && !label->wordWrap()) {
            EXPECT_GE(label->width(), label->sizeHint().width())
                << language.toStdString() << ": label \"" << label->text().toStdString() << "\" is cut";
        }
        if (const auto* button = qobject_cast<const QAbstractButton*>(child)) {
            EXPECT_GE(button->width(), button->sizeHint().width())
                << language.toStdString() << ": \"" << button->text().toStdString() << "\" is cut";
        }
    }
}

TEST_F(GalvoWidgetsTest, BothWindowsShowAllTheirControlsInBothLanguages)
{
    // These replies give the control window's first refresh its values; the field checks below
    // expect 1000 and 3, both taken from the CSD2 reply.
    vek.SetReply("CSD2", "&2 X1000/3#5 Y1000#6 Z0");
    vek.SetReply("I502", "4");
    vek.SetReply("I602", "5");
    vek.SetReply("I5284", "50");
    vek.SetReply("SGCP 1", "CT2D1 Paras:BSX110 BSY110 LF163 KNX0.95 RVX1");
    const QString folder = qEnvironmentVariable("VERUDA_PNG_DIR");
    // Each pass builds both windows again after installing the language, so every text is
    // translated when the window is made.
    for (const UiLanguage language : {UiLanguage::English, UiLanguage::SimplifiedChinese}) {
        const QString name = language == UiLanguage::English ? "en" : "zh_CN";
        InstallUiLanguage(static_cast<int>(language));
        CGalvoControlDlg control(context.Get());
        control.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
        // Fifty milliseconds of events let the layout and the refresh settle before the geometry
        // is measured.
        PumpFor(50);
        ExpectLaidOut(control, name);
        EXPECT_EQ(Edit(control, 1239)->text(), "1000") << "the window shows what Refresh read";
        EXPECT_EQ(Edit(control, 1245)->text(), "3");
        CGalvoCorrectDialog correct(context.Get());
        correct.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&correct));
        PumpFor(50);
        ExpectLaidOut(correct, name);
        EXPECT_EQ(Edit(correct, 1685)->text(), "163");
        // With VERUDA_PNG_DIR unset or empty, nothing is written and only the layout is checked.
        if (!folder.isEmpty()) {
            EXPECT_TRUE(control.grab().save(QDir(folder).filePath("galvo-control-" + name + ".png")));
            EXPECT_TRUE(correct.grab().save(QDir(folder).filePath("galvo-correct-" + name + ".png")));
        }
    }
}

TEST_F(GalvoWidgetsTest, ShowingTheControlWindowRefreshesAndTheListRefreshesAgain)
{
    vek.SetReply("CSD3", "&3 X2000#9 Y2000#10 Z0");
    vek.SetReply("I902", "2");
    vek.SetReply("I1002", "3");
    CGalvoControlDlg dialog(context.Get());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Reset drops the traffic and the replies from the first refresh, so the replies are set again
    // for the refresh that the list triggers.
    vek.Reset();
    vek.SetReply("CSD3", "&3 X2000#9 Y2000#10 Z0");
    vek.SetReply("I902", "2");
    vek.SetReply("I1002", "3");
    // Index 2 is the third entry; the CSD3 replies and the status line tie it to CS3.
    dialog.findChild<QComboBox*>("c1428")->setCurrentIndex(2);
    EXPECT_EQ(Edit(dialog, 1238)->text(), "9");
    EXPECT_EQ(Edit(dialog, 1224)->text(), "10");
    EXPECT_EQ(Edit(dialog, 1541)->text(), "Analog vibration mirror");
    EXPECT_EQ(dialog.StatusLine()->text(), "Read CS3 from the controller.");
}

TEST_F(GalvoWidgetsTest, ApplyWithAZeroDenominatorFocusesItAndSendsNothing)
{
    CGalvoControlDlg dialog(context.Get());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Without an active window QApplication::focusWidget() stays null, and the focus check at the
    // end could not pass.
    dialog.activateWindow();
    Type(Edit(dialog, 1238), "5");
    Type(Edit(dialog, 1224), "6");
    Type(Edit(dialog, 1247), "0");
    // Traffic from showing the window is cleared, so an empty list afterwards means Apply sent
    // nothing.
    vek.Reset();
    QTest::mouseClick(ButtonOf(dialog, 1427), Qt::LeftButton);
    EXPECT_TRUE(Traffic(vek).empty());
    EXPECT_EQ(context.prompter.LastCall()->text, "Denominator can't be 0!");
    EXPECT_EQ(QApplication::focusWidget(), Edit(dialog, 1247));
}

TEST_F(GalvoWidgetsTest, TextThatIsNotItsFieldsKindIsNamedAndTheHeldValueStays)
{
    vek.SetReply("open gmbuf", "GMBUF OPEN");
    CGalvoControlDlg dialog(context.Get());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    Type(Edit(dialog, 1213), "twenty");
    // Fields are read in turn and reading stops at the first bad one, so this 40 is never read.
    Type(Edit(dialog, 1010), "40"); // after the bad field: not read either
    vek.Reset();
    vek.SetReply("open gmbuf", "GMBUF OPEN");
    QTest::mouseClick(ButtonOf(dialog, 1244), Qt::LeftButton);
    EXPECT_EQ(context.prompter.Calls().front().text, "Please enter a number.");
    // The side and the frequency keep the values they held before the bad text was typed.
    EXPECT_DOUBLE_EQ(dialog.Logic().Current().side, 20.0);
    EXPECT_DOUBLE_EQ(dialog.Logic().Current().frequencyKhz, 80.0);
    // Index 4 is the fifth line of traffic since the reset; the first four are the buffer exchange
    // and what comes before the figure's move.
    EXPECT_EQ(Traffic(vek)[4], "> G01X-5.000000Y15.000000") << "the figure runs with the held values";
    EXPECT_EQ(dialog.StatusLine()->text(), "Rectangle test: the controller has drawn the figure.");
}

TEST_F(GalvoWidgetsTest, ExitWhileAFigureIsDrawnClosesOnceTheWaitHasEnded)
{
    vek.SetReply("open gmbuf", "GMBUF OPEN");
    vek.SetReply("PR", "1,B,5");
    // QPointer clears itself when the window deletes itself, which is how the test sees that the
    // close also freed the window.
    QPointer<CGalvoControlDlg> dialog = new CGalvoControlDlg(context.Get());
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    // The timer is armed before the click because the click returns only after the drawing's wait
    // has ended; the timer fires while that wait runs.
    QTimer::singleShot(200, [&] {
        EXPECT_FALSE(ButtonOf(*dialog, 1427)->isEnabled()) << "only Exit stays live";
        QTest::mouseClick(ButtonOf(*dialog, 2), Qt::LeftButton);
    });
    QTest::mouseClick(ButtonOf(*dialog, 1243), Qt::LeftButton);
    // Waits up to 3 s; the window must close by itself after the wait, since the Exit click came
    // while the figure was still being drawn.
    ASSERT_TRUE(PumpUntil([&] { return dialog.isNull(); }, 3000)) << "closed and deleted";
}

TEST_F(GalvoWidgetsTest, TheSpinStepsTheTableAndApplySendsTheControls)
{
    CGalvoCorrectDialog dialog(context.Get());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    vek.Reset();
    // One step down from the shown table moves the spin to 8, and the window then asks the
    // controller for table 8 alone.
    QTest::mouseClick(dialog.findChild<QToolButton*>("c1688down"), Qt::LeftButton);
    EXPECT_EQ(Edit(dialog, 1689)->text(), "8");
    EXPECT_THAT(Traffic(vek), ElementsAre("SGCP 8"));
    // The empty reply names no key: the window shows the table's defaults.
    EXPECT_EQ(Edit(dialog, 1686)->text(), "50");
    Type(Edit(dialog, 1685), "163");
    Type(Edit(dialog, 1667), "1.6");
    Type(Edit(dialog, 1668), "1.2");
    // The check box is set before the failed Apply and left as it is, so the second Apply sends it
    // along with the corrected field.
    dialog.findChild<QCheckBox*>("c1683")->setChecked(true);
    vek.Reset();
    QTest::mouseClick(ButtonOf(dialog, 1184), Qt::LeftButton);
    // Range checks come before any sending, so one bad field stops the whole command.
    EXPECT_TRUE(Traffic(vek).empty()) << "KNX 1.6 lies outside 0.5..1.5";
    Type(Edit(dialog, 1667), "1");
    QTest::mouseClick(ButtonOf(dialog, 1184), Qt::LeftButton);
    EXPECT_THAT(Traffic(vek),
                ElementsAre("SGCP 8 BSX50 BSY50 LF163 KNX1 KPX1.2 KNY1 KPY1 DNX0 DPX0 DNY0 DPY0 TNX0 "
                            "TPX0 TNY0 TPY0 SWT0 RVX0 RVY1"));
    // The text pane shows the exact line that went to the controller.
    EXPECT_EQ(dialog.findChild<QPlainTextEdit*>("c1360")->toPlainText().toStdString(), Traffic(vek).back());
}

} // namespace
