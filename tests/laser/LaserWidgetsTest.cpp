// The laser windows as widgets on the scripted controller: every control
// shown whole in both languages (saved as PNGs with VERUDA_PNG_DIR set), the
// burst that ends when its window closes or the link stops answering, the
// capacitor query that follows the window, and the registration with the
// main window.

#include "app/core/UiLanguage.h"
#include "app/ui/MainCommands.h"
#include "app/ui/MainFrame.h"
#include "laser/CapacitancefrequencyDlg.h"
#include "laser/FiberLaserCtrlDlg.h"
#include "laser/HeightAdjusterDlg.h"
#include "laser/LaserControlDlg.h"
#include "laser/LaserWindows.h"
#include "laser/LightControl.h"
#include "link/ui/LinkHealthMonitor.h"
#include "tests/laser/LaserTestSupport.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gmock/gmock.h>
#include <memory>

using ::testing::Contains;
using ::testing::ElementsAre;

namespace {

class LaserWidgetsTest : public LaserScriptedTest
{
protected:
    // The scripted replies to ^PRT_25; and ^PRT_27; are in place before any window is built. The
    // capacitor window shows "152340 Hz" straight after construction, before it is ever shown.
    void SetUp() override
    {
        LaserScriptedTest::SetUp();
        vek.SetReply("^PRT_25;", "152340 Hz");
        vek.SetReply("^PRT_27;", "1500");
    }
    // The first test installs Simplified Chinese partway through, so English is restored here for
    // the tests after it.
    void TearDown() override { InstallUiLanguage(static_cast<int>(UiLanguage::English)); }

    // Controls carry object names of the form "c" followed by their id, so id 1415 is looked up as
    // "c1415". Gives nullptr if no child of that type has the name.
    template <typename Control> static Control* Find(const QWidget& window, int id)
    {
        return window.findChild<Control*>(QStringLiteral("c%1").arg(id));
    }
};

// Every visible control lies inside the window and has the room its text asks for.
void ExpectAllControlsShown(const QWidget& window, const QString& language)
{
    // Uses the window's own rect in its own coordinates. Each visible child's place is mapped into
    // the same coordinates before the containment check.
    const QRect shown = window.rect();
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        // isVisibleTo is judged relative to the window, so children hidden inside it are skipped
        // whether or not the window itself is on screen.
        if (!child->isVisibleTo(&window))
            continue;
        const QRect place(child->mapTo(&window, QPoint(0, 0)), child->size());
        // Failure prefix such as `en <window name>: QLabel "c1528"`, naming the language, window,
        // class and control.
        const std::string where = language.toStdString() + " " + window.objectName().toStdString() + ": " +
                                  child->metaObject()->className() + " \"" +
                                  child->objectName().toStdString() + "\"";
        EXPECT_TRUE(shown.contains(place)) << where << " outside the window";
        const auto* label = qobject_cast<const QLabel*>(child);
        // Only buttons and labels that do not wrap must reach their size hint's width. A wrapping
        // label can trade width for height, so it is left out.
        if (qobject_cast<const QAbstractButton*>(child) != nullptr ||
            (label != nullptr && !label->wordWrap())) {
            EXPECT_GE(child->width(), child->sizeHint().width()) << where << " is cut";
        }
    }
}

TEST_F(LaserWidgetsTest, EveryWindowShowsAllItsControlsInBothLanguages)
{
    // When the variable is unset or empty, the folder is empty and no PNGs are written; only the
    // layout checks run.
    const QString folder = qEnvironmentVariable("VERUDA_PNG_DIR");
    std::vector<QString> englishTitles;
    for (const UiLanguage language : {UiLanguage::English, UiLanguage::SimplifiedChinese}) {
        const QString name = language == UiLanguage::English ? "en" : "zh_CN";
        InstallUiLanguage(static_cast<int>(language));
        // The windows are rebuilt for each language, so each set is constructed with that language
        // already installed.
        std::vector<std::unique_ptr<QDialog>> windows;
        windows.emplace_back(new CLaserControlDlg(context.Get()));
        windows.emplace_back(new CFiberLaserCtrlDlg(context.Get()));
        windows.emplace_back(new CLightControl(context.Get()));
        windows.emplace_back(new CapacitancefrequencyDlg(context.Get()));
        windows.emplace_back(new HeightAdjusterDlg(context.Get()));
        // A status as long as they come, to see it wrap.
        static_cast<CLaserControlDlg&>(*windows[0])
            .Logic()
            .Keep(static_cast<CLaserControlDlg&>(*windows[0]).ReadFields());
        for (const auto& window : windows) {
            window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        }
        // Lets queued events and layout run before anything is measured.
        PumpFor(100);
        // Titles are matched by index. English comes first in the loop, so its titles are recorded
        // before the Chinese pass compares each one against the English title at the same
        // position.
        for (size_t i = 0; i < windows.size(); ++i) {
            if (language == UiLanguage::English)
                englishTitles.push_back(windows[i]->windowTitle());
            else
                EXPECT_NE(windows[i]->windowTitle(), englishTitles.at(i)) << "untranslated";
        }
        for (const auto& window : windows) {
            ExpectAllControlsShown(*window, name);
            if (!folder.isEmpty()) {
                // Files are named like "laser-<object name>-zh_CN.png" in the chosen folder.
                EXPECT_TRUE(window->grab().save(
                    QDir(folder).filePath("laser-" + window->objectName() + "-" + name + ".png")));
            }
        }
        // The capacitor frequency held over a link that stopped answering.
        auto& capacitor = static_cast<CapacitancefrequencyDlg&>(*windows[3]);
        // The NotAnswering state is pushed straight into the logic, with no health monitor. After
        // a short pump the paused layout is checked again, and the frequency must now carry a
        // tooltip.
        capacitor.Logic().FollowLinkState(ELinkState::NotAnswering);
        PumpFor(20);
        ExpectAllControlsShown(capacitor, name);
        EXPECT_FALSE(capacitor.Frequency()->toolTip().isEmpty());
        if (!folder.isEmpty()) {
            EXPECT_TRUE(
                capacitor.grab().save(QDir(folder).filePath("laser-capacitor-paused-" + name + ".png")));
        }
    }
}

TEST_F(LaserWidgetsTest, KeepLaserRunsWhileTheWindowPaintsAndClosingItSwitchesTheChannelOff)
{
    CLaserControlDlg window(context.Get());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // A 5000 ms hold is typed in, then the button with id 1415 starts the keep. While it runs,
    // that button and the one with id 1021 are disabled.
    Find<QLineEdit>(window, CLaserControlLogic::kKeepTime)->setText("5000");
    QTest::mouseClick(Find<QPushButton>(window, 1415), Qt::LeftButton);
    ASSERT_TRUE(window.Logic().IsKeeping());
    EXPECT_FALSE(Find<QPushButton>(window, 1415)->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(window, 1021)->isEnabled());
    PumpFor(50);
    EXPECT_EQ(Find<QLabel>(window, 1528)->text(), "Tip: channel 1 is on for 5000 ms.");

    window.close();
    EXPECT_FALSE(window.Logic().IsKeeping());
    // Exactly three commands: the frequency and duty setting, the open, and the close that the
    // window's close triggers.
    EXPECT_THAT(Sent(), ElementsAre("SPWM 50000,50.000000", "SPWM OPEN", "SPWM CLOSE"));
    EXPECT_TRUE(Find<QPushButton>(window, 1415)->isEnabled());
}

TEST_F(LaserWidgetsTest, KeepLaserEndsWhenTheLinkHealthSeesTheLinkStopAnswering)
{
    // The monitor watches the same link and is set on the context before the window is created.
    CLinkHealthMonitor health(link);
    context.Get().SetLinkHealth(&health);
    CLaserControlDlg window(context.Get());
    window.show();
    Find<QLineEdit>(window, CLaserControlLogic::kKeepTime)->setText("5000");
    QTest::mouseClick(Find<QPushButton>(window, 1415), Qt::LeftButton);
    ASSERT_TRUE(window.Logic().IsKeeping());

    // Three P1 queries on the link time out, so the monitor sees exchanges fail. The keep must
    // then end, and SPWM CLOSE be sent, within 2000 ms.
    vek.SetReply("P1", "", VEK_E_TIMEOUT);
    std::string reply;
    for (int i = 0; i < 3; ++i)
        link.Query("P1", reply, 64);
    ASSERT_TRUE(PumpUntil([&] { return !window.Logic().IsKeeping(); }, 2000));
    EXPECT_THAT(Sent(), Contains("SPWM CLOSE"));
    // `health` is a local that dies at the end of the test while `context` lives on in the
    // fixture, so the pointer is cleared first.
    context.Get().SetLinkHealth(nullptr);
}

TEST_F(LaserWidgetsTest, AFieldThatIsNoNumberGetsTheCursor)
{
    CLaserControlDlg window(context.Get());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QLineEdit* frequency = Find<QLineEdit>(window, CLaserControlLogic::kFrequency);
    // "2O" ends in a letter O, so it is not a number and the pulse width stays empty. Clicking the
    // button with id 1021 puts the cursor in the bad field with its whole text selected.
    frequency->setText("2O");
    EXPECT_EQ(Find<QLineEdit>(window, CLaserControlLogic::kPulseWidth)->text(), "");
    QTest::mouseClick(Find<QPushButton>(window, 1021), Qt::LeftButton);
    EXPECT_TRUE(frequency->hasFocus());
    EXPECT_EQ(frequency->selectedText(), "2O");
    frequency->setText("20");
    EXPECT_EQ(Find<QLineEdit>(window, CLaserControlLogic::kPulseWidth)->text(), "25.000");
}

TEST_F(LaserWidgetsTest, TheCapacitorQueryRunsWhileTheWindowIsShownAndGreysAStaleValue)
{
    CapacitancefrequencyDlg window(context.Get());
    // The constructor has already queried once and ticked auto query. The timer, however, runs
    // only while the window is shown. A timeout keeps the old text and explains it in the tooltip.
    EXPECT_EQ(window.Frequency()->text(), "152340 Hz");
    EXPECT_TRUE(window.AutoQuery()->isChecked());
    window.show();
    EXPECT_TRUE(window.Logic().IsTimerRunning());
    vek.SetReply("^PRT_25;", "", VEK_E_TIMEOUT);
    ASSERT_TRUE(PumpUntil([&] { return !window.Frequency()->toolTip().isEmpty(); }, 2000));
    EXPECT_EQ(window.Frequency()->text(), "152340 Hz");
    window.hide();
    EXPECT_FALSE(window.Logic().IsTimerRunning());
    window.show();
    EXPECT_TRUE(window.Logic().IsTimerRunning()) << "auto query stays ticked";
    window.AutoQuery()->click();
    EXPECT_FALSE(window.Logic().IsAutoQuery());
    EXPECT_FALSE(window.Logic().IsTimerRunning());
}

TEST_F(LaserWidgetsTest, TheMainWindowOpensEachLaserWindowOnceAndShowsItAgain)
{
    // The profile file goes into a fresh temporary folder, which is removed when the test ends.
    QTemporaryDir folder;
    MainFrameOptions options;
    options.profilePath = QDir(folder.path()).filePath("profile.ini");
    CMainFrame frame(context.Get(), std::move(options));
    RegisterLaserWindows(context.Get(), frame);
    for (int command : {Cmd::kLaser, Cmd::kFiberLaser, Cmd::kLightControl, Cmd::kCapacitanceFrequency,
                        Cmd::kHeightUpload}) {
        QWidget* first = frame.ToolWindows().Open(command);
        ASSERT_NE(first, nullptr) << command;
        first->close();
        // Opening after a close returns the same pointer, so the window is kept rather than built
        // again.
        EXPECT_EQ(frame.ToolWindows().Open(command), first) << command;
    }
    EXPECT_NE(qobject_cast<CLaserControlDlg*>(frame.ToolWindows().Window(Cmd::kLaser)), nullptr);
    // The tool windows are destroyed before the frame and context go out of scope.
    frame.ToolWindows().DestroyAll();
}

} // namespace
