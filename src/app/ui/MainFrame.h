#pragma once

#include "app/core/ConnectionObserver.h"
#include "app/core/Prompter.h"
#include "app/ui/AppLook.h"
#include "app/ui/PaneLayout.h"
#include "app/ui/RibbonChoice.h"
#include "app/ui/ToolWindowRegistry.h"
#include "link/LinkHealth.h"

#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class CAppContext;
class CCommandRouter;
class CRibbon;
class IMonitor;
class CLinkHealthMonitor;
class QDockWidget;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QProgressBar;
class QSettings;

// A docking pane that another part of the application provides.
struct PaneSpec
{
    // Makes the pane with its body; parent is the main window.
    std::function<QDockWidget*(QWidget* parent)> create;
    // Told after the communication settings dialog reopened the link.
    std::function<void(QDockWidget& pane)> onReconnected;
};

struct MainFrameOptions
{
    // The panes with bodies; the others are made empty and their commands
    // stay disabled.
    std::map<PaneId, PaneSpec> panes;
    // The per-user profile (an INI file) holding the application look; empty
    // for the user's own profile.
    QString profilePath;
    // When a lost link counts as not answering, and the back-off of the
    // background reconnects.
    CLinkHealth::Timing linkHealth{};
};

// The main window: ribbon, editor documents as tabs, the eight docking
// panes, the status bar with its progress bar. Creating it configures and
// opens the link (offline when it cannot be opened). Later parts plug in
// through RegisterToolWindow, RegisterCommand, AddMonitor and the pane specs
// of MainFrameOptions.
class CMainFrame : public QMainWindow, public IConnectionObserver
{
    Q_OBJECT

public:
    explicit CMainFrame(CAppContext& context, MainFrameOptions options = {}, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // --- Commands
    CCommandRouter& Commands() const { return *m_commands; }
    // The command's window, living as the command table says (once, new or
    // modal; owned by the main window or not; shown normal or not).
    void RegisterToolWindow(int commandId, std::function<QWidget*(QWidget* parent)> create);
    // The same with every detail given.
    void RegisterToolWindow(int commandId, ToolWindowSpec spec);
    // A command served by a plain action (PLC build, downloads, ...).
    void RegisterCommand(int commandId, std::function<void()> handler);
    CToolWindowRegistry& ToolWindows() { return m_toolWindows; }

    // --- Monitors (stopped and started with the connection, stopped on closing)
    void AddMonitor(IMonitor& monitor);
    void RemoveMonitor(IMonitor& monitor);
    void StartMonitors();
    void StopMonitors();

    // --- Panes, documents, status bar
    QDockWidget* Pane(PaneId pane) const { return m_panes[PaneIndex(pane)]; }
    CPaneLayout& Layout() { return *m_layout; }
    QMdiArea* Documents() const { return m_documents; }
    // Shows a document as a new tab. When the panes leave the documents too
    // little room to work in, makeRoom (set by whoever owns a pane that can
    // give way) is asked for more first.
    QMdiSubWindow* AddDocument(QWidget* document);
    void SetMakeRoomForDocuments(std::function<void()> makeRoom)
    {
        m_makeRoomForDocuments = std::move(makeRoom);
    }
    CRibbon* Ribbon() const { return m_ribbon; }
    QProgressBar* ProgressBar() const { return m_progress; }
    CLinkHealthMonitor& LinkHealth() const { return *m_health; }

    // --- State other windows read
    bool IsFlashSaved() const { return m_flashSaved; }
    void SetFlashSaved(bool saved) { m_flashSaved = saved; }
    int LastNewProgramNumber() const { return m_lastNewProgramNumber; }
    void SetLastNewProgramNumber(int number) { m_lastNewProgramNumber = number; }
    AppLook Look() const { return m_look; }
    const CRibbonChoice& RibbonChoice() const { return m_ribbonChoice; }

    // The communication settings dialog reopened the link.
    void OnReconnected(bool opened) override;

signals:
    // The window has been closed for good (documents closed, tool windows gone).
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Creation, in order.
    void ConnectLink();
    void CreateLinkHealth();
    bool Reconnect(bool endpointAnswered);
    void CreateDocumentArea();
    void CreateRibbonAndStatusBar();
    void CreatePanes(std::map<PaneId, PaneSpec>& panes);
    void CreateProgressBar();
    void ApplySavedLook();
    void ApplySavedRibbonChoice();
    void ServeOwnCommands();
    void ServePaneCommand(int commandId, PaneId pane, bool floating);

    void Prompt(int textId, PromptIcon icon);
    // One line of the output window with the result of an action.
    void Report(const QString& text, bool succeeded) const;
    void SaveToFlash();
    void ApplyBasicLayout();
    void ChooseLanguage(int language);
    void ChooseLook(AppLook look);
    void ChooseRibbon(const CRibbonChoice& choice);
    void ToggleStatusBar();
    void UpdateLanguageMarks();
    void UpdateLookMarks();
    void UpdateStatusBarMark();
    void FillWindowList();
    void UpdateTitle();

    CAppContext& m_context;
    std::unique_ptr<QSettings> m_profile;
    CCommandRouter* m_commands;
    QMdiArea* m_documents = nullptr;
    std::function<void()> m_makeRoomForDocuments;
    CRibbon* m_ribbon = nullptr;
    QMenu* m_windowList = nullptr;
    QProgressBar* m_progress = nullptr;
    CLinkHealthMonitor* m_health = nullptr;
    PaneArray m_panes{};
    std::map<PaneId, std::function<void(QDockWidget&)>> m_reconnectHooks;
    std::unique_ptr<CPaneLayout> m_layout;
    CToolWindowRegistry m_toolWindows;
    CLinkHealth::Timing m_linkHealthTiming;
    std::vector<IMonitor*> m_monitors;
    bool m_monitorsRunning = true; // monitors start themselves when made
    bool m_shownBefore = false;
    bool m_flashSaved = false;
    int m_lastNewProgramNumber = 0;
    AppLook m_look = kDefaultAppLook;
    CRibbonChoice m_ribbonChoice;
};
