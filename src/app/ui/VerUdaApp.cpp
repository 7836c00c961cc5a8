#include "app/ui/VerUdaApp.h"

#include "app/base/ExePath.h"
#include "app/core/AppTexts.h"
#include "app/core/LanguageSelection.h"
#include "app/core/MotorCount.h"
#include "app/core/Prompter.h"
#include "app/core/SingleInstance.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <utility>

namespace {

constexpr int kApplicationTitle = 128;
constexpr int kCannotCheckInstances = 31136;
constexpr int kFirstUnreachable = 31137;
constexpr int kAlreadyRunning = 31138;
constexpr int kCommSettingsUnreadable = 31140;
constexpr int kNoSyntaxFile = 31141;
constexpr const char* kSyntaxFileName = "VekSyntax.txt";

CCommSettings MakeCommSettings(const std::string& path)
{
    return path.empty() ? CCommSettings() : CCommSettings(path);
}

CToolSettings MakeToolSettings(const std::string& path)
{
    return path.empty() ? CToolSettings() : CToolSettings(path);
}

std::string ExeFolder()
{
    std::string folder;
    GetExeDirectory(folder);
    return folder;
}

// The reason a step failed, on a line of its own under the message.
QString WithReason(int textId, const std::string& reason)
{
    QString text = AppTexts().Text(textId);
    if (!reason.empty())
        text += QStringLiteral("\n") + QString::fromStdString(reason);
    return text;
}

} // namespace

CVerUdaApp::CVerUdaApp(IPrompter& prompter, IFileChooser& fileChooser, VerUdaAppOptions options)
    : m_options(std::move(options)), m_prompter(prompter),
      m_commSettings(MakeCommSettings(m_options.settingsPath)), m_link(m_options.libraryName),
      m_toolSettings(MakeToolSettings(m_options.settingsPath)),
      m_context(m_link, m_commSettings, m_toolSettings, prompter, fileChooser)
{
    if (m_options.installFolder.empty())
        m_options.installFolder = ExeFolder();
    const std::string warning = m_link.LibraryLoad().WarningText();
    if (!warning.empty())
        m_prompter.Show(QString::fromLatin1(kLoadLibraryErrorTitle), QString::fromStdString(warning),
                        PromptIcon::Warning);
}

CVerUdaApp::~CVerUdaApp()
{
    // The main window goes before the link and the settings it uses.
    m_mainFrame.reset();
}

void CVerUdaApp::Prompt(const QString& text, PromptIcon icon)
{
    m_prompter.Show(AppTexts().Text(kApplicationTitle), text, icon);
}

std::string CVerUdaApp::InstallPath(const std::string& name) const
{
    return (std::filesystem::path(m_options.installFolder) / name).string();
}

void CVerUdaApp::SetSyntaxFileReader(std::function<bool(const std::string& path)> reader)
{
    m_syntaxFileReader = std::move(reader);
}

std::string CVerUdaApp::SyntaxFilePath() const
{
    return InstallPath(kSyntaxFileName);
}

bool CVerUdaApp::Startup()
{
    // The language comes first (it only reads the tool settings), so that
    // the single-instance questions speak the user's language too.
    SelectLanguage();
    if (!EnsureSingleInstance())
        return false;
    ReadCommSettings();
    CreateMainWindow();
    ShowMainWindow();
    LearnMotorCount();
    LoadSyntaxFile();
    CreatePlcFolders();
    m_started = true;
    if (m_pending != PendingRequest::None)
        QTimer::singleShot(0, m_mainFrame.get(), [this] { DeliverPendingRequest(); });
    return true;
}

// --- Single instance

bool CVerUdaApp::EnsureSingleInstance()
{
    m_singleInstance = std::make_unique<CSingleInstance>(
        m_options.lockPath.empty() ? CSingleInstance::DefaultLockPath() : m_options.lockPath,
        m_options.socketPath.empty() ? CSingleInstance::DefaultSocketPath() : m_options.socketPath);
    switch (m_singleInstance->Acquire()) {
    case CSingleInstance::Role::Primary:
        QObject::connect(m_singleInstance.get(), &CSingleInstance::showRequested, m_singleInstance.get(),
                         [this] { OnShowRequested(); });
        QObject::connect(m_singleInstance.get(), &CSingleInstance::quitRequested, m_singleInstance.get(),
                         [this] { OnQuitRequested(); });
        return true;
    case CSingleInstance::Role::Secondary:
        AskRunningInstance();
        break;
    case CSingleInstance::Role::Failed:
        // Whether another instance runs cannot be told: better not to start.
        Prompt(WithReason(kCannotCheckInstances, m_singleInstance->LastError()), PromptIcon::Warning);
        m_exitCode = 1;
        break;
    }
    m_singleInstance.reset();
    return false;
}

void CVerUdaApp::AskRunningInstance()
{
    m_exitCode = 0;
    if (!m_singleInstance->Connect(m_options.connectPatience)) {
        Prompt(WithReason(kFirstUnreachable, m_singleInstance->LastError()), PromptIcon::Warning);
        return;
    }
    const PromptAnswer answer =
        m_prompter.Show(AppTexts().Text(kApplicationTitle), AppTexts().Text(kAlreadyRunning),
                        PromptIcon::Information, PromptButtons::YesNo);
    const bool quit = answer == PromptAnswer::Yes;
    if (m_singleInstance->Send(quit ? CSingleInstance::Request::Quit : CSingleInstance::Request::Show,
                               m_options.answerTimeout)) {
        return;
    }
    // A running instance that does not answer is stuck: ending it is what
    // the user asked for; bringing it forward is beyond us.
    const pid_t pid = m_singleInstance->PrimaryPid();
    if (quit && pid > 1 && pid != ::getpid() && ::kill(pid, SIGTERM) == 0)
        return;
    Prompt(WithReason(kFirstUnreachable, m_singleInstance->LastError()), PromptIcon::Warning);
}

void CVerUdaApp::DeliverPendingRequest()
{
    const PendingRequest request = std::exchange(m_pending, PendingRequest::None);
    if (request == PendingRequest::Quit)
        OnQuitRequested();
    else if (request == PendingRequest::Show)
        OnShowRequested();
}

void CVerUdaApp::OnShowRequested()
{
    // Asked while a start-up message is still open: the window comes once
    // start-up is done (a quit asked meanwhile wins).
    if (!m_started) {
        if (m_pending == PendingRequest::None)
            m_pending = PendingRequest::Show;
        return;
    }
    if (!m_mainFrame)
        return;
    m_mainFrame->setWindowState((m_mainFrame->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    m_mainFrame->show();
    m_mainFrame->raise();
    m_mainFrame->activateWindow();
}

void CVerUdaApp::OnQuitRequested()
{
    // Before the event loop runs, an exit would be forgotten: the quit waits
    // for the end of start-up.
    if (!m_started) {
        m_pending = PendingRequest::Quit;
        return;
    }
    // Closing as the user would: documents may still ask to be saved.
    if (m_mainFrame)
        m_mainFrame->close();
    else
        QCoreApplication::exit(0);
}

// --- Language, settings, main window

void CVerUdaApp::SelectLanguage()
{
    m_toolSettings.Read(); // a missing value keeps the default language
    if (!SelectUiLanguage(m_context))
        qWarning("The Chinese translation could not be loaded; the interface stays English");
}

void CVerUdaApp::ReadCommSettings()
{
    if (!m_commSettings.Read())
        Prompt(AppTexts().Text(kCommSettingsUnreadable), PromptIcon::Error);
}

void CVerUdaApp::CreateMainWindow()
{
    MainFrameOptions options;
    options.profilePath = m_options.profilePath;
    if (m_options.panes)
        options.panes = m_options.panes(m_context);
    m_mainFrame = std::make_unique<CMainFrame>(m_context, std::move(options));
    if (m_options.registerWindows)
        m_options.registerWindows(m_context, *m_mainFrame);
    QObject::connect(m_mainFrame.get(), &CMainFrame::closed, m_mainFrame.get(),
                     [] { QCoreApplication::exit(0); });
}

void CVerUdaApp::ShowMainWindow()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        m_mainFrame->setGeometry(screen->availableGeometry());
    m_mainFrame->showMaximized();
}

void CVerUdaApp::LearnMotorCount()
{
    m_context.SetMotorCount(::LearnMotorCount(m_link));
}

void CVerUdaApp::LoadSyntaxFile()
{
    const std::string path = SyntaxFilePath();
    const bool read = m_syntaxFileReader ? m_syntaxFileReader(path) : std::ifstream(path).good();
    if (!read)
        Prompt(AppTexts().Text(kNoSyntaxFile), PromptIcon::Information);
}

void CVerUdaApp::CreatePlcFolders()
{
    // This warning has only a Chinese text.
    if (m_options.installFolder.empty()) {
        Prompt(QString::fromUtf8("PLC默认编译目录为空，请处理！"), PromptIcon::Warning);
        return;
    }
    // The default folders, whatever the settings name: a folder the user
    // typed is never made behind his back (a mistyped compiler folder must
    // stay missing, so that the build says so).
    namespace fs = std::filesystem;
    const fs::path install(m_options.installFolder);
    if (!fs::is_directory(install))
        return;
    for (const char* folder : {"CPLC/Compiler/powerpc-linux-gnuspe", "CPLC/Plcprog"}) {
        std::error_code error;
        fs::create_directories(install / folder, error);
        if (error)
            qWarning("Cannot make the PLC folder %s: %s", (install / folder).c_str(),
                     error.message().c_str());
    }
}
