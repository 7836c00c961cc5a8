/*
 * Carries out the upload/download window's transfers over the controller link and keeps the state
 * that window draws. Each button method first refuses when the link is offline, then asks for a
 * file through the file chooser, then calls Upload or Download, which hand the link the file's
 * locally encoded path and this object's transfer callbacks. Every change to the view goes through
 * a small setter that ends in Changed, which emits viewChanged. Only the ROM upgrade runs on
 * m_worker: Run calls RunRomUpgrade, which reaches the interface thread through m_gate alone, both
 * for its file dialog and for every view change. Transfer messages arrive through
 * OnTransferMessage, which tags each one, appends it to a bounded log and shows the latest.
 */
#include "maintenance/BasicTestDlgLogic.h"

#include "app/base/CommSettings.h"
#include "app/core/AppContext.h"
#include "app/core/AppTexts.h"
#include "app/core/FileChooser.h"
#include "app/core/FileFilter.h"
#include "link/ControllerLink.h"
#include "maintenance/ActionReport.h"
#include "maintenance/MaintenanceTexts.h"

#include <QFile>
#include <QFileInfo>
#include <memory>

namespace {

using namespace MaintenanceText;

// The AppTexts id used as the caption of every box shown by Prompt.
constexpr int kApplicationTitle = 128;
// The reply limit passed to Query in DownloadToController, one below the size of its 256-byte
// reply buffer.
constexpr int kSaveReplySize = 255;
// Fixed, the same in both languages.
const QString kRomFilter = QStringLiteral("ROM文件(*.zip;*.7z)|*.zip;*.7z|");
// The name the core dump takes in the folder of the chosen debug log.
const QString kCoreDumpName = QStringLiteral("coredump.gz");

// The link's file calls take char pointers in the local file-name encoding; callers use constData
// within the same full expression, while the temporary array still lives.
QByteArray LocalPath(const QString& path)
{
    return QFile::encodeName(path);
}

// The core dump goes beside the chosen file.
QString CoreDumpPathBeside(const QString& chosen)
{
    // Example: "/home/u/dbglog.txt" has its last '/' at 7, giving "/home/u/coredump.gz"; with no
    // '/', lastIndexOf gives -1, left(0) is empty and the result is the bare name.
    const qsizetype slash = chosen.lastIndexOf(QLatin1Char('/'));
    return chosen.left(slash + 1) + kCoreDumpName;
}

} // namespace

// Makes this object the worker's callback, so m_worker.Start runs Run on the worker thread.
CBasicTestDlgLogic::CBasicTestDlgLogic(CAppContext& context) : m_context(context)
{
    m_worker.SetCallback(this);
}

CBasicTestDlgLogic::~CBasicTestDlgLogic()
{
    // A worker waiting for this thread gets its answer now; one inside the
    // library ends with the library's timeout.
    m_gate.Close();
    m_worker.RequestStop();
}

void CBasicTestDlgLogic::Initialise()
{
    // A ROM upgrade still flashing keeps its warning and its locked buttons
    // when the window is shown again: nothing else may reach the card now.
    if (!m_worker.IsRunning())
        m_view = BasicTestView{};
    // The setting is an int; only exactly 1 ticks the box.
    m_view.autoSave = m_context.CommSettings().autoSave == 1;
    // One signal, so the window redraws the reset or kept view.
    Changed();
}

bool CBasicTestDlgLogic::RefusedOffline() const
{
    // Offline, every transfer "succeeds" without touching the card: a
    // firmware reported as flashed, a backup as saved, and nothing done.
    if (!m_context.Link().IsOffline())
        return false;
    // Prompt only shows a box, so this const method can warn.
    Prompt(kOfflineNothingTransferred, PromptIcon::Warning);
    return true;
}

void CBasicTestDlgLogic::SetAutoSave(bool ticked)
{
    CCommSettings& settings = m_context.CommSettings();
    // Changed in memory before Write, so the tick takes effect for this run even when writing
    // fails.
    settings.autoSave = ticked ? 1 : 0;
    // The tick still holds for this run; the user must know it will not
    // survive a restart.
    if (!settings.Write())
        ReportOutcome(m_context,
                      MaintenanceTexts()
                          .Text(MaintenanceText::kSettingsNotSaved)
                          .arg(QString::fromStdString(settings.filePath)),
                      false);
    m_view.autoSave = ticked;
    Changed();
}

QString CBasicTestDlgLogic::LevelTag(int level)
{
    // Level 0 is info and 1 is warning; any other value, negative ones included, is tagged as an
    // error.
    switch (level) {
    case 0:
        return QStringLiteral("[INFO]");
    case 1:
        return QStringLiteral("[WARNING]");
    default:
        return QStringLiteral("[ERROR]");
    }
}

void CBasicTestDlgLogic::OnTransferProgress(int percent)
{
    // Only the bar moves; percentText keeps the last value set by SetProgress.
    SetBar(percent);
}

void CBasicTestDlgLogic::OnTransferMessage(const QString& text, int level)
{
    QString line = LevelTag(level) + text + QLatin1Char('\n');
    // Example: level 0 with "a\nb" gives "[INFO]a\nb\n", then "[INFO]a\r\nb\r\n".
    line.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    // The log keeps every line, while the message box shows only this one.
    AppendToLog(line);
    ShowMessage(line);
}

void CBasicTestDlgLogic::AppendToLog(const QString& text)
{
    m_log += text;
    // After each append the log is at most kMaxLogLength characters.
    if (m_log.size() <= kMaxLogLength)
        return;
    qsizetype cut = m_log.size() - kMaxLogLength;
    const qsizetype lineEnd = m_log.indexOf(QLatin1Char('\n'), cut);
    // The cut moves forward to just past the next line end, so only whole lines are dropped; with
    // no '\n' after the cut point, exactly the excess goes. Example: max 10, log 14, cut 4, '\n'
    // at 6, so 7 characters are removed.
    cut = lineEnd < 0 ? cut : lineEnd + 1;
    m_log.remove(0, cut);
}

// ---- The buttons

void CBasicTestDlgLogic::UploadConfiguration()
{
    if (RefusedOffline())
        return;
    SetProgress(0);
    const QString path = ChooseSaveFile(kConfigFilter, QStringLiteral(".cfg"), QStringLiteral("upload.cfg"));
    if (path.isEmpty())
        return;
    // No progress callback here, so the bar does not move during the transfer; only messages reach
    // the log.
    const bool uploaded = Upload(path, VEK_UPLOAD_CONFIG, false);
    if (!uploaded) {
        Prompt(kUploadFailure, PromptIcon::Error);
        SetProgress(0);
    }
    ReportOutcome(m_context,
                  uploaded ? MaintenanceTexts().Text(MaintenanceText::kConfigurationUploaded).arg(path)
                           : MaintenanceMessage(kUploadFailure),
                  uploaded);
    SetProgress(100);
}

void CBasicTestDlgLogic::DownloadToController()
{
    if (RefusedOffline())
        return;
    // The three close commands are sent before the file dialog, so they reach the controller even
    // when the user cancels.
    SetProgress(50);
    CControllerLink& link = m_context.Link();
    link.Execute("close gmbuf");
    link.Execute("close gmbuf2");
    link.Execute("close buffer");
    const QString path = ChooseOpenFile(kDownloadFilter);
    if (path.isEmpty()) {
        SetProgress(0);
        return;
    }
    // On failure the bar stays at 50.
    if (!Download(path, false)) {
        Prompt(kDownloadFailed, PromptIcon::Error);
        return;
    }
    SetProgress(100);
    // Only when the setting is exactly 1 does a "save" query follow; the reply's content is not
    // read, only whether the query succeeded.
    if (m_context.CommSettings().autoSave == 1) {
        char reply[256] = {};
        if (!link.Query("save", reply, kSaveReplySize))
            Prompt(kSaveAfterDownloadFailed, PromptIcon::Error);
    }
}

void CBasicTestDlgLogic::UploadLastCnc()
{
    if (RefusedOffline())
        return;
    SetProgress(0);
    const QString path = ChooseSaveFile(kTextFilter, QStringLiteral(".txt"), QStringLiteral("lastcnc.txt"));
    if (path.isEmpty()) {
        SetProgress(0);
        return;
    }
    const bool uploaded = Upload(path, VEK_UPLOAD_LAST_CNC, false);
    if (!uploaded)
        Prompt(kUploadFailure, PromptIcon::Error);
    // Reports the outcome with the path, telling an empty file apart from a filled one.
    ReportLastCncUpload(path, uploaded);
    SetProgress(100);
}

void CBasicTestDlgLogic::ReportLastCncUpload(const QString& path, bool uploaded) const
{
    if (!uploaded) {
        ReportOutcome(m_context, MaintenanceMessage(kUploadFailure), false);
        return;
    }
    // An empty file is a success that looks like a failure: say which.
    const bool empty = QFileInfo(path).size() == 0;
    // Both texts are reported as successes; only the wording differs.
    ReportOutcome(m_context,
                  MaintenanceTexts()
                      .Text(empty ? MaintenanceText::kLastCncEmpty : MaintenanceText::kLastCncUploaded)
                      .arg(path),
                  true);
}

void CBasicTestDlgLogic::UploadDebugLog()
{
    if (RefusedOffline())
        return;
    SetProgress(0);
    const QString path = ChooseSaveFile(kTextFilter, QStringLiteral(".txt"), QStringLiteral("dbglog.txt"));
    if (path.isEmpty())
        return;
    // The core dump is fetched before the log, into the log's folder.
    const QString coreDump = CoreDumpPathBeside(path);
    // No core dump on the controller: none beside the log either, not even
    // an older one that would pass for this controller's.
    if (!Upload(coreDump, VEK_UPLOAD_CORE_DUMP, false))
        QFile::remove(coreDump);
    // The result shown depends on the log alone; a missing core dump raises no prompt.
    if (Upload(path, VEK_UPLOAD_DEBUG_LOG, false)) {
        SetProgress(100);
    } else {
        Prompt(kUploadFailure, PromptIcon::Error);
        SetProgress(0);
    }
}

void CBasicTestDlgLogic::UploadRecentCommands()
{
    if (RefusedOffline())
        return;
    const QString path = ChooseSaveFile(kTextFilter, QStringLiteral(".txt"), QStringLiteral("LastCmd.txt"));
    if (path.isEmpty())
        return;
    // With progress requested, OnTransferProgress moves the bar while the buttons are locked; they
    // are unlocked again whatever the result.
    EnableButtons(false);
    if (!Upload(path, VEK_UPLOAD_LAST_COMMANDS, true))
        Prompt(kUploadFailure, PromptIcon::Error);
    EnableButtons(true);
}

void CBasicTestDlgLogic::UpgradeApplication()
{
    if (RefusedOffline())
        return;
    SetProgress(0);
    const PromptAnswer answer =
        m_context.Prompter().Show(MaintenanceMessage(kUpgradeCaption), MaintenanceMessage(kUpgradeQuestion),
                                  PromptIcon::Warning, PromptButtons::YesNoCancel);
    // No and Cancel both leave without a transfer.
    if (answer != PromptAnswer::Yes)
        return;
    const QString path = ChooseOpenFile(kUpgradeFilter);
    if (path.isEmpty())
        return;
    EnableButtons(false);
    // Progress is requested, so the library's percentages drive the bar during the flash.
    if (Download(path, true)) {
        SetProgress(100);
        EnableButtons(true);
    } else {
        // The board may be half upgraded: no further transfer from this window.
        // The library ends its progress at 100 either way; the bar says 0.
        SetProgress(0);
        Prompt(kDownloadFailed, PromptIcon::Error);
    }
}

void CBasicTestDlgLogic::DownloadPlcLibrary()
{
    if (RefusedOffline())
        return;
    SetProgress(0);
    const QString path = ChooseOpenFile(kPlcFilter);
    if (path.isEmpty())
        return;
    // On failure the buttons stay disabled, as after a failed application upgrade.
    EnableButtons(false);
    if (Download(path, false)) {
        SetProgress(100);
        EnableButtons(true);
    } else {
        SetProgress(0);
        Prompt(kDownloadFailed, PromptIcon::Error);
    }
}

void CBasicTestDlgLogic::UpgradeRom()
{
    if (RefusedOffline())
        return;
    // Only one ROM upgrade at a time; Initialise also keeps the locked view while this is true.
    if (m_worker.IsRunning()) {
        Prompt(kRomUpgradeRunning, PromptIcon::Warning);
        return;
    }
    const PromptAnswer answer = m_context.Prompter().Show(MaintenanceMessage(kRomUpgradeCaption),
                                                          MaintenanceMessage(kRomUpgradeQuestion),
                                                          PromptIcon::Warning, PromptButtons::YesNoCancel);
    if (answer != PromptAnswer::Yes)
        return;
    // Locked before the worker starts; a failed Start unlocks them at once.
    EnableButtons(false);
    SetProgress(0);
    if (!m_worker.Start()) {
        EnableButtons(true);
        Prompt(kDownloadFailed, PromptIcon::Error);
    }
}

// ---- The ROM upgrade, in the worker

uint32_t CBasicTestDlgLogic::Run(CWorkerThread&)
{
    // Returns 1 whatever the outcome; results reach the window only through the gate.
    RunRomUpgrade();
    return 1;
}

void CBasicTestDlgLogic::RunRomUpgrade()
{
    // Shared, not on this stack: the gate may let this worker go on while
    // the dialog is still open (the window closing under it).
    const auto chosen = std::make_shared<QString>();
    // ChooseOpenFile(-1) offers the ROM archives; a refused gate run or an empty choice ends the
    // worker.
    if (!m_gate.Run([this, chosen] { *chosen = ChooseOpenFile(-1); }) || chosen->isEmpty())
        return; // cancelled: the buttons stay disabled
    const QString path = *chosen;
    // The bar jumps to 80 here and stays there, because the download below gets no progress
    // callback.
    m_gate.Post([this] {
        SetProgress(80);
        SetStatusLine(MaintenanceMessage(kRomUpgradeRunning));
    });
    // Messages still arrive through CTransferSink::Message and go to the log.
    const bool downloaded =
        m_context.Link().DownloadFile(LocalPath(path).constData(), nullptr, &CTransferSink::Message);
    if (downloaded) {
        m_gate.Run([this] {
            SetProgress(100);
            SetStatusLine(MaintenanceMessage(kRomUpgradeCompleted));
            // After success the message box shows the whole log, not only the last line.
            ShowMessage(m_log);
            EnableButtons(true);
            Prompt(kRomUpgradeCompleted, PromptIcon::Information);
        });
    } else {
        // On failure the buttons stay disabled and the status line keeps its running text.
        m_gate.Run([this] {
            Prompt(kDownloadFailed, PromptIcon::Error);
            SetProgress(0);
        });
    }
}

// ---- Helpers

bool CBasicTestDlgLogic::Upload(const QString& path, int kind, bool withProgress)
{
    // `kind` tells the link what to upload; the message callback is always passed, the progress
    // callback only when asked for.
    return m_context.Link().UploadFile(LocalPath(path).constData(), kind,
                                       withProgress ? &CTransferSink::Progress : nullptr,
                                       &CTransferSink::Message);
}

bool CBasicTestDlgLogic::Download(const QString& path, bool withProgress)
{
    return m_context.Link().DownloadFile(LocalPath(path).constData(),
                                         withProgress ? &CTransferSink::Progress : nullptr,
                                         &CTransferSink::Message);
}

QString CBasicTestDlgLogic::ChooseSaveFile(int filterId, const QString& extension, const QString& name) const
{
    // Empty start folder, the given default name, and the string-table filter converted to Qt's
    // form.
    return m_context.FileChooser().SaveFile(QString(), name, QtFileFilter(MaintenanceTexts().Text(filterId)),
                                            extension);
}

// filterId -1: the ROM archives.
QString CBasicTestDlgLogic::ChooseOpenFile(int filterId) const
{
    // Any negative id selects kRomFilter, which is not looked up in the catalogue.
    const QString filter = filterId < 0 ? kRomFilter : MaintenanceTexts().Text(filterId);
    return m_context.FileChooser().OpenFile(QString(), QString(), QtFileFilter(filter));
}

void CBasicTestDlgLogic::Prompt(int textId, PromptIcon icon) const
{
    // The caption comes from AppTexts and the text from MaintenanceMessage, with line feeds for
    // the box.
    m_context.Prompter().Show(AppTexts().Text(kApplicationTitle), MaintenanceMessage(textId), icon);
}

void CBasicTestDlgLogic::SetProgress(int percent)
{
    m_view.bar = percent;
    // Example: 50 gives bar 50 and "50%".
    m_view.percentText = QString::number(percent) + QLatin1Char('%');
    Changed();
}

void CBasicTestDlgLogic::SetBar(int percent)
{
    // Unlike SetProgress, this leaves percentText alone.
    m_view.bar = percent;
    Changed();
}

void CBasicTestDlgLogic::EnableButtons(bool enabled)
{
    m_view.buttonsEnabled = enabled;
    Changed();
}

void CBasicTestDlgLogic::ShowMessage(const QString& text)
{
    m_view.message = text;
    Changed();
}

void CBasicTestDlgLogic::SetStatusLine(const QString& text)
{
    m_view.statusLine = text;
    Changed();
}

void CBasicTestDlgLogic::Changed()
{
    // Each setter emits once per call, so a method that changes three fields emits three times.
    emit viewChanged();
}
