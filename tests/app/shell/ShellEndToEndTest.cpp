// The application as the veruda executable puts it together (its panes and
// windows wired in), on the real controller library against vek-sim.

#include "SimProcess.h"
#include "SubsystemWindows.h"
#include "app/core/AppTexts.h"
#include "app/core/Monitor.h"
#include "app/core/RecordingFileChooser.h"
#include "app/core/RecordingPrompter.h"
#include "app/core/UiLanguage.h"
#include "app/ui/AboutDlg.h"
#include "app/ui/CommandRouter.h"
#include "app/ui/ListColorBox.h"
#include "app/ui/MainCommands.h"
#include "app/ui/VerUdaApp.h"
#include "link/ui/CommParasSetDlg.h"
#include "link/ui/CommParasSetDlgLogic.h"
#include "motors/MotorStatusDialog.h"
#include "motors/MotorStatusPane.h"
#include "support/AssembledAppOptions.h"
#include "terminal/CmdDialog.h"
#include "terminal/CmdPane.h"
#include "terminal/ErrPane.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Counts Start and Stop calls, so the test can check that the frame stops its monitors when the
// link goes offline and starts them again on reconnect.
class CountingMonitor : public IMonitor
{
public:
    void Start() override { ++starts; }
    void Stop() override { ++stops; }
    int starts = 0;
    int stops = 0;
};

class ShellEndToEndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (vektest::CSimProcess::Program().empty())
            GTEST_SKIP() << "vek-sim was not built";
        ::setenv("VEK_TIMEOUT_MS", "1000", 1);
        ASSERT_TRUE(m_folder.isValid());
        QDir(m_folder.path()).mkpath(QStringLiteral("state"));
        m_sim = std::make_unique<vektest::CSimProcess>(Path("state"), Path("sim.log"));
        ASSERT_TRUE(m_sim->Start(kSimArguments)) << m_sim->Log();
        std::ofstream(Path("Settings.ini"))
            << "[CommParas]\r\nCommType=1\r\nIPAddress=127.0.0.1\r\nIPPort=" << m_sim->Port()
            << "\r\n[PLCParas]\r\nPlcCompliePath=CPLC/Compiler/arm"
            << "\r\nPlcFilePath=CPLC/Plcprog\r\n[SystemSet]\r\nLanguage=en\r\n";
        std::ofstream(Path("VekSyntax.txt")) << "[Prog]\r\n";
    }

    // Puts English back after each test, because a test may have started the application in
    // Chinese.
    void TearDown() override { InstallUiLanguage(CToolSettings::kEnglish); }

    std::string Path(const char* name) const { return QDir(m_folder.path()).filePath(name).toStdString(); }

    VerUdaAppOptions Options() const { return AssembledAppOptions(m_folder.path()); }

    // Sends the keystrokes to the terminal's entry and then presses Return, so a command takes the
    // same path as one typed by a user.
    static void Type(CCmdDialog& terminal, const QString& command)
    {
        QTest::keyClicks(terminal.Entry(), command);
        QTest::keyClick(terminal.Entry(), Qt::Key_Return);
    }

    // Returns the transcript's newest line. On an empty transcript the index is -1, for which
    // GetText gives an empty string.
    static QString LastLine(const CCmdDialog& terminal)
    {
        const CListColorBox* transcript = terminal.Transcript();
        return transcript->GetText(transcript->GetCount() - 1);
    }

    // Five motors, a count the application must learn from the controller, as the MotorCount check
    // confirms.
    inline static const std::vector<std::string> kSimArguments = {"--motors", "5"};

    QTemporaryDir m_folder;
    std::unique_ptr<vektest::CSimProcess> m_sim;
    // These record prompts and file choices instead of showing dialogs, so any prompt during
    // startup shows up in CallCount.
    CRecordingPrompter m_prompter;
    CRecordingFileChooser m_chooser;
};

TEST_F(ShellEndToEndTest, StartTypeReconnectAgainstTheVirtualController)
{
    CVerUdaApp app(m_prompter, m_chooser, Options());
    ASSERT_TRUE(app.Link().IsLibraryLoaded()) << app.Link().LibraryLoad().WarningText();
    ASSERT_TRUE(app.Startup());
    // LastCall is dereferenced only inside the failure message, which gtest builds only when the
    // check fails.
    EXPECT_EQ(m_prompter.CallCount(), 0u) << m_prompter.LastCall()->text.toStdString();
    EXPECT_TRUE(app.Link().IsOpen());
    EXPECT_FALSE(app.Link().IsOffline());
    EXPECT_EQ(app.Context().MotorCount(), 5) << "learned from #N";

    CMainFrame& frame = *app.MainFrame();
    auto* pane = qobject_cast<CCmdPane*>(frame.Pane(PaneId::Terminal));
    ASSERT_NE(pane, nullptr);
    ASSERT_NE(qobject_cast<CErrPane*>(frame.Pane(PaneId::Output)), nullptr);
    // Compared by address: the context's output log must be the very log owned by the Output pane.
    EXPECT_EQ(app.Context().OutputLog(), &qobject_cast<CErrPane*>(frame.Pane(PaneId::Output))->Log());
    EXPECT_EQ(pane->windowTitle(), AppTexts().Text(31114));
    CCmdDialog& terminal = pane->Dialog();
    const int welcomeLines = terminal.Transcript()->GetCount();
    ASSERT_EQ(welcomeLines, 1);

    Type(terminal, QStringLiteral("I100=7"));
    Type(terminal, QStringLiteral("I100"));
    EXPECT_EQ(terminal.Transcript()->GetText(3), QStringLiteral("I100"));
    EXPECT_EQ(LastLine(terminal), QStringLiteral("7"));
    EXPECT_EQ(terminal.Transcript()->GetLineColour(4), QColor(0, 255, 0));

    CountingMonitor monitor;
    frame.AddMonitor(monitor);

    // The controller goes away: reconnecting fails and leaves offline mode.
    m_sim->Stop();
    CCommParasSetDlgLogic connection(app.Context(), frame);
    connection.Initialise();
    // With the simulator stopped, Apply must fail and leave the link offline. The frame must then
    // stop the monitor once and add the offline welcome line, taking the count from 5 to 6.
    EXPECT_FALSE(connection.Apply());
    EXPECT_TRUE(app.Link().IsOffline());
    EXPECT_EQ(monitor.stops, 1);
    EXPECT_EQ(terminal.Transcript()->GetCount(), 6);
    EXPECT_EQ(terminal.Transcript()->GetLineColour(5), QColor(255, 100, 0)) << "offline welcome line";

    // It comes back: the Communication command's dialog reconnects.
    ASSERT_TRUE(m_sim->Start(kSimArguments)) << m_sim->Log();
    // Runs once the modal loop of the communication dialog has started, and clicks its Confirm
    // button to reconnect with the settings already filled in.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CCommParasSetDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("Confirm"))
                button->click();
        }
    });
    // A guard that rejects any modal dialog still open after ten seconds, so Execute cannot block
    // for ever.
    QTimer::singleShot(10000, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject(); // never leave the test waiting
    });
    ASSERT_TRUE(frame.Commands().Execute(Cmd::kTransfer));
    EXPECT_TRUE(app.Link().IsOpen());
    EXPECT_FALSE(app.Link().IsOffline());
    EXPECT_EQ(monitor.starts, 1);
    ASSERT_EQ(terminal.Transcript()->GetCount(), 7);
    EXPECT_EQ(terminal.Transcript()->GetLineColour(6), QColor(255, 255, 255)) << "connected welcome line";

    Type(terminal, QStringLiteral("I100=9"));
    Type(terminal, QStringLiteral("I100"));
    // Typing after the reconnect must reach the restarted simulator and read back the new value.
    EXPECT_EQ(LastLine(terminal), QStringLiteral("9"));

    // Saving to flash goes to the controller.
    ASSERT_TRUE(frame.Commands().Execute(Cmd::kFlashSave));
    EXPECT_TRUE(frame.IsFlashSaved());
    // Detached before the local monitor is destroyed at the end of the test.
    frame.RemoveMonitor(monitor);
}

TEST_F(ShellEndToEndTest, WindowsOfTheExecutableAreServed)
{
    CVerUdaApp app(m_prompter, m_chooser, Options());
    ASSERT_TRUE(app.Startup());
    CCommandRouter& commands = app.MainFrame()->Commands();
    // Each of these commands must have an enabled action once the application has started.
    for (const int id : {Cmd::kTransfer, Cmd::kAbout, Cmd::kTerminal, Cmd::kShowOutput, Cmd::kFlashSave})
        EXPECT_TRUE(commands.Action(id)->isEnabled()) << id;
    int aboutBoxes = 0;
    // Fires inside the modal loop that Execute starts, accepting the about box and counting it. A
    // count of exactly one shows the command really opened the box.
    QTimer::singleShot(0, [&aboutBoxes] {
        if (auto* about = qobject_cast<CAboutDlg*>(QApplication::activeModalWidget())) {
            ++aboutBoxes;
            about->accept();
        }
    });
    ASSERT_TRUE(commands.Execute(Cmd::kAbout));
    EXPECT_EQ(aboutBoxes, 1);
}

// A ribbon command without a window or action behind it stays greyed out:
// every command of the ribbon must be served by the executable, except the
// height adjuster's download, which has nothing behind it on the controller.
TEST_F(ShellEndToEndTest, EveryRibbonCommandIsServed)
{
    CVerUdaApp app(m_prompter, m_chooser, Options());
    ASSERT_TRUE(app.Startup());
    CCommandRouter& commands = app.MainFrame()->Commands();
    std::vector<std::string> unserved;
    // Collects the name of every ribbon command whose action is missing or disabled, skipping
    // ID_Download, so a failure lists all of them at once.
    for (const CommandInfo& command : MainCommands()) {
        const QAction* action = commands.Action(command.id);
        const bool servedByDesign = std::string_view(command.name) != "ID_Download";
        if (servedByDesign && (action == nullptr || !action->isEnabled()))
            unserved.emplace_back(command.name);
    }
    EXPECT_THAT(unserved, ::testing::IsEmpty());
}

// The whole widget is on screen: no parent, pane or window edge clips it.
bool WhollyVisible(const QWidget& widget)
{
    // True only when the widget is shown and its visible region covers its whole rect, so clipping
    // by any ancestor or by the window edge makes it false.
    return widget.isVisible() && widget.visibleRegion().boundingRect() == widget.rect();
}

QMap<QString, QSize> PaneSizes(const CMainFrame& frame)
{
    // Keyed by each pane's object name, so sizes taken before and after a resize can be paired up
    // by name.
    QMap<QString, QSize> sizes;
    for (const PaneId id : {PaneId::Output, PaneId::Position, PaneId::Terminal, PaneId::Status, PaneId::List})
        sizes[QString::fromLatin1(PaneInfoOf(id).objectName)] = frame.Pane(id)->size();
    return sizes;
}

// At 1024x768, in both languages: the terminal's input line and every motor
// status label can be read whole, and after the window was made small and
// large again the panes are back at the sizes they had.
TEST_F(ShellEndToEndTest, TheMainWindowFitsASmallScreenAndRecoversFromBeingSqueezed)
{
    // When VERUDA_PNG_DIR is set, one screenshot per language is saved there.
    const QString folder = qEnvironmentVariable("VERUDA_PNG_DIR");
    for (const char* language : {"en", "zh_cn"}) {
        SCOPED_TRACE(language);
        // Rewritten before each start with only the link and the language, so each pass of the
        // loop starts in its own language.
        std::ofstream(Path("Settings.ini"))
            << "[CommParas]\r\nCommType=1\r\nIPAddress=127.0.0.1\r\nIPPort=" << m_sim->Port()
            << "\r\n[SystemSet]\r\nLanguage=" << language << "\r\n";
        CVerUdaApp app(m_prompter, m_chooser, Options());
        ASSERT_TRUE(app.Startup());
        CMainFrame& frame = *app.MainFrame();
        frame.showNormal();
        frame.resize(1024, 768);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        // Gives layouts a moment to settle after the window is exposed, before any geometry is
        // measured.
        QTest::qWait(100);

        const CCmdDialog& terminal = qobject_cast<CCmdPane*>(frame.Pane(PaneId::Terminal))->Dialog();
        EXPECT_TRUE(WhollyVisible(*terminal.Entry())) << "terminal input line";
        const CMotorStatusDialog& status =
            qobject_cast<CMotorStatusPane*>(frame.Pane(PaneId::Status))->Dialog();
        for (size_t i = 0; i < kMotorStatusFlagCount; ++i) {
            const QLabel& label = *status.FlagLabel(i);
            // Each flag label must be wide enough for its whole text in its own font, at least as
            // tall as its size hint, and not clipped.
            EXPECT_GE(label.contentsRect().width(), label.fontMetrics().horizontalAdvance(label.text()))
                << "label cut: " << label.text().toStdString();
            EXPECT_GE(label.height(), label.sizeHint().height()) << label.text().toStdString();
            EXPECT_TRUE(WhollyVisible(label)) << "label outside the pane: " << label.text().toStdString();
        }
        if (!folder.isEmpty()) {
            EXPECT_TRUE(
                frame.grab().save(QDir(folder).filePath(QStringLiteral("main-%1.png").arg(language))));
        }

        const QMap<QString, QSize> before = PaneSizes(frame);
        // Squeezes the window to 420x300 and restores 1024x768. Each pane must come back within 8
        // pixels of its earlier width and height.
        frame.resize(420, 300);
        QTest::qWait(100);
        frame.resize(1024, 768);
        QTest::qWait(100);
        const QMap<QString, QSize> after = PaneSizes(frame);
        for (auto it = before.begin(); it != before.end(); ++it) {
            const QSize now = after.value(it.key());
            EXPECT_LE(std::abs(now.width() - it->width()), 8) << it.key().toStdString();
            EXPECT_LE(std::abs(now.height() - it->height()), 8) << it.key().toStdString();
        }
        EXPECT_TRUE(WhollyVisible(*terminal.Entry())) << "terminal input line after the squeeze";
    }
}

} // namespace
