#pragma once

#include "app/base/CommSettings.h"
#include "app/base/ToolSettings.h"
#include "app/core/AppContext.h"
#include "app/ui/MainFrame.h"
#include "link/ControllerLink.h"

#include <QString>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

class CSingleInstance;
class IFileChooser;
class IPrompter;

struct VerUdaAppOptions
{
    // Settings.ini; empty: beside the executable.
    std::string settingsPath;
    // The controller library the link loads.
    std::string libraryName = kDefaultVekLibraryName;
    // The installation folder holding VekSyntax.txt and the PLC folders, and
    // against which relative PLC paths are read; empty: the executable's.
    std::string installFolder;
    // The single-instance lock and socket; empty: the user's defaults.
    std::string lockPath;
    std::string socketPath;
    // How long a second start waits for the running instance to come up and
    // to answer its request.
    std::chrono::milliseconds connectPatience{2000};
    std::chrono::milliseconds answerTimeout{3000};
    // The per-user profile of the main window (see MainFrameOptions).
    QString profilePath;

    // The other parts of the application: the panes with bodies, made when
    // the main window is made, and the tool windows and commands registered
    // with it right after.
    std::function<std::map<PaneId, PaneSpec>(CAppContext&)> panes;
    std::function<void(CAppContext&, CMainFrame&)> registerWindows;
};

// The application object: it owns the controller link, the settings records
// and the values learned at start-up, makes sure only one instance runs,
// selects the interface language and makes the main window. Lives beside the
// QApplication for the whole process.
class CVerUdaApp
{
public:
    // Makes the communication record, the link (which loads the controller
    // library; a failed load is reported at once) and the tool record.
    CVerUdaApp(IPrompter& prompter, IFileChooser& fileChooser, VerUdaAppOptions options = {});
    ~CVerUdaApp();
    CVerUdaApp(const CVerUdaApp&) = delete;
    CVerUdaApp& operator=(const CVerUdaApp&) = delete;

    // Start-up. true: the main window is shown and the event loop may run;
    // false: the process ends with ExitCode() (another instance runs, or the
    // check for one failed).
    bool Startup();
    int ExitCode() const { return m_exitCode; }

    CAppContext& Context() { return m_context; }
    CControllerLink& Link() { return m_link; }
    CCommSettings& CommSettings() { return m_commSettings; }
    CToolSettings& ToolSettings() { return m_toolSettings; }
    CMainFrame* MainFrame() const { return m_mainFrame.get(); }
    CSingleInstance* SingleInstance() const { return m_singleInstance.get(); }

    // The syntax file step: the reader fills the editor's keyword sets from
    // the file and returns false when it cannot be read. Until the editor
    // brings its reader, the step only checks that the file can be opened.
    void SetSyntaxFileReader(std::function<bool(const std::string& path)> reader);
    std::string SyntaxFilePath() const;

private:
    // Start-up steps, in order.
    bool EnsureSingleInstance();
    void AskRunningInstance();
    void SelectLanguage();
    void ReadCommSettings();
    void CreateMainWindow();
    void ShowMainWindow();
    void LearnMotorCount();
    void LoadSyntaxFile();
    void CreatePlcFolders();

    void OnShowRequested();
    void OnQuitRequested();
    // A later start's request that came while this one was still starting,
    // carried out once the event loop runs.
    void DeliverPendingRequest();
    void Prompt(const QString& text, PromptIcon icon);
    std::string InstallPath(const std::string& name) const;

    VerUdaAppOptions m_options;
    IPrompter& m_prompter;
    CCommSettings m_commSettings;
    CControllerLink m_link;
    CToolSettings m_toolSettings;
    CAppContext m_context;
    std::function<bool(const std::string&)> m_syntaxFileReader;
    std::unique_ptr<CSingleInstance> m_singleInstance;
    std::unique_ptr<CMainFrame> m_mainFrame;
    enum class PendingRequest
    {
        None,
        Show,
        Quit,
    };
    bool m_started = false;
    PendingRequest m_pending = PendingRequest::None;
    int m_exitCode = 0;
};
