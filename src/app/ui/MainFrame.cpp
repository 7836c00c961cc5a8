/*
 * Builds the main window and ties it to the controller link. The constructor configures and opens
 * the link, then creates the document area, the ribbon, the link-health monitor, the panes and the
 * progress bar, applies the saved look and ribbon choice, and installs handlers for the commands
 * the window serves itself. Commands reach code through the router: this file sets handlers on it,
 * and so do pane specs and other parts through RegisterToolWindow or RegisterCommand. Monitors
 * share the m_monitorsRunning flag with reconnects and with closing. The profile holds the look,
 * the ribbon choice and the floating pane sizes.
 */
#include "app/ui/MainFrame.h"

#include "app/base/CommSettings.h"
#include "app/base/ToolSettings.h"
#include "app/core/AppContext.h"
#include "app/core/AppTexts.h"
#include "app/core/LanguageSelection.h"
#include "app/core/Monitor.h"
#include "app/core/OutputLog.h"
#include "app/ui/CommandRouter.h"
#include "app/ui/LinkHealthBar.h"
#include "app/ui/MainCommands.h"
#include "app/ui/Ribbon.h"
#include "app/ui/RibbonCustomizeDlg.h"
#include "link/ControllerLink.h"
#include "link/ui/LinkHealthMonitor.h"
#include "link/ui/LinkReconnect.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QResizeEvent>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

namespace {

// Text ids looked up in AppTexts for the window title, prompts and output lines.
constexpr int kApplicationTitle = 128;
constexpr int kOpenFailed = 31108;
constexpr int kSaveFailed = 31132;
constexpr int kRestartForLanguage = 31210;
constexpr int kSavedToFlash = 61840;
constexpr int kSaveToFlashFailed = 61841;
constexpr int kLanguageNotSaved = 61842;
// The link number passed to every Configure call.
constexpr int kLinkNumber = 1;
// Stored as the progress bar's paneId property, next to the ids the panes carry.
constexpr int kProgressBarId = 41006;
constexpr int kProgressBarWidth = 200;
// The longest reply accepted from the controller's save query.
constexpr size_t kSaveReplySize = 255;

// An empty path uses the platform's per-user settings store under a fixed organization and
// application name. Any other path is read and written as an INI file.
std::unique_ptr<QSettings> OpenProfile(const QString& path)
{
    if (path.isEmpty())
        return std::make_unique<QSettings>(QSettings::UserScope, QStringLiteral("VerUda"),
                                           QStringLiteral("VerUda"));
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

// Action, Pane and OnceWindow all map to Once, the registry's default mode.
ToolWindowMode ModeOf(CommandKind kind)
{
    switch (kind) {
    case CommandKind::NewWindow:
        return ToolWindowMode::New;
    case CommandKind::Modal:
        return ToolWindowMode::Modal;
    default:
        return ToolWindowMode::Once;
    }
}

// Adapts a lambda to the observer interface that ReconnectLink reports its outcome to. It lives
// only for one Reconnect call.
class CConnectionCallback : public IConnectionObserver
{
public:
    explicit CConnectionCallback(std::function<void(bool)> callback) : m_callback(std::move(callback)) {}
    void OnReconnected(bool opened) override { m_callback(opened); }

private:
    std::function<void(bool)> m_callback;
};

} // namespace

// The steps depend on their order. The health bar joins the status bar set up just before it. The
// panes and ServeOwnCommands need the router, and the ribbon needs it too. The ribbon choice needs
// the ribbon, and the title needs the document area.
CMainFrame::CMainFrame(CAppContext& context, MainFrameOptions options, QWidget* parent)
    : QMainWindow(parent), m_context(context), m_profile(OpenProfile(options.profilePath)),
      m_commands(new CCommandRouter(*this)), m_toolWindows(*this), m_linkHealthTiming(options.linkHealth)
{
    setObjectName(QStringLiteral("MainFrame"));
    setWindowTitle(AppTexts().Text(kApplicationTitle));
    // A failed open does not stop creation, so the window still comes up with the link offline.
    ConnectLink();
    CreateDocumentArea();
    CreateRibbonAndStatusBar();
    CreateLinkHealth();
    CreatePanes(options.panes);
    CreateProgressBar();
    ApplySavedLook();
    ApplySavedRibbonChoice();
    ServeOwnCommands();
    UpdateTitle();
}

CMainFrame::~CMainFrame()
{
    // The context stops pointing at the health monitor before the monitor, a child of this window,
    // is destroyed.
    m_context.SetLinkHealth(nullptr);
    // Tool windows go first: they may still refer to the panes. Documents
    // go while this is still a whole main window: their going changes the title.
    m_toolWindows.DestroyAll();
    // The pointer is nulled so that UpdateTitle, which checks it, never reads a deleted area
    // afterwards.
    delete m_documents;
    m_documents = nullptr;
}

void CMainFrame::Prompt(int textId, PromptIcon icon)
{
    // Every prompt carries the application title as its caption.
    m_context.Prompter().Show(AppTexts().Text(kApplicationTitle), AppTexts().Text(textId), icon);
}

// --- Creation

void CMainFrame::ConnectLink()
{
    // RS-232 takes the serial port and its parameters. Every other comm type is configured with
    // the IP port and address.
    const CCommSettings& settings = m_context.CommSettings();
    CControllerLink& link = m_context.Link();
    if (settings.commType == CControllerLink::kCommRs232)
        link.Configure(kLinkNumber, settings.commType, settings.serialPort, settings.serialParas);
    else
        link.Configure(kLinkNumber, settings.commType, settings.ipPort, settings.ipAddress);
    if (!link.Open()) {
        Prompt(kOpenFailed, PromptIcon::Warning);
        link.SetOffline();
    }
}

void CMainFrame::CreateLinkHealth()
{
    // The monitor's reconnects go through Reconnect below. The context is given the monitor so
    // other parts can reach it, and its bar is a permanent widget on the status bar.
    m_health = new CLinkHealthMonitor(m_context.Link(), m_linkHealthTiming, this);
    m_health->SetReconnect([this](bool endpointAnswered) { return Reconnect(endpointAnswered); });
    // An endpoint that never answers would otherwise hold this thread for
    // the library's whole connect limit on every retry.
    m_health->SetProbe([this] { return EndpointProbe(CurrentParameters(m_context.Link())); });
    // Whether it retries on its own follows the saved communication settings.
    m_health->SetAutoReconnect(m_context.CommSettings().autoReconnect);
    m_context.SetLinkHealth(m_health);
    statusBar()->addPermanentWidget(new CLinkHealthBar(*m_health, m_context, this));
}

bool CMainFrame::Reconnect(bool endpointAnswered)
{
    // The communication dialog's Confirm with the parameters in use; only
    // the monitors start again, nothing the user sent before is repeated. A
    // failed retry after a failed one changes nothing: told again, the
    // terminal would add a welcome line for every retry.
    CConnectionCallback outcome([this](bool opened) {
        // Example: a failed retry while the monitors run is passed on once and stops them. The
        // next failed retry finds m_monitorsRunning false and is dropped.
        if (opened || m_monitorsRunning)
            OnReconnected(opened);
    });
    CControllerLink& link = m_context.Link();
    // An empty result from ReconnectLink counts as a failed reconnect.
    return ReconnectLink(link, outcome, CurrentParameters(link), endpointAnswered).value_or(false);
}

void CMainFrame::CreateDocumentArea()
{
    m_documents = new QMdiArea(this);
    m_documents->setObjectName(QStringLiteral("Documents"));
    // Documents appear as closable, movable tabs, and the window title follows whichever one is
    // active.
    m_documents->setViewMode(QMdiArea::TabbedView);
    m_documents->setDocumentMode(true);
    m_documents->setTabsClosable(true);
    m_documents->setTabsMovable(true);
    setCentralWidget(m_documents);
    connect(m_documents, &QMdiArea::subWindowActivated, this, &CMainFrame::UpdateTitle);
}

void CMainFrame::CreateRibbonAndStatusBar()
{
    // Any language other than English gets the Chinese ribbon, the only one with the
    // chineseRibbonOnly commands.
    const bool chineseRibbon = m_context.ToolSettings().language != CToolSettings::kEnglish;
    // The ribbon gets the QAction of each button from the router, by command id.
    m_ribbon = new CRibbon([this](int id) { return m_commands->Action(id); }, chineseRibbon, this);
    setMenuWidget(m_ribbon);

    m_windowList = new QMenu(this);
    m_windowList->setObjectName(QStringLiteral("WindowList"));
    connect(m_windowList, &QMenu::aboutToShow, this, &CMainFrame::FillWindowList);
    // The Window List button, when the ribbon has one, pops its menu at once. The menu is refilled
    // each time it is about to show.
    if (QToolButton* button = m_ribbon->Button(Cmd::kWindowList)) {
        button->setMenu(m_windowList);
        button->setPopupMode(QToolButton::InstantPopup);
    }
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
}

void CMainFrame::CreatePanes(std::map<PaneId, PaneSpec>& panes)
{
    // Every PaneTable entry gets a dock widget. It is the one the spec's create function makes, or
    // an empty placeholder when there is no spec, no create function, or create returns null.
    for (const PaneInfo& info : PaneTable()) {
        QDockWidget* pane = nullptr;
        const auto spec = panes.find(info.pane);
        if (spec != panes.end() && spec->second.create)
            pane = spec->second.create(this);
        if (pane == nullptr) {
            pane = new QDockWidget(this);
            pane->setWidget(new QWidget(pane)); // its body comes with later work
        } else {
            // The reconnect hook is kept only for panes that their spec made.
            pane->setParent(this);
            if (spec->second.onReconnected)
                m_reconnectHooks[info.pane] = spec->second.onReconnected;
        }
        pane->setWindowTitle(AppTexts().Text(info.captionId));
        pane->setObjectName(QString::fromLatin1(info.objectName));
        pane->setProperty("paneId", info.id);
        pane->setAllowedAreas(Qt::AllDockWidgetAreas);
        pane->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                          QDockWidget::DockWidgetFloatable);
        pane->resize(info.initialSize);
        m_panes[PaneIndex(info.pane)] = pane;
    }
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks |
                   QMainWindow::AllowNestedDocks);
    // The layout is made only after every slot of m_panes is filled. It docks the panes at their
    // start places, then reads the floating sizes saved by closeEvent.
    m_layout = std::make_unique<CPaneLayout>(*this, m_panes);
    m_layout->DockAtStart();
    m_layout->ReadFloatingSizes(*m_profile);

    // A pane's command works once the pane has its body.
    const std::pair<int, PaneId> paneCommands[] = {
        {Cmd::kTerminal, PaneId::Terminal},
        {Cmd::kMotorStatus, PaneId::Status},
        {Cmd::kMotorPosition, PaneId::Position},
        {Cmd::kShowProgramList, PaneId::List},
        {Cmd::kShowOutput, PaneId::Output},
        {Cmd::kJog, PaneId::Jog},
        {Cmd::kPlot, PaneId::Plot},
        {Cmd::kGantryDoubleDrive, PaneId::Gantry},
    };
    // Only panes with a create function get a handler, so the commands of placeholder panes stay
    // disabled. A pane whose table area is NoDockWidgetArea is shown floating instead of docked.
    for (const auto& [command, pane] : paneCommands) {
        const auto spec = panes.find(pane);
        if (spec != panes.end() && spec->second.create) {
            const bool floating = PaneInfoOf(pane).area == Qt::NoDockWidgetArea;
            ServePaneCommand(command, pane, floating);
        }
    }
}

void CMainFrame::ServePaneCommand(int commandId, PaneId pane, bool floating)
{
    m_commands->SetHandler(commandId, [this, pane, floating] {
        if (floating)
            m_layout->ShowFloating(pane);
        else
            m_layout->ShowAndActivate(pane);
    });
}

void CMainFrame::CreateProgressBar()
{
    // Hidden at first with a range of 0 to 100. Other parts reach it through ProgressBar().
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar"));
    m_progress->setProperty("paneId", kProgressBarId);
    m_progress->setFixedWidth(kProgressBarWidth);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    QPalette palette = m_progress->palette();
    palette.setColor(QPalette::Highlight, QColor(0, 0, 255));
    m_progress->setPalette(palette);
    statusBar()->addPermanentWidget(m_progress);
    m_progress->hide();
}

void CMainFrame::ApplySavedLook()
{
    // Kept in m_look so the look marks and Look() follow it.
    m_look = ReadSavedAppLook(*m_profile);
    ApplyAppLook(m_look);
}

void CMainFrame::ApplySavedRibbonChoice()
{
    m_ribbonChoice = CRibbonChoice::Read(*m_profile);
    m_ribbon->ApplyChoice(m_ribbonChoice);
}

void CMainFrame::ServeOwnCommands()
{
    m_commands->SetHandler(Cmd::kFlashSave, [this] { SaveToFlash(); });
    m_commands->SetHandler(Cmd::kBasicLayout, [this] { ApplyBasicLayout(); });
    m_commands->SetHandler(Cmd::kAdvancedLayout, [this] { m_layout->ApplyAdvanced(); });
    m_commands->SetHandler(Cmd::kExit, [this] { close(); });

    // The Language button only opens its menu of the two languages.
    m_commands->SetHandler(Cmd::kLanguage, [] {});
    for (const auto& [command, language] :
         {std::pair{Cmd::kLanguageChinese, int(CToolSettings::kSimplifiedChinese)},
          std::pair{Cmd::kLanguageEnglish, int(CToolSettings::kEnglish)}}) {
        // Each language action is checked while its language is the saved one.
        m_commands->Action(command)->setCheckable(true);
        m_commands->SetHandler(command, [this, language = language] { ChooseLanguage(language); });
    }
    UpdateLanguageMarks();

    // The looks share one exclusive action group, and each look's enum value is also its command
    // id.
    auto* looks = new QActionGroup(this);
    for (const AppLook look : AppLooks()) {
        QAction* action = m_commands->Action(static_cast<int>(look));
        action->setCheckable(true);
        looks->addAction(action);
        m_commands->SetHandler(static_cast<int>(look), [this, look] { ChooseLook(look); });
    }
    UpdateLookMarks();

    m_commands->Action(Cmd::kStatusBar)->setCheckable(true);
    m_commands->SetHandler(Cmd::kStatusBar, [this] { ToggleStatusBar(); });
    UpdateStatusBarMark();

    m_commands->SetHandler(Cmd::kWindowList, [this] { m_windowList->popup(QCursor::pos()); });

    // The dialog starts from the hideable commands and the current choice. Accepting it applies
    // and saves the new choice.
    RegisterToolWindow(Cmd::kCustomizeRibbon, [this](QWidget* parent) -> QWidget* {
        auto* dialog = new CRibbonCustomizeDlg(m_ribbon->HideableCommands(), m_ribbonChoice, parent);
        connect(dialog, &QDialog::accepted, this, [this, dialog] { ChooseRibbon(dialog->Choice()); });
        return dialog;
    });
}

// --- Registration

void CMainFrame::RegisterToolWindow(int commandId, std::function<QWidget*(QWidget* parent)> create)
{
    ToolWindowSpec spec;
    spec.create = std::move(create);
    // Mode, ownership and showNormal come from the command table. An id that is not in the table
    // keeps the ToolWindowSpec defaults.
    if (const CommandInfo* command = FindMainCommand(commandId)) {
        spec.mode = ModeOf(command->kind);
        spec.ownedByMain = command->ownedByMain;
        spec.showNormal = command->showNormal;
    }
    RegisterToolWindow(commandId, std::move(spec));
}

void CMainFrame::RegisterToolWindow(int commandId, ToolWindowSpec spec)
{
    // A spec without a create function is still registered, but the command's handler is cleared.
    const bool serves = static_cast<bool>(spec.create);
    m_toolWindows.Register(commandId, std::move(spec));
    m_commands->SetHandler(
        commandId, serves ? std::function<void()>([this, commandId] { m_toolWindows.Open(commandId); })
                          : std::function<void()>());
}

void CMainFrame::RegisterCommand(int commandId, std::function<void()> handler)
{
    m_commands->SetHandler(commandId, std::move(handler));
}

QMdiSubWindow* CMainFrame::AddDocument(QWidget* document)
{
    // About ten lines of text: less is no room to edit in.
    constexpr int kMinDocumentsHeight = 200;
    // makeRoom is asked only when one has been set and the area is less than 200 pixels high.
    if (m_makeRoomForDocuments && m_documents->height() < kMinDocumentsHeight)
        m_makeRoomForDocuments();
    QMdiSubWindow* window = m_documents->addSubWindow(document);
    // The title follows later title changes of the document.
    connect(document, &QWidget::windowTitleChanged, this, &CMainFrame::UpdateTitle);
    window->show();
    UpdateTitle();
    return window;
}

// --- Monitors and the connection

void CMainFrame::AddMonitor(IMonitor& monitor)
{
    // Adding the same monitor twice keeps a single entry.
    if (std::find(m_monitors.begin(), m_monitors.end(), &monitor) == m_monitors.end())
        m_monitors.push_back(&monitor);
}

void CMainFrame::RemoveMonitor(IMonitor& monitor)
{
    std::erase(m_monitors, &monitor);
}

void CMainFrame::StartMonitors()
{
    m_monitorsRunning = true;
    // The loop runs over a copy, so a Start that adds or removes monitors does not disturb it.
    for (IMonitor* monitor : std::vector<IMonitor*>(m_monitors))
        monitor->Start();
}

void CMainFrame::StopMonitors()
{
    m_monitorsRunning = false;
    for (IMonitor* monitor : std::vector<IMonitor*>(m_monitors))
        monitor->Stop();
}

void CMainFrame::OnReconnected(bool opened)
{
    // The health monitor is told first, then every pane hook with its pane. Last, the monitors are
    // started or stopped by the outcome.
    m_health->OnLinkReopened(opened);
    for (const auto& [pane, hook] : m_reconnectHooks)
        hook(*Pane(pane));
    if (opened)
        StartMonitors();
    else
        StopMonitors();
}

// --- Commands

void CMainFrame::SaveToFlash()
{
    // The query blocks, so the wait cursor covers it and is restored before any output or prompt
    // appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::string reply;
    const bool saved = m_context.Link().Query("save", reply, kSaveReplySize);
    QApplication::restoreOverrideCursor();
    // The output log gets the result either way. A failure also prompts, and only a success sets
    // the flag that IsFlashSaved reports.
    Report(AppTexts().Text(saved ? kSavedToFlash : kSaveToFlashFailed), saved);
    if (!saved) {
        Prompt(kSaveFailed, PromptIcon::Error);
        return;
    }
    m_flashSaved = true;
}

void CMainFrame::Report(const QString& text, bool succeeded) const
{
    // Nothing is written when the context has no output log.
    if (IOutputLog* log = m_context.OutputLog())
        log->AppendOutput(text + QStringLiteral("\r\n"),
                          succeeded ? IOutputLog::kInformation : IOutputLog::kFailure);
}

void CMainFrame::ApplyBasicLayout()
{
    // Each document may ask to be saved, and may stay.
    m_documents->closeAllSubWindows();
    // The layout resets even when a document stayed open.
    m_layout->ApplyBasic();
}

void CMainFrame::ChooseLanguage(int language)
{
    CToolSettings& settings = m_context.ToolSettings();
    // Choosing the language already in use only refreshes the marks. A change prompts that a
    // restart is needed, selects the UI language and writes the settings, and a failed write is
    // reported with the settings file path.
    if (settings.language != language) {
        m_context.Prompter().Show(AppTexts().Text(kApplicationTitle), AppTexts().Text(kRestartForLanguage),
                                  PromptIcon::Information);
        settings.language = language;
        SelectUiLanguage(m_context);
        if (!settings.Write())
            Report(AppTexts().Text(kLanguageNotSaved).arg(QString::fromStdString(settings.filePath)), false);
    }
    UpdateLanguageMarks();
}

void CMainFrame::UpdateLanguageMarks()
{
    const int language = m_context.ToolSettings().language;
    m_commands->Action(Cmd::kLanguageChinese)->setChecked(language == CToolSettings::kSimplifiedChinese);
    m_commands->Action(Cmd::kLanguageEnglish)->setChecked(language == CToolSettings::kEnglish);
}

void CMainFrame::ChooseLook(AppLook look)
{
    m_look = look;
    ApplyAppLook(look);
    // Saved to the profile at once, so the next start applies it.
    SaveAppLook(*m_profile, look);
    UpdateLookMarks();
}

void CMainFrame::UpdateLookMarks()
{
    for (const AppLook look : AppLooks())
        m_commands->Action(static_cast<int>(look))->setChecked(look == m_look);
}

void CMainFrame::ChooseRibbon(const CRibbonChoice& choice)
{
    m_ribbonChoice = choice;
    m_ribbon->ApplyChoice(m_ribbonChoice);
    // The choice is applied before it is saved to the profile.
    m_ribbonChoice.Save(*m_profile);
}

void CMainFrame::ToggleStatusBar()
{
    // Shows the bar when it is hidden and hides it when it is shown.
    statusBar()->setVisible(statusBar()->isHidden());
    UpdateStatusBarMark();
}

void CMainFrame::UpdateStatusBarMark()
{
    m_commands->Action(Cmd::kStatusBar)->setChecked(!statusBar()->isHidden());
}

void CMainFrame::FillWindowList()
{
    // The menu is rebuilt on each show. Documents come first, with the active one checked. A
    // separator follows only when both lists have entries, and the tool windows come last.
    m_windowList->clear();
    for (QMdiSubWindow* document : m_documents->subWindowList()) {
        QAction* entry = m_windowList->addAction(document->windowTitle());
        entry->setCheckable(true);
        entry->setChecked(document == m_documents->activeSubWindow());
        // The QPointer guard makes an entry do nothing if its window closed after the menu was
        // filled.
        connect(entry, &QAction::triggered, this, [this, document = QPointer<QMdiSubWindow>(document)] {
            if (document)
                m_documents->setActiveSubWindow(document);
        });
    }
    const std::vector<QWidget*> windows = m_toolWindows.Windows();
    if (!windows.empty() && !m_windowList->isEmpty())
        m_windowList->addSeparator();
    for (QWidget* window : windows) {
        QAction* entry = m_windowList->addAction(window->windowTitle());
        connect(entry, &QAction::triggered, this, [window = QPointer<QWidget>(window)] {
            if (window) {
                window->show();
                window->raise();
                window->activateWindow();
            }
        });
    }
}

void CMainFrame::UpdateTitle()
{
    const QString application = AppTexts().Text(kApplicationTitle);
    // Example: an active document titled Main gives "Main - " followed by the application title.
    // With no active document, or an empty document title, the title is the application title
    // alone.
    const QMdiSubWindow* active = m_documents != nullptr ? m_documents->activeSubWindow() : nullptr;
    const QString document =
        active != nullptr && active->widget() != nullptr ? active->widget()->windowTitle() : QString();
    setWindowTitle(document.isEmpty() ? application : document + QStringLiteral(" - ") + application);
}

// --- Showing and closing

void CMainFrame::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Only the first show schedules the start sizes.
    if (m_shownBefore)
        return;
    m_shownBefore = true;
    // The panes take their start sizes once the window has its own.
    QTimer::singleShot(0, this, [this] { m_layout->ResizeBasicPanes(); });
}

void CMainFrame::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // After the window's own layout has followed the new size.
    QTimer::singleShot(0, this, [this] {
        // A resize can arrive before the layout exists.
        if (m_layout)
            m_layout->WindowResized(size());
    });
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // The monitors are stopped before the documents are asked to close. If any document stays, the
    // close is refused, and the monitors restart only if they were running.
    const bool monitorsWereRunning = m_monitorsRunning;
    StopMonitors();
    m_documents->closeAllSubWindows();
    if (!m_documents->subWindowList().isEmpty()) {
        // A document chose to stay: so does the window, watching as before.
        event->ignore();
        if (monitorsWereRunning)
            StartMonitors();
        return;
    }
    // Only when every document has closed are the tool windows destroyed, the floating sizes
    // saved, and closed emitted.
    m_toolWindows.DestroyAll();
    m_layout->SaveFloatingSizes(*m_profile);
    event->accept();
    emit closed();
}
