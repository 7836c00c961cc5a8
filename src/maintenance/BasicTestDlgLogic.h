#pragma once

#include "app/base/ThreadCallback.h"
#include "app/base/WorkerThread.h"
#include "app/core/Prompter.h"
#include "maintenance/TransferSink.h"
#include "maintenance/UiGate.h"

#include <QObject>
#include <QString>
#include <chrono>

class CAppContext;

// What the upload/download window shows.
struct BasicTestView
{
    int bar = 0;                                // progress bar, 0..100
    QString percentText = QStringLiteral("0%"); // the percentage beside it
    QString message;                            // the last transfer message (or the whole log)
    QString statusLine;                         // drawn in red
    bool buttonsEnabled = true;                 // the eight transfer buttons
    bool autoSave = false;                      // "Save to FLASH"

    bool operator==(const BasicTestView&) const = default;
};

// The upload/download window's state and actions: uploads of the
// configuration, the last CNC commands, the debug log with its core dump and
// the recent commands; downloads of a configuration, a PLC library, a motion
// control application and, in a worker, a ROM archive.
//
// The main window keeps one instance for its whole life; each showing of the
// window calls Initialise and binds to it. The transfer log, the worker and
// the registration with the transfer callbacks belong to the instance, so a
// ROM upgrade that outlives its window updates nothing but this state.
// Everything here runs on the interface thread; the worker reaches it through
// a gate that the destructor closes before it waits for the worker.
class CBasicTestDlgLogic : public QObject, public ITransferTarget, private IThreadCallback
{
    Q_OBJECT

public:
    explicit CBasicTestDlgLogic(CAppContext& context);
    ~CBasicTestDlgLogic() override;

    // A new showing: bar at 0, empty texts, every button enabled, "Save to
    // FLASH" as the settings say.
    void Initialise();
    const BasicTestView& View() const { return m_view; }
    // Every message of the instance's life, each tagged and ending "\r\n".
    const QString& TransferLog() const { return m_log; }

    // "Save to FLASH" clicked: stored in the settings, which are written.
    void SetAutoSave(bool ticked);

    void UploadConfiguration();  // "UpLoad to Computer"
    void DownloadToController(); // "DownLoad to Vek"
    void UploadLastCnc();        // "Recently CNC Command"
    void UploadDebugLog();       // "Debug Log to Computer"
    void UploadRecentCommands(); // "Recently Online Command"
    void UpgradeApplication();   // "Vek Application program"
    void DownloadPlcLibrary();   // "DownLoad PLC program"
    void UpgradeRom();           // "Vek ROM "

    bool IsRomUpgradeRunning() const { return m_worker.IsRunning(); }

    // The transfer callbacks.
    void OnTransferProgress(int percent) override;
    void OnTransferMessage(const QString& text, int level) override;

    // The log keeps at most this many characters, dropping its oldest lines.
    static constexpr qsizetype kMaxLogLength = 4 * 1024 * 1024;

    // The tag of a message level: "[INFO]", "[WARNING]" or "[ERROR]".
    static QString LevelTag(int level);

signals:
    // The view changed; the window shows it again.
    void viewChanged();

private:
    uint32_t Run(CWorkerThread& thread) override;
    void RunRomUpgrade();

    void SetProgress(int percent);
    void SetBar(int percent);
    void EnableButtons(bool enabled);
    void ShowMessage(const QString& text);
    void SetStatusLine(const QString& text);
    void Changed();
    void Prompt(int textId, PromptIcon icon) const;
    void ReportLastCncUpload(const QString& path, bool uploaded) const;
    // True, with a warning, when the link is offline.
    bool RefusedOffline() const;
    QString ChooseSaveFile(int filterId, const QString& extension, const QString& name) const;
    QString ChooseOpenFile(int filterId) const;
    bool Upload(const QString& path, int kind, bool withProgress);
    bool Download(const QString& path, bool withProgress);
    void AppendToLog(const QString& text);

    CAppContext& m_context;
    BasicTestView m_view;
    QString m_log;
    CTransferSink::CRegistration m_registration{*this, *this};
    CUiGate m_gate{*this};
    // Last: it ends before what its Run uses.
    CWorkerThread m_worker;
};
