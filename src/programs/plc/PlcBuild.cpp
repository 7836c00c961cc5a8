/*
 * Opens and builds the PLC sources. Build holds the PLC busy guard, rereads the folders and clears
 * the output. It then checks the compiler folder and saves edited sources. Next it replaces the
 * build script, deletes the old library and runs the script with /bin/sh under a time, output and
 * cancel limit. A stopped run deletes the library and reports why. A finished run waits, then
 * judges success only by whether the library exists and opens for writing, not by the script's
 * exit.
 */
#include "programs/plc/PlcBuild.h"

#include "app/base/ExePath.h"
#include "app/core/AppContext.h"
#include "app/core/FileFilter.h"
#include "app/core/OutputLog.h"
#include "app/core/Prompter.h"
#include "app/core/PumpMessages.h"
#include "programs/list/DocumentHost.h"
#include "programs/list/PlcFileOpener.h"
#include "programs/list/PlcState.h"
#include "programs/list/ProgramListTexts.h"
#include "programs/plc/BuildScript.h"
#include "programs/plc/RunCaptured.h"

#include <QString>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kBuildStarted = 57360;
constexpr int kNoCompilerFolder = 33427;
constexpr int kNoCompiler = 33428;
constexpr int kUnknownCompiler = 33423;
constexpr int kBuildSucceeded = 33425;
constexpr int kBuildFailed = 33426;
constexpr int kSavedBeforeBuild = 61810;
constexpr int kNotSavedBuildStopped = 61811;
constexpr int kLibraryWaitMs = 3000;
constexpr const char* kSourceFilter = "C Files(*.c;*.cc)|*.c;*.cc|All Files(*.*)|*.*|";
constexpr const char* kHeaderFilter = "C Files(*.h)|*.h|All Files(*.*)|*.*|";
constexpr const char* kShell = "/bin/sh";

// The file's bytes; nothing when it cannot be read.
std::optional<std::string> FileBytes(const QString& path)
{
    // Read in binary, so the comparison in SaveShownSources sees every byte.
    std::ifstream in(path.toStdString(), std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

QString Text(int id)
{
    return ProgramListTexts().Text(id);
}

bool IsCompilerFile(const fs::directory_entry& entry)
{
    std::error_code error;
    if (!entry.is_regular_file(error))
        return false;
    // Any regular file whose name contains g++, such as a prefixed cross compiler, counts if it is
    // executable.
    if (entry.path().filename().string().find("g++") == std::string::npos)
        return false;
    return ::access(entry.path().c_str(), X_OK) == 0;
}

// The library is there and can be written, as a freshly built one can.
bool LibraryWritable(const std::string& path)
{
    // Opened write-only and closed at once: success means the file exists and this process may
    // write it.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

QByteArray WithCutNote(const QByteArray& output, qsizetype limit)
{
    // The limit is shown in KiB: 1048576 bytes gives 1024.
    return output + Text(ListText::kBuildOutputCut).arg(limit / 1024).toLocal8Bit();
}

} // namespace

std::string ResolvedPlcFolder(const std::string& folder)
{
    // Empty and absolute folders pass unchanged; any other folder goes through MakeExePath.
    if (folder.empty() || fs::path(folder).is_absolute())
        return folder;
    return MakeExePath(folder);
}

CPlcBuild::CPlcBuild(CAppContext& context, IDocumentHost& documents, PlcState& plc)
    : wait(PumpMessagesFor), m_context(context), m_documents(documents), m_plc(plc),
      m_settings(context.CommSettings())
{
    ReadSettings();
}

void CPlcBuild::ReadSettings()
{
    // Where the file cannot be read the application's values stay.
    m_settings = m_context.CommSettings();
    m_settings.Read();
    m_settings.plcCompilerPath = ResolvedPlcFolder(m_settings.plcCompilerPath);
    m_settings.plcSourcePath = ResolvedPlcFolder(m_settings.plcSourcePath);
}

void CPlcBuild::Append(const QString& text, uint32_t colour)
{
    if (IOutputLog* log = m_context.OutputLog())
        log->AppendOutput(text, colour);
}

void CPlcBuild::OpenSources()
{
    CPlcFileOpener opener(m_documents, m_context.FileChooser(), m_context.Prompter(), m_plc);
    opener.Open(PlcFile::Source, m_settings.plcSourcePath, QtFileFilter(QString::fromLatin1(kSourceFilter)));
    opener.Open(PlcFile::Header, m_settings.plcSourcePath, QtFileFilter(QString::fromLatin1(kHeaderFilter)));
}

bool CPlcBuild::CheckCompiler(const std::string& compilerFolder)
{
    IPrompter& prompter = m_context.Prompter();
    std::error_code error;
    // An error from is_directory, such as a missing folder, counts as not a directory.
    if (compilerFolder.empty() || !fs::is_directory(compilerFolder, error)) {
        prompter.Show(ProgramCaption(), Text(kNoCompilerFolder), PromptIcon::Warning);
        return false;
    }
    bool found = false;
    // A bin folder that cannot be listed ends the loop with nothing found, which gives the
    // no-compiler warning.
    for (fs::directory_iterator it(fs::path(compilerFolder) / "bin", error), end; !error && it != end;
         it.increment(error)) {
        if (IsCompilerFile(*it)) {
            found = true;
            break;
        }
    }
    if (!found) {
        prompter.Show(ProgramCaption(), Text(kNoCompiler), PromptIcon::Warning);
        return false;
    }
    return true;
}

void CPlcBuild::Build()
{
    // Nothing happens when the PLC state cannot be acquired; otherwise the guard lives until Build
    // returns.
    const CPlcBusy busy(m_plc);
    if (!busy.Acquired())
        return;
    // Reread each time, so a path saved in the dialog since the last build is used.
    ReadSettings();
    if (IOutputLog* log = m_context.OutputLog())
        log->ClearOutput();
    Append(Text(kBuildStarted), IOutputLog::kProgress);
    if (!CheckCompiler(m_settings.plcCompilerPath))
        return;
    if (!SaveShownSources())
        return;
    const fs::path codeFolder(m_settings.plcSourcePath);
    const std::string script = (codeFolder / kBuildScriptName).string();
    std::error_code error;
    // Removal errors are ignored. Deleting the old library means a library left by an earlier
    // build cannot pass the check in ReportResult.
    fs::remove(script, error);
    WriteBuildScript(script);
    const std::string library = (codeFolder / kPlcLibraryName).string();
    fs::remove(library, error);

    // cancelled is copied into the limits here, so it must be set before Build is called.
    const RunLimits limits{timeLimitMs, maxOutputBytes, cancelled};
    const RunResult run = RunCaptured(QString::fromLatin1(kShell), {QString::fromStdString(script)},
                                      m_context.Prompter(), limits);
    m_plc.libraryPath = library;
    // NotStarted and Finished both go on to the wait and ReportResult.
    if (run.end == RunEnd::TimedOut || run.end == RunEnd::Cancelled) {
        // A linker stopped half-way may leave a library that must never be
        // downloaded.
        fs::remove(library, error);
        ReportStopped(run);
        return;
    }
    // A null wait skips the pause before the library check.
    if (wait)
        wait(kLibraryWaitMs);
    ReportResult(run.outputCut ? WithCutNote(run.output, maxOutputBytes) : run.output);
}

void CPlcBuild::ReportStopped(const RunResult& run)
{
    Append(QString::fromLocal8Bit(run.outputCut ? WithCutNote(run.output, maxOutputBytes) : run.output),
           IOutputLog::kProgress);
    if (run.end == RunEnd::TimedOut)
        Append(Text(ListText::kBuildTimedOut).arg(timeLimitMs / 1000), IOutputLog::kFailure);
    else
        Append(Text(ListText::kBuildCancelled), IOutputLog::kFailure);
    Append(Text(kBuildFailed), IOutputLog::kFailure);
}

bool CPlcBuild::SaveShownSources()
{
    for (const PlcFile file : {PlcFile::Source, PlcFile::Header}) {
        const QString path =
            QString::fromStdString((fs::path(m_settings.plcSourcePath) / PlcFileName(file)).string());
        // Bytes before and after the save are compared, so the note appears only when saving
        // changed the file on disk. A file that was missing before and exists after counts as
        // changed.
        const std::optional<std::string> before = FileBytes(path);
        if (!m_documents.SaveIfModified(path)) {
            Append(Text(kNotSavedBuildStopped).arg(path), IOutputLog::kFailure);
            return false;
        }
        if (FileBytes(path) != before)
            Append(Text(kSavedBeforeBuild).arg(path), IOutputLog::kProgress);
    }
    return true;
}

void CPlcBuild::WriteBuildScript(const std::string& path)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        return;
    // An unknown toolchain is reported, yet the script is still written with its empty lines, so
    // no library appears and the build fails.
    const ToolchainKind kind = ToolchainKindOf(m_settings.plcCompilerPath);
    if (kind == ToolchainKind::Other)
        m_context.Prompter().Show(ProgramCaption(), Text(kUnknownCompiler), PromptIcon::Error);
    file << BuildScriptText(BuildScriptLines(m_settings.plcSourcePath, m_settings.plcCompilerPath, kind));
}

void CPlcBuild::ReportResult(const QByteArray& output)
{
    const QString captured = QString::fromLocal8Bit(output);
    Append(QStringLiteral("[INFO]\r\n"), IOutputLog::kProgress);
    if (LibraryWritable(m_plc.libraryPath)) {
        Append(QString::fromStdString(m_plc.libraryPath), IOutputLog::kProgress);
        Append(captured, IOutputLog::kProgress);
        Append(QStringLiteral("\r\nCompile Success!\r\n"), IOutputLog::kProgress);
        Append(Text(kBuildSucceeded), IOutputLog::kProgress);
        return;
    }
    Append(captured, IOutputLog::kProgress);
    Append(QStringLiteral("\r\nCompile Failed!\r\n"), IOutputLog::kFailure);
    Append(Text(kBuildFailed), IOutputLog::kFailure);
}
