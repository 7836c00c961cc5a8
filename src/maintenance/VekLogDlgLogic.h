#pragma once

#include "link/VekLibrary.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

class CAppContext;
class QProcess;

// The debug log window's state and actions: the controller's logging level
// (the variables I5 to I8), a soft reset, clearing the log, and collecting the
// controller's diagnostic files into a folder and a zip archive.
class CVekLogDlgLogic
{
public:
    enum Level
    {
        kAllLogs = 0,
        kKeyLogs = 1,
        kNoLogs = 2,
    };

    // One file that "Upload log..." fetches.
    struct LogFile
    {
        const char* fileName;
        int uploadKind;
        const char* messageName; // in "Failed to get %s"
    };
    static constexpr std::array<LogFile, 4> kLogFiles{{
        {"lastcnc.txt", 5, "lastcnc"},
        {"dbglog.txt", 6, "dbgLog"},
        {"lastcmd.txt", 7, "lastcmd"},
        {"upload.cfg", 1, "upload"},
    }};

    // Fixed, the same in both languages.
    static const QString kFolderTitle;

    // How the archiver was started by the last "Upload log...".
    struct ArchiveRun
    {
        QString program; // empty when no archiver was found
        QStringList arguments;
        QString archive; // its full path
        bool started = false;
    };

    explicit CVekLogDlgLogic(CAppContext& context);
    // An archiver still running is left to finish on its own.
    ~CVekLogDlgLogic();
    CVekLogDlgLogic(const CVekLogDlgLogic&) = delete;
    CVekLogDlgLogic& operator=(const CVekLogDlgLogic&) = delete;

    // Reads I5 to I8 and selects the level they describe.
    void Initialise();
    // The level that I5..I8 describe: all logs when all four are above 0,
    // key logs when only I7 is, no logs otherwise.
    static int SelectionFor(long i5, long i6, long i7, long i8);

    int Selection() const { return m_selection; }
    // The read-only edit: the variables read or the assignments sent.
    const QString& VariablesText() const { return m_variablesText; }

    // A radio button chosen: writes its level's four values and "save".
    // Each action below (and this one) writes its outcome to the output
    // window.
    // Unknown selections are ignored.
    void SetLevel(int selection);
    // Asks first; anything but No restarts the controller.
    void SoftReset();
    void ClearLog();
    // Does nothing when no folder is chosen, and only says so when the link
    // is not open.
    void UploadLog();
    const std::optional<ArchiveRun>& LastArchiveRun() const { return m_lastArchive; }

    // The archive's name for a moment: "YYYYMMDDhhmmss.zip".
    static QString ArchiveName(const QDateTime& time);

private:
    bool FetchLogFile(const QString& folder, const LogFile& file);
    void StartArchiver(const QString& folder);
    void ReportArchiveRun(const ArchiveRun& run, const QString& folder) const;
    // Says so in the output window when the archiver ends without success.
    void FollowArchiver(std::unique_ptr<QProcess> archiver, const QString& folder);
    void LetArchiverFinishAlone();

    CAppContext& m_context;
    // The controller library, shared with the link: the files are fetched
    // with the library's own upload.
    CVekLibrary m_library;
    int m_selection = kAllLogs;
    QString m_variablesText;
    std::optional<ArchiveRun> m_lastArchive;
    std::unique_ptr<QProcess> m_archiver;
};
