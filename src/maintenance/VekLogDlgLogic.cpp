/*
 * Reads and writes the controller's logging variables I5 to I8 through the link and sends the
 * reset and log-clearing commands. It also fetches four diagnostic files into a chosen folder with
 * the library's own upload, then zips them with an external archiver. Every action reports through
 * ReportOutcome. The archiver process lives in m_archiver. When a new one starts or the logic is
 * destroyed, the old one is disconnected and then either deleted at once or handed to the
 * application to delete when it finishes.
 */
#include "maintenance/VekLogDlgLogic.h"

#include "app/base/DecimalText.h"
#include "app/core/AppContext.h"
#include "app/core/AppTexts.h"
#include "app/core/FileChooser.h"
#include "app/core/Prompter.h"
#include "link/ControllerLink.h"
#include "maintenance/ActionReport.h"
#include "maintenance/LogArchiver.h"
#include "maintenance/MaintenanceTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

constexpr int kApplicationTitle = 128;
constexpr int kReplySize = 255;

// Each row of kLevelValues maps back to its own index through SelectionFor: row 0 has all four
// above 0, giving kAllLogs; row 1 has only I7 above 0, giving kKeyLogs; row 2 gives kNoLogs.
constexpr const char* kVariables[] = {"I5", "I6", "I7", "I8"};

// The values of I5..I8 for each level, in selection order.
constexpr long kLevelValues[3][4] = {
    {5000, 100000, 1, 1},
    {0, 0, 1, 0},
    {0, 0, 0, 0},
};

} // namespace

const QString CVekLogDlgLogic::kFolderTitle = QStringLiteral("请选择存放日志文件夹：");

CVekLogDlgLogic::CVekLogDlgLogic(CAppContext& context) : m_context(context)
{
}

CVekLogDlgLogic::~CVekLogDlgLogic()
{
    LetArchiverFinishAlone();
}

void CVekLogDlgLogic::LetArchiverFinishAlone()
{
    if (!m_archiver)
        return;
    // Closing the window must not cut the archive short; nobody is left to
    // hear how it ends. The application keeps it until it ends, or until the
    // application itself ends.
    QObject::disconnect(m_archiver.get(), nullptr, nullptr, nullptr);
    // Disconnecting first keeps the finished handler, which captures this, from running after the
    // logic is gone. A process that has already ended, or one with no application to adopt it, is
    // deleted here.
    if (m_archiver->state() == QProcess::NotRunning || QCoreApplication::instance() == nullptr) {
        m_archiver.reset();
        return;
    }
    // Ownership moves to the application object: the process is deleted after finished fires, or
    // together with the application if it is still running then.
    QProcess* archiver = m_archiver.release();
    archiver->setParent(QCoreApplication::instance());
    QObject::connect(archiver, &QProcess::finished, archiver, &QObject::deleteLater);
}

int CVekLogDlgLogic::SelectionFor(long i5, long i6, long i7, long i8)
{
    if (i5 > 0 && i6 > 0 && i7 > 0 && i8 > 0)
        return kAllLogs;
    if (i5 <= 0 && i6 <= 0 && i8 <= 0 && i7 > 0)
        return kKeyLogs;
    return kNoLogs;
}

void CVekLogDlgLogic::Initialise()
{
    long values[4] = {};
    QString text;
    for (int i = 0; i < 4; ++i) {
        // 256 zeroed bytes against a length of 255: the last byte is never offered to Query, so it
        // stays zero.
        char reply[256] = {};
        m_context.Link().Query(kVariables[i], reply, kReplySize);
        values[i] = ReadDecimalLong(reply);
        text += QLatin1String(kVariables[i]) + QLatin1Char('=') + QString::fromUtf8(reply) +
                QStringLiteral("\r\n");
    }
    m_variablesText = text;
    m_selection = SelectionFor(values[0], values[1], values[2], values[3]);
}

void CVekLogDlgLogic::SetLevel(int selection)
{
    if (selection < kAllLogs || selection > kNoLogs)
        return;
    // The selection is kept even if the writes below fail, so the radio stays where it was
    // clicked.
    m_selection = selection;
    QString text;
    QStringList assignments;
    bool written = true;
    for (int i = 0; i < 4; ++i) {
        const QString assignment =
            QLatin1String(kVariables[i]) + QLatin1Char('=') + QString::number(kLevelValues[selection][i]);
        // Execute is called before && so that every assignment and the save are sent even after
        // one fails; written ends false if any failed. For selection 1 the commands are I5=0,
        // I6=0, I7=1, I8=0 and then save, and the success message lists "I5=0 I6=0 I7=1 I8=0".
        written = m_context.Link().Execute(assignment.toStdString()) && written;
        text += assignment + QStringLiteral("\r\n");
        assignments << assignment;
    }
    written = m_context.Link().Execute("save") && written;
    m_variablesText = text;
    ReportOutcome(
        m_context,
        written
            ? MaintenanceTexts().Text(MaintenanceText::kLevelWritten).arg(assignments.join(QLatin1Char(' ')))
            : MaintenanceTexts().Text(MaintenanceText::kLevelNotWritten),
        written);
}

void CVekLogDlgLogic::SoftReset()
{
    const PromptAnswer answer = m_context.Prompter().Show(
        AppTexts().Text(kApplicationTitle), MaintenanceMessage(MaintenanceText::kSoftResetQuestion),
        PromptIcon::Warning, PromptButtons::YesNo);
    // Only an explicit No cancels; any other answer goes on to send Reset.
    if (answer == PromptAnswer::No)
        return;
    const bool sent = m_context.Link().Execute("Reset");
    ReportOutcome(
        m_context,
        MaintenanceTexts().Text(sent ? MaintenanceText::kSoftResetSent : MaintenanceText::kSoftResetNotSent),
        sent);
}

void CVekLogDlgLogic::ClearLog()
{
    // Saved even when the clearing failed, as before; either failure counts.
    const bool cleared = m_context.Link().Execute("dbg clear");
    const bool saved = m_context.Link().Execute("save");
    ReportOutcome(m_context,
                  MaintenanceTexts().Text(cleared && saved ? MaintenanceText::kLogCleared
                                                           : MaintenanceText::kLogNotCleared),
                  cleared && saved);
}

void CVekLogDlgLogic::UploadLog()
{
    if (!m_context.Link().IsOpen()) {
        ReportOutcome(m_context, MaintenanceTexts().Text(MaintenanceText::kOfflineNothingTransferred), false);
        return;
    }
    const QString folder = m_context.FileChooser().ChooseFolder(kFolderTitle, QString());
    if (folder.isEmpty())
        return;
    for (const LogFile& file : kLogFiles) {
        // A failed file is removed and reported by its message name, "dbgLog" for dbglog.txt; the
        // remaining files are still fetched.
        if (!FetchLogFile(folder, file)) {
            // An older file of that name would go into today's archive as
            // if it came from this controller now.
            QFile::remove(QDir(folder).filePath(QLatin1String(file.fileName)));
            m_context.Prompter().Show(AppTexts().Text(kApplicationTitle),
                                      MaintenanceMessage(MaintenanceText::kFailedToGet)
                                          .replace(QStringLiteral("%s"), QLatin1String(file.messageName)),
                                      PromptIcon::Error);
        }
    }
    // The archiver starts even when some files failed, with all four paths listed.
    StartArchiver(folder);
}

bool CVekLogDlgLogic::FetchLogFile(const QString& folder, const LogFile& file)
{
    const VekEntryPoints* api = m_library.EntryPoints();
    if (api == nullptr)
        return false;
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(QLatin1String(file.fileName)));
    return api->vek_file_upload(m_context.Link().LinkNumber(), path.constData(), file.uploadKind, nullptr,
                                nullptr) == VEK_OK;
}

QString CVekLogDlgLogic::ArchiveName(const QDateTime& time)
{
    // Without an AP marker, hh in a Qt format is the 24-hour hour, so the fourteen digits sort in
    // time order.
    return time.toString(QStringLiteral("yyyyMMddhhmmss")) + QStringLiteral(".zip");
}

void CVekLogDlgLogic::StartArchiver(const QString& folder)
{
    const QDir dir(folder);
    QStringList files;
    for (const LogFile& file : kLogFiles)
        files << dir.absoluteFilePath(QLatin1String(file.fileName));
    ArchiveRun run;
    run.program = CLogArchiver::Locate();
    // In the chosen folder, beside the files it holds.
    run.archive = dir.absoluteFilePath(ArchiveName(QDateTime::currentDateTime()));
    // The arguments are worked out only to be recorded for LastArchiveRun; Start itself is given
    // the archive, the files and the folder path.
    run.arguments = CLogArchiver::Arguments(run.archive, files);
    std::unique_ptr<QProcess> archiver =
        CLogArchiver(run.program).Start(run.archive, files, dir.absolutePath());
    run.started = archiver != nullptr;
    m_lastArchive = run;
    ReportArchiveRun(run, dir.absolutePath());
    if (archiver)
        FollowArchiver(std::move(archiver), dir.absolutePath());
}

void CVekLogDlgLogic::FollowArchiver(std::unique_ptr<QProcess> archiver, const QString& folder)
{
    // An archiver still running from an earlier upload is detached first; it keeps running but no
    // longer reports to this window.
    LetArchiverFinishAlone();
    m_archiver = std::move(archiver);
    QObject::connect(
        m_archiver.get(), &QProcess::finished, m_archiver.get(),
        [this, folder](int exitCode, QProcess::ExitStatus status) {
            // Only a crash or a non-zero exit is reported; success stays silent, since kArchiving
            // was shown when the archiver started.
            if (status != QProcess::NormalExit || exitCode != 0)
                ReportOutcome(
                    m_context,
                    MaintenanceTexts().Text(MaintenanceText::kArchiverFailed).arg(exitCode).arg(folder),
                    false);
        });
}

void CVekLogDlgLogic::ReportArchiveRun(const ArchiveRun& run, const QString& folder) const
{
    // Without the archive the files are still there: say where.
    if (run.started)
        ReportOutcome(m_context, MaintenanceTexts().Text(MaintenanceText::kArchiving).arg(run.archive), true);
    else if (run.program.isEmpty())
        ReportOutcome(m_context, MaintenanceTexts().Text(MaintenanceText::kArchiverMissing).arg(folder),
                      false);
    else
        ReportOutcome(m_context, MaintenanceTexts().Text(MaintenanceText::kArchiverNotStarted).arg(folder),
                      false);
}
