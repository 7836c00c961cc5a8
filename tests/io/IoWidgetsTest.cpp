// The I/O windows as widgets on the scripted controller: every control
// inside its window and no text cut in either language (saved as PNGs with
// VERUDA_PNG_DIR), the lamps and error texts, a clicked output box, and the
// timers following the window and the main window's connection handling.

#include "app/core/UiLanguage.h"
#include "app/ui/ListColorBox.h"
#include "app/ui/MainCommands.h"
#include "app/ui/MainFrame.h"
#include "io/AnalogInputDlg.h"
#include "io/AnalogOutputDlg.h"
#include "io/IOControlDlg.h"
#include "io/IOStatusDlg.h"
#include "io/IOTestDlg.h"
#include "io/IoLamp.h"
#include "io/IoTexts.h"
#include "io/IoWindows.h"
#include "tests/io/IoTestSupport.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gmock/gmock.h>
#include <map>
#include <memory>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class IoWidgetsTest : public IoScriptedTest
{
protected:
    // Puts English back after each test, since the window test installs Chinese.
    void TearDown() override { InstallUiLanguage(static_cast<int>(UiLanguage::English)); }
};

// Every visible control lies inside the window, and labels and buttons are
// at least as wide as their text needs.
void ExpectNothingCut(QWidget& window, const QString& language)
{
    // The window's own rectangle, in its own coordinates, into which each child's place is mapped.
    const QRect shown = window.rect();
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        // Hidden children are skipped, so controls the window keeps hidden cannot fail the check.
        if (!child->isVisibleTo(&window))
            continue;
        // mapTo gives the child's origin in window coordinates, even when the child sits inside
        // nested widgets.
        const QRect place(child->mapTo(&window, QPoint(0, 0)), child->size());
        EXPECT_TRUE(shown.contains(place))
            << language.toStdString() << ": " << window.objectName().toStdString() << " "
            << child->metaObject()->className() << " \"" << child->objectName().toStdString()
            << "\" outside the window";
        const auto* label = qobject_cast<const QLabel*>(child);
        const auto* button = qobject_cast<const QAbstractButton*>(child);
        // Word-wrapped labels are left out of the width check. Other labels and every button must
        // be at least as wide as their minimum size hint.
        if ((label != nullptr && !label->wordWrap()) || button != nullptr) {
            const QString text = label != nullptr ? label->text() : button->text();
            EXPECT_GE(child->width(), child->minimumSizeHint().width())
                << language.toStdString() << ": \"" << text.toStdString() << "\" is cut in "
                << window.objectName().toStdString();
        }
    }
}

TEST_F(IoWidgetsTest, EveryWindowShowsAllItsControlsInBothLanguages)
{
    // Empty unless the variable is set. When it is set, each window is also saved there as a PNG.
    const QString folder = qEnvironmentVariable("VERUDA_PNG_DIR");
    // The scripted answers give every window something to show: lit lamps, a failed high group
    // whose error text appears, output words and analog values.
    vek.SetWord("vek_gpin_read", 0x8421);
    vek.SetWord("vek_l32exin_read", CIOTestLogic::kPlugPattern);
    vek.SetStatus("vek_h24exin_read", -1); // one group failed: its text shows
    vek.SetReply("*GPOUT1", "5");
    vek.SetWord("vek_l32exout_read", 0x40);
    vek.SetWord("vek_h24exout_read", 0x2);
    vek.SetReply("*AI2", "1.25");
    vek.SetReply("*EAI8", "9.99012");
    std::map<QString, QString> englishTitles;
    // English runs first, so its titles are recorded before the Chinese pass compares against
    // them.
    for (const UiLanguage language : {UiLanguage::English, UiLanguage::SimplifiedChinese}) {
        const QString name = language == UiLanguage::English ? "en" : "zh_CN";
        InstallUiLanguage(static_cast<int>(language));
        // The windows are built anew in each pass, after that pass's language is installed.
        CIOStatusDlg status(context.Get());
        CIOControlDlg control(context.Get());
        CIOTestDlg test(context.Get());
        CAnalogInputDlg analogIn(context.Get());
        CAnalogOutputDlg analogOut(context.Get());
        std::vector<QWidget*> windows{&status, &control, &test, &analogIn, &analogOut};
        for (QWidget* window : windows) {
            window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        }
        // The read test runs quickly to three passes and is then stopped, so the test window shows
        // a transcript and the suspended state.
        test.Logic().SetDelayMs(1);
        test.ReadTestButton()->click();
        ASSERT_TRUE(PumpUntil([&] { return test.Logic().ReadSuccesses() >= 3; }));
        test.StopButton()->click();
        analogIn.Logic().ReadInputs();
        analogOut.Value(3)->setText("2.5");
        analogOut.SetButton(3)->click();
        // A short pump lets the widgets take in the updates before they are measured.
        PumpFor(50);
        for (QWidget* window : windows) {
            ExpectNothingCut(*window, name);
            // English titles are stored by object name. In the Chinese pass, a title equal to the
            // stored one fails as untranslated.
            if (language == UiLanguage::English)
                englishTitles[window->objectName()] = window->windowTitle();
            else
                EXPECT_NE(window->windowTitle(), englishTitles[window->objectName()]) << "untranslated";
            // Each PNG is named after the window's object name plus the language, for example
            // "-zh_CN.png".
            if (!folder.isEmpty()) {
                EXPECT_TRUE(
                    window->grab().save(QDir(folder).filePath(window->objectName() + "-" + name + ".png")));
            }
        }
    }
}

TEST_F(IoWidgetsTest, AFailedReadShowsItsGroupsTextUntilTheNextTickAndLampsGoGreen)
{
    // 0x3 lights lamps 0 and 1 of the general group.
    vek.SetWord("vek_gpin_read", 0x3);
    CIOStatusDlg status(context.Get());
    status.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&status));
    EXPECT_TRUE(status.Lamp(InputGroup::General, 0)->IsSignal());
    // The first read is good, so the error text starts hidden.
    EXPECT_FALSE(status.ErrorText(InputGroup::General)->isVisible());

    vek.SetStatus("vek_gpin_read", -1);
    // Tick is called directly, so the test does not wait for the timer.
    status.Logic().Tick();
    EXPECT_TRUE(status.ErrorText(InputGroup::General)->isVisible());
    EXPECT_EQ(status.ErrorText(InputGroup::General)->text(), IoTexts().Text(IoText::kGeneralInputsFailed));
    EXPECT_FALSE(status.Lamp(InputGroup::General, 0)->IsSignal());
    // No link health monitor is set here, so the failed group goes green rather than held.
    EXPECT_FALSE(status.Lamp(InputGroup::General, 0)->IsHeld());
    // The other groups' texts stay hidden.
    EXPECT_FALSE(status.ErrorText(InputGroup::ExtLow)->isVisible());

    vek.SetStatus("vek_gpin_read", 0);
    status.Logic().Tick();
    EXPECT_FALSE(status.ErrorText(InputGroup::General)->isVisible());
    // The next good tick hides the text, and lamp 1 lights again from 0x3.
    EXPECT_TRUE(status.Lamp(InputGroup::General, 1)->IsSignal());
}

TEST_F(IoWidgetsTest, ClosingTheStatusWindowStopsItsTimer)
{
    CIOStatusDlg status(context.Get());
    status.show();
    // Showing the window starts the timer without a separate call.
    EXPECT_TRUE(status.Logic().IsTimerRunning());
    status.close();
    EXPECT_FALSE(status.Logic().IsTimerRunning());
    vek.Reset();
    // 600 ms covers more than one 500 ms period without a read.
    PumpFor(600);
    EXPECT_THAT(CallsTo(vek, "vek_gpin_read"), IsEmpty());
}

TEST_F(IoWidgetsTest, ClickingBox10030WritesBit6AndAFailedWritePutsTheBoxBack)
{
    CIOControlDlg control(context.Get());
    control.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
    // Box index 30 is the box named Box10030. Its click below writes 64, which is bit 6, to the
    // low extended output word.
    EXPECT_EQ(control.Box(30)->objectName(), "Box10030");
    // Box 80 is labelled bit 56. That bit lies in the high word at position 56 - 32 = 24, so its
    // click writes 16777216, which is 1 << 24.
    EXPECT_EQ(control.Box(80)->text(), "bit 56");
    QTest::mouseClick(control.Box(30), Qt::LeftButton);
    EXPECT_THAT(CallsTo(vek, "vek_l32exout_write"), ElementsAre("1,1,64"));

    // The high output write is made to fail before the click.
    vek.SetStatus("vek_h24exout_write", -1);
    QTest::mouseClick(control.Box(80), Qt::LeftButton);
    EXPECT_THAT(CallsTo(vek, "vek_h24exout_write"), ElementsAre("1,1,16777216"));
    // The failed write puts the box back to unchecked and raises one prompt with the high output
    // text.
    EXPECT_FALSE(control.Box(80)->isChecked());
    ASSERT_EQ(context.prompter.CallCount(), 1u);
    EXPECT_EQ(context.prompter.LastCall()->text, IoTexts().Text(IoText::kHighOutputSetFailed));
}

TEST_F(IoWidgetsTest, TheAnalogInputsGoOnWhileHiddenAndStopWhenClosed)
{
    CAnalogInputDlg analog(context.Get());
    // Before the window is shown nothing has been read, so the value fields are empty.
    EXPECT_EQ(analog.Value(0)->text(), "") << "nothing shown before the controller answered";
    analog.show();
    EXPECT_TRUE(analog.Logic().IsTimerRunning());
    analog.hide();
    // Hiding keeps the analog timer running, unlike the status window's timer.
    EXPECT_TRUE(analog.Logic().IsTimerRunning());
    analog.show();
    // The window is shown again before closing, and the close stops the timer.
    analog.close();
    EXPECT_FALSE(analog.Logic().IsTimerRunning());
}

TEST_F(IoWidgetsTest, AnAnalogSetTellsItsResultOnTheWindowsLine)
{
    CAnalogOutputDlg analog(context.Get());
    analog.Value(3)->setText("2.5");
    analog.SetButton(3)->click();
    // "2.5" goes out for channel 3 with the value formatted to six decimals, 2.500000. The result
    // line uses the same formatting.
    EXPECT_THAT(CallsTo(vek, "vek_send_line"), ElementsAre("1,\"#3D2.500000\""));
    EXPECT_EQ(analog.Result()->text(), IoTexts().Text(IoText::kAnalogSet).arg(3).arg("2.500000"));
}

// The main window stops the input status and analog input timers when the
// link is lost and starts them again after a reconnection, but only those
// of windows that are shown (or, for the analog inputs, not closed); its
// closing stops them all.
TEST_F(IoWidgetsTest, TheMainWindowStopsAndStartsTheTimersWithTheConnection)
{
    QTemporaryDir folder;
    MainFrameOptions options;
    // The profile lives in a temporary folder that is removed when the test ends.
    options.profilePath = QDir(folder.path()).filePath("profile.ini");
    CMainFrame frame(context.Get(), std::move(options));
    // Registers the I/O windows with the frame's tool windows, so the commands below can open
    // them.
    RegisterIoWindows(context.Get(), frame);
    frame.show();
    auto* status = qobject_cast<CIOStatusDlg*>(frame.ToolWindows().Open(Cmd::kIoInputStatus));
    auto* analog = qobject_cast<CAnalogInputDlg*>(frame.ToolWindows().Open(Cmd::kAnalogInput));
    ASSERT_NE(status, nullptr);
    ASSERT_NE(analog, nullptr);
    // Opening the two windows starts both timers.
    EXPECT_TRUE(status->Logic().IsTimerRunning());
    EXPECT_TRUE(analog->Logic().IsTimerRunning());
    auto* control = qobject_cast<CIOControlDlg*>(frame.ToolWindows().Open(Cmd::kIoOutputControl));
    ASSERT_NE(control, nullptr);
    // The loop-back test, without a ribbon button, opens from the output window.
    EXPECT_EQ(frame.ToolWindows().Window(Cmd::kExtendedIoTest), nullptr);
    control->LoopBackTestButton()->click();
    ASSERT_NE(frame.ToolWindows().Window(Cmd::kExtendedIoTest), nullptr);
    EXPECT_TRUE(frame.ToolWindows().Window(Cmd::kExtendedIoTest)->isVisible());
    // The analog output window opens too, though no timer of its is checked here.
    EXPECT_NE(frame.ToolWindows().Open(Cmd::kAnalogOutput), nullptr);

    // OnReconnected(false) stands for a lost link and stops both timers. OnReconnected(true)
    // starts them again.
    frame.OnReconnected(false);
    EXPECT_FALSE(status->Logic().IsTimerRunning());
    EXPECT_FALSE(analog->Logic().IsTimerRunning());
    frame.OnReconnected(true);
    EXPECT_TRUE(status->Logic().IsTimerRunning());
    EXPECT_TRUE(analog->Logic().IsTimerRunning());

    // A hidden status window and a closed analog window keep the next reconnection from restarting
    // their timers.
    status->hide();
    analog->close();
    frame.OnReconnected(true);
    EXPECT_FALSE(status->Logic().IsTimerRunning());
    EXPECT_FALSE(analog->Logic().IsTimerRunning());

    // Opening again returns the same window, and showing it restarts its timer.
    EXPECT_EQ(frame.ToolWindows().Open(Cmd::kIoInputStatus), status) << "made once, shown again";
    EXPECT_TRUE(status->Logic().IsTimerRunning());
    frame.close();
    // Closing the frame removes its tool windows, so the lookup no longer finds the status window.
    EXPECT_EQ(frame.ToolWindows().Window(Cmd::kIoInputStatus), nullptr);
}

} // namespace
