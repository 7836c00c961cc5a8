/*
 * Starts CVerUdaApp on a temporary installation folder and checks what start-up prompts, creates
 * and decides. Each test writes Settings.ini and builds the app with a recording prompter and file
 * chooser. The options put the lock, socket and profile in that folder and name a library that
 * does not exist; the test then calls Startup. The single-instance tests first put a primary
 * instance on the same lock and socket, either in a thread through PrimaryInThread or as a bare
 * CSingleInstance. They then check the prompt the second start shows and the request the first
 * instance receives. Most prompt texts are compared with AppTexts entries looked up by id.
 */
#include "app/ui/VerUdaApp.h"

#include "app/core/AppTexts.h"
#include "app/core/PrimaryInThread.h"
#include "app/core/RecordingFileChooser.h"
#include "app/core/RecordingPrompter.h"
#include "app/core/SingleInstance.h"
#include "app/core/UiLanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace std::chrono_literals;

// The lookup uses whatever UI language is installed at the moment of the call, so after Startup
// has switched language it returns the translated text.
QString Text(int id)
{
    return AppTexts().Text(id);
}

// An installation folder of the test's own with its Settings.ini, the
// single-instance lock beside it and no controller library.
class VerUdaAppTest : public ::testing::Test
{
protected:
    // Tests that start in Chinese change the process-wide UI language; restoring English keeps
    // later tests' Text lookups in English.
    void TearDown() override { InstallUiLanguage(CToolSettings::kEnglish); }

    std::string Path(const std::string& name) const
    {
        return QDir(m_folder.path()).filePath(QString::fromStdString(name)).toStdString();
    }

    // Lines end in CRLF. PlcFilePath points into the test folder while the compiler path stays
    // relative. extra is appended under [SystemSet] and, by default, selects English.
    void WriteSettings(const std::string& extra = "Language=en\r\n")
    {
        std::ofstream(Path("Settings.ini"))
            << "[CommParas]\r\nCommType=1\r\nIPAddress=127.0.0.1\r\nIPPort=1\r\n"
            << "[PLCParas]\r\nPlcCompliePath=CPLC/Compiler/arm-linux-gnueabihf\r\n"
            << "PlcFilePath=" << Path("CPLC/Plcprog") << "\r\n[SystemSet]\r\n"
            << extra;
    }

    VerUdaAppOptions Options() const
    {
        VerUdaAppOptions options;
        options.settingsPath = Path("Settings.ini");
        // The library cannot be found, so every app here is constructed without its controller
        // library, warned about once and run offline.
        options.libraryName = "libvek_not_here.so";
        options.installFolder = m_folder.path().toStdString();
        options.lockPath = Path("veruda.lock");
        options.socketPath = Path("veruda.sock");
        options.profilePath = QString::fromStdString(Path("profile.ini"));
        // The short patience and answer timeouts keep the single-instance tests quick when the
        // other side never replies.
        options.connectPatience = 300ms;
        options.answerTimeout = 1000ms;
        return options;
    }

    std::vector<QString> PromptTexts() const
    {
        std::vector<QString> texts;
        for (const auto& call : m_prompter.Calls())
            texts.push_back(call.text);
        return texts;
    }

    QTemporaryDir m_folder;
    CRecordingPrompter m_prompter;
    CRecordingFileChooser m_chooser;
};

TEST_F(VerUdaAppTest, FirstStartShowsTheMainWindowOfflineAndPreparesTheInstallation)
{
    WriteSettings();
    CVerUdaApp app(m_prompter, m_chooser, Options());
    // The missing library is reported while the application object is made.
    ASSERT_EQ(m_prompter.CallCount(), 1u);
    EXPECT_EQ(m_prompter.LastCall()->title, QStringLiteral("LOAD DLL ERROR"));
    EXPECT_EQ(m_prompter.LastCall()->text.toStdString(), app.Link().LibraryLoad().WarningText());
    EXPECT_EQ(m_prompter.LastCall()->icon, PromptIcon::Warning);

    ASSERT_TRUE(app.Startup());
    const auto calls = m_prompter.Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].text, Text(31108));
    EXPECT_EQ(calls[2].text, Text(31141));
    EXPECT_EQ(calls[2].icon, PromptIcon::Information);

    ASSERT_NE(app.MainFrame(), nullptr);
    EXPECT_TRUE(app.MainFrame()->isVisible());
    EXPECT_TRUE(app.MainFrame()->windowState().testFlag(Qt::WindowMaximized));
    EXPECT_EQ(app.MainFrame()->windowTitle(), QStringLiteral("VerUda"));
    EXPECT_TRUE(app.Link().IsOffline());
    EXPECT_EQ(app.Context().MotorCount(), 8);
    EXPECT_TRUE(app.Context().IsEnglish());
    EXPECT_EQ(app.ToolSettings().language, CToolSettings::kEnglish);
    ASSERT_NE(app.SingleInstance(), nullptr);
    EXPECT_EQ(app.SingleInstance()->GetRole(), CSingleInstance::Role::Primary);
    // The default PLC folders are made in the installation folder, not the
    // ones the settings name.
    EXPECT_TRUE(std::filesystem::is_directory(Path("CPLC/Compiler/powerpc-linux-gnuspe")));
    EXPECT_TRUE(std::filesystem::is_directory(Path("CPLC/Plcprog")));
    EXPECT_FALSE(std::filesystem::exists(Path("CPLC/Compiler/arm-linux-gnueabihf")));
}

TEST_F(VerUdaAppTest, UnreadableCommunicationSettingsAreReportedAndStartUpGoesOn)
{
    std::ofstream(Path("Settings.ini")) << "[CommParas]\r\nIPAddress=\r\n[SystemSet]\r\nLanguage=zh_cn\r\n";
    std::ofstream(Path("VekSyntax.txt")) << "[Prog]\r\n";
    CVerUdaApp app(m_prompter, m_chooser, Options());
    // The read stops before the PLC paths: they keep what they held.
    app.CommSettings().plcCompilerPath = Path("CPLC/Compiler/powerpc-linux-gnuspe");
    app.CommSettings().plcSourcePath = Path("CPLC/Plcprog");
    // Clearing drops the constructor's library warning, so the counts below cover only Startup's
    // prompts.
    m_prompter.Clear();
    ASSERT_TRUE(app.Startup());
    EXPECT_TRUE(std::filesystem::is_directory(Path("CPLC/Compiler/powerpc-linux-gnuspe")));
    const auto calls = m_prompter.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, Text(31140)); // in Chinese by now
    EXPECT_EQ(calls[0].icon, PromptIcon::Error);
    EXPECT_EQ(calls[0].text, QString::fromUtf8("读取通信参数设置失败！"));
    EXPECT_EQ(calls[1].text, Text(31108));
    EXPECT_FALSE(app.Context().IsEnglish());
    EXPECT_NE(app.MainFrame(), nullptr);
}

TEST_F(VerUdaAppTest, SyntaxFileGoesToTheEditorsReader)
{
    WriteSettings();
    CVerUdaApp app(m_prompter, m_chooser, Options());
    std::vector<std::string> read;
    // The reader replaces the default read of the syntax file and receives the path of that file
    // in the installation folder.
    app.SetSyntaxFileReader([&](const std::string& path) {
        read.push_back(path);
        return false; // a file it cannot read counts as missing
    });
    m_prompter.Clear();
    ASSERT_TRUE(app.Startup());
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0], Path("VekSyntax.txt"));
    EXPECT_EQ(m_prompter.LastCall()->text, Text(31141));
}

struct SecondStartCase
{
    PromptAnswer answer;
    int expectedShows;
    int expectedQuits;
};

class VerUdaSecondStartTest : public VerUdaAppTest, public ::testing::WithParamInterface<SecondStartCase>
{
};

TEST_P(VerUdaSecondStartTest, AsksAndTellsTheRunningInstanceThenEnds)
{
    // Each case scripts the answer to the second start's yes/no question. Yes should make the
    // first instance count one quit, and No one show.
    const SecondStartCase& c = GetParam();
    WriteSettings();
    PrimaryInThread first(Path("veruda.lock"), Path("veruda.sock"));
    ASSERT_EQ(first.GetRole(), CSingleInstance::Role::Primary);

    CVerUdaApp second(m_prompter, m_chooser, Options());
    m_prompter.Clear();
    // Script queues the answer the recording prompter gives on its next call.
    m_prompter.Script({c.answer});
    EXPECT_FALSE(second.Startup());
    // The exit code is 0 whichever answer is given: ending a second start after asking is not an
    // error.
    EXPECT_EQ(second.ExitCode(), 0);
    EXPECT_EQ(second.MainFrame(), nullptr);
    ASSERT_EQ(m_prompter.CallCount(), 1u);
    EXPECT_EQ(m_prompter.LastCall()->text, Text(31138));
    EXPECT_EQ(m_prompter.LastCall()->icon, PromptIcon::Information);
    EXPECT_EQ(m_prompter.LastCall()->buttons, PromptButtons::YesNo);
    // The request reaches the first instance's thread asynchronously, so this waits up to about
    // one second for either a show or a quit to be counted.
    for (int i = 0; i < 100 && first.shows + first.quits == 0; ++i)
        QThread::msleep(10);
    EXPECT_EQ(first.shows.load(), c.expectedShows);
    EXPECT_EQ(first.quits.load(), c.expectedQuits);
    EXPECT_FALSE(second.Link().IsOpen()) << "the second start never reached the controller";
}

TEST_F(VerUdaAppTest, TheSecondStartAsksInTheUsersLanguage)
{
    WriteSettings("Language=zh_cn\r\n");
    PrimaryInThread first(Path("veruda.lock"), Path("veruda.sock"));
    ASSERT_EQ(first.GetRole(), CSingleInstance::Role::Primary);
    CVerUdaApp second(m_prompter, m_chooser, Options());
    m_prompter.Clear();
    m_prompter.Script({PromptAnswer::No});
    EXPECT_FALSE(second.Startup());
    ASSERT_EQ(m_prompter.CallCount(), 1u);
    EXPECT_EQ(m_prompter.LastCall()->text, QString::fromUtf8("VeRuda 进程已在运行，是否结束该进程？"));
}

INSTANTIATE_TEST_SUITE_P(Answers, VerUdaSecondStartTest,
                         ::testing::Values(SecondStartCase{PromptAnswer::Yes, 0, 1},
                                           SecondStartCase{PromptAnswer::No, 1, 0}));

TEST_F(VerUdaAppTest, RunningInstanceThatCannotBeReachedIsReported)
{
    WriteSettings();
    // Holds the lock but never listened.
    CSingleInstance first(Path("veruda.lock"), Path("missing/veruda.sock"));
    ASSERT_EQ(first.Acquire(), CSingleInstance::Role::Primary);
    CVerUdaApp second(m_prompter, m_chooser, Options());
    m_prompter.Clear();
    EXPECT_FALSE(second.Startup());
    ASSERT_EQ(m_prompter.CallCount(), 1u);
    // startsWith is used because the prompt appends further detail after the stored text.
    EXPECT_TRUE(m_prompter.LastCall()->text.startsWith(Text(31137)));
    EXPECT_EQ(m_prompter.LastCall()->icon, PromptIcon::Warning);
}

TEST_F(VerUdaAppTest, LockThatCannotBeTakenEndsStartUpWithTheReason)
{
    WriteSettings();
    VerUdaAppOptions options = Options();
    options.lockPath = Path("no/such/folder/veruda.lock");
    CVerUdaApp app(m_prompter, m_chooser, options);
    m_prompter.Clear();
    EXPECT_FALSE(app.Startup());
    EXPECT_EQ(app.ExitCode(), 1);
    ASSERT_EQ(m_prompter.CallCount(), 1u);
    // The lock file's folder is missing, so the lock cannot be taken; that gives exit code 1, and
    // the prompt includes the path.
    EXPECT_TRUE(m_prompter.LastCall()->text.startsWith(Text(31136)));
    EXPECT_TRUE(m_prompter.LastCall()->text.contains(QStringLiteral("no/such/folder")));
}

TEST_F(VerUdaAppTest, RunningInstanceShowsItselfAndQuitsWhenALaterStartAsks)
{
    WriteSettings();
    CVerUdaApp app(m_prompter, m_chooser, Options());
    ASSERT_TRUE(app.Startup());
    CMainFrame* frame = app.MainFrame();
    frame->showMinimized();
    bool closed = false;
    QObject::connect(frame, &CMainFrame::closed, [&] { closed = true; });

    // Each request comes from a separate CSingleInstance in its own thread, which must get
    // Secondary, connect and send. Meanwhile the main thread pumps events so the running app can
    // accept and answer, for up to about two seconds.
    auto ask = [&](CSingleInstance::Request request) {
        std::atomic<bool> done{false};
        bool answered = false;
        std::thread later([&] {
            CSingleInstance instance(Path("veruda.lock"), Path("veruda.sock"));
            answered = instance.Acquire() == CSingleInstance::Role::Secondary && instance.Connect(1s) &&
                       instance.Send(request, 2s);
            done = true;
        });
        for (int i = 0; i < 400 && !done; ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
        later.join();
        // One more turn of events delivers whatever the answer queued, such as showing or closing
        // the window.
        QCoreApplication::processEvents();
        return answered;
    };

    ASSERT_TRUE(ask(CSingleInstance::Request::Show));
    EXPECT_TRUE(frame->isVisible());
    EXPECT_FALSE(frame->windowState().testFlag(Qt::WindowMinimized));
    // Show brings the minimized window back to its maximized state, not to a normal one.
    EXPECT_TRUE(frame->windowState().testFlag(Qt::WindowMaximized));
    EXPECT_FALSE(closed);

    ASSERT_TRUE(ask(CSingleInstance::Request::Quit));
    EXPECT_TRUE(closed);
    EXPECT_FALSE(frame->isVisible());
}

// Answers every message at once, and lets the test act while one is shown.
class CActingPrompter : public IPrompter
{
public:
    PromptAnswer Show(const QString&, const QString& text, PromptIcon, PromptButtons buttons) override
    {
        if (onShow)
            onShow(text);
        // Answering No to yes/no questions keeps a second-start question from ending anything;
        // every other prompt gets Ok.
        return buttons == PromptButtons::YesNo ? PromptAnswer::No : PromptAnswer::Ok;
    }
    std::function<void(const QString&)> onShow;
};

TEST_F(VerUdaAppTest, AQuitAskedWhileStartingUpEndsTheInstanceOnceItRuns)
{
    WriteSettings();
    CActingPrompter prompter;
    bool answered = false;
    // While the offline warning is on screen a later start asks this one to quit.
    prompter.onShow = [&](const QString& text) {
        // onShow runs for every prompt, so only the offline warning triggers the quit, and only
        // the first time.
        if (text != Text(31108) || answered)
            return;
        std::atomic<bool> done{false};
        std::thread later([&] {
            CSingleInstance instance(Path("veruda.lock"), Path("veruda.sock"));
            answered = instance.Acquire() == CSingleInstance::Role::Secondary && instance.Connect(1s) &&
                       instance.Send(CSingleInstance::Request::Quit, 2s);
            done = true;
        });
        for (int i = 0; i < 400 && !done; ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
        later.join();
    };
    CVerUdaApp app(prompter, m_chooser, Options());
    ASSERT_TRUE(app.Startup());
    ASSERT_TRUE(answered);
    CMainFrame* frame = app.MainFrame();
    ASSERT_NE(frame, nullptr);
    bool closed = false;
    QObject::connect(frame, &CMainFrame::closed, [&] { closed = true; });
    // The quit was accepted during start-up, but its effect waits for the event loop.
    EXPECT_FALSE(closed) << "nothing happens before the event loop runs";

    QCoreApplication::processEvents(); // the event loop's first turn
    EXPECT_TRUE(closed) << "the quit was kept, not lost";
}

} // namespace
