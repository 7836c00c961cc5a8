/*
 * Wraps the command interpreter, motion model and persistent state into one controller reached by
 * text commands, data and file transfers, and I/O reads and writes. Every command is appended to a
 * recent-commands ring, and the stored program is advanced before and after it. Text from the
 * saved state, data downloads and configuration files all go through ApplyText, which routes
 * compensation and grid tables to the table store and every other line to the interpreter. Notable
 * events go to a timestamped debug log, which can be fetched as an upload.
 */
#include "sim/SimController.h"

#include "sim/AxisCompensation.h"
#include "sim/LineCursor.h"
#include "sim/NumberText.h"
#include "vek/vek.h"

#include <ctime>
#include <utility>

namespace sim {
namespace {

bool IsValidBaseName(std::string_view name)
{
    // Accepts only a single path component: no separators, no control bytes and no "." or "..".
    // "firmware/" + name therefore names a file directly inside that folder.
    if (name.empty() || name.size() > 255 || name == "." || name == "..") {
        return false;
    }
    for (char c : name) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '/' || c == '\\') {
            return false;
        }
    }
    return true;
}

// Moves past the lines that belong to the table whose header was just read:
// markers and value lines of a grid, at most `count` value lines of a
// compensation table.
void SkipTableBody(CLineCursor& lines, bool grid, int count)
{
    // For a compensation table with count 3 followed by 5 value lines, only 3 are consumed; the
    // other 2 are then run as commands by ApplyText.
    for (std::size_t taken = 0; !lines.AtEnd(); ++taken) {
        std::string_view next = lines.Peek();
        bool belongs = grid ? CTableStore::IsGridMarker(next) || CTableStore::IsValueLine(next)
                            : taken < static_cast<std::size_t>(count) && CTableStore::IsValueLine(next);
        if (!belongs) {
            return;
        }
        lines.Next();
    }
}

bool IsRomArchiveName(std::string_view name)
{
    return EndsWithNoCase(name, ".zip") || EndsWithNoCase(name, ".7z");
}

bool IsElfSharedObject(std::string_view bytes)
{
    constexpr std::size_t kTypeOffset = 16;
    constexpr unsigned kSharedObjectType = 3;
    // The first four bytes must be the ELF magic. Byte 5 gives the data encoding, and the two-byte
    // object type at offset 16 is read in that byte order; type 3 is a shared object.
    if (bytes.size() < kTypeOffset + 2 || bytes.substr(0, 4) != "\x7f"
                                                                "ELF") {
        return false;
    }
    bool littleEndian = bytes[5] == 1;
    auto low = static_cast<unsigned char>(bytes[kTypeOffset + (littleEndian ? 0 : 1)]);
    auto high = static_cast<unsigned char>(bytes[kTypeOffset + (littleEndian ? 1 : 0)]);
    return (low | (high << 8)) == kSharedObjectType;
}

std::string Shortened(std::string_view text, std::size_t limit = 200)
{
    std::string result(text.substr(0, limit));
    if (text.size() > limit) {
        result += "...";
    }
    return result;
}

} // namespace

CSimController::CSimController(SimIdentity identity, CStateFolder folder, std::string coreDumpPath)
    : m_identity(std::move(identity)), m_folder(std::move(folder)), m_coreDumpPath(std::move(coreDumpPath)),
      m_interpreter(m_state, m_identity, m_motion, *this), m_commands(kCommandHistory),
      m_debugLog(kDebugLogLines)
{
}

bool CSimController::LoadSavedState(std::string& error)
{
    std::string text;
    // A missing file is not an error: the controller keeps factory settings and the call succeeds.
    // A read failure returns false with `error` set.
    switch (m_folder.Read(kStateFile, kMaxSavedState, text, error)) {
    case ReadStatus::Missing:
        LogEvent("no saved state; factory settings");
        return true;
    case ReadStatus::Failed:
        LogEvent("saved state unreadable: " + error);
        return false;
    case ReadStatus::Ok:
        break;
    }
    // Any NUL byte marks the file as not text, and nothing of it is applied.
    if (text.find('\0') != std::string::npos) {
        error = "the saved state is not text";
        LogEvent(error);
        return false;
    }
    // The flag is true only while the saved text is applied. Refused lines are logged but still
    // count as a successful load.
    m_loadingSavedState = true;
    int status = ApplyText(text, "saved state", [this](std::string_view message, int) { LogEvent(message); });
    m_loadingSavedState = false;
    LogEvent(status == VEK_OK ? "saved state loaded" : "saved state loaded with refused lines");
    return true;
}

std::string CSimController::Execute(const std::string& command)
{
    std::string reply;
    Execute(command, reply);
    return reply;
}

void CSimController::Execute(std::string_view command, std::string& reply)
{
    m_commands.Add(command);
    // Advancing before the interpreter runs lets the program catch up to the present, so the
    // command sees current state.
    AdvanceProgram();
    m_interpreter.Execute(command, reply);
    // A program starts at once with "bN".
    AdvanceProgram();
    if (StartsWith(reply, kUnrecognized)) {
        LogEvent("refused command: " + Shortened(command));
    }
}

void CSimController::SendLine(std::string_view line)
{
    m_commands.Add(line);
    AdvanceProgram();
    // The reply goes to m_scratch and is discarded; unlike Execute, a refused line is not logged.
    m_interpreter.Execute(line, m_scratch);
}

void CSimController::AdvanceProgram()
{
    m_state.program.Advance(m_interpreter, m_motion);
}

void CSimController::ClearDebugLog()
{
    m_debugLog.Clear();
}

bool CSimController::Save(std::string& error)
{
    // Only changed variables are written, so defaults stay out of the saved file.
    std::string text = WriteConfiguration(m_state, m_identity, VariableSelection::Changed);
    if (!m_folder.Write(kStateFile, text, error)) {
        LogEvent("save failed: " + error);
        return false;
    }
    LogEvent("state saved (" + std::to_string(text.size()) + " bytes)");
    return true;
}

void CSimController::Restart()
{
    // The I/O words survive the reset with their outputs cleared, so inputs wired in from outside
    // keep their values.
    CIoWords io = m_state.io;
    io.ClearOutputs();
    m_state = CSimState{};
    m_state.io = io;
    m_motion.Reset();
    m_interpreter.ConfigureAllMotors();
    LogEvent("soft reset");
    std::string error;
    // The result is ignored because LoadSavedState has already logged any failure.
    LoadSavedState(error);
}

int CSimController::ApplyText(std::string_view text, std::string_view what, const MessageSink& messages)
{
    auto report = [&messages](const std::string& message, int level) {
        if (messages) {
            messages(message, level);
        }
    };
    // Every refused line is counted, but only the first kMaxLineMessages are reported
    // individually; the rest are summed up after the loop.
    int failures = 0;
    int applied = 0;
    auto refuse = [&](std::size_t lineNumber, const std::string& reason) {
        ++failures;
        if (failures <= kMaxLineMessages) {
            report(std::string(what) + " line " + std::to_string(lineNumber) + ": " + reason, 1);
        }
    };

    // A buffer left open by earlier commands must not swallow these lines.
    m_state.buffers.Close();
    CLineCursor lines(text);
    // Blank runs are passed in one go: a file may hold millions of them.
    for (lines.SkipEmptyLines(); !lines.AtEnd(); lines.SkipEmptyLines()) {
        std::size_t lineStart = lines.Position();
        std::string_view line = lines.Next();
        std::size_t lineNumber = lines.LineNumber();
        std::string_view trimmed = Trim(line);
        if (trimmed.empty()) {
            continue;
        }
        // Table headers and ';' comments are recognised only outside an open buffer; inside one,
        // every line goes to the interpreter as buffer content.
        if (m_state.buffers.OpenKind() == BufferKind::None) {
            if (trimmed.front() == ';') {
                continue;
            }
            CompensationHeader compensation;
            bool grid = CTableStore::IsGridHeader(trimmed);
            if (grid || CTableStore::ParseCompensationHeader(trimmed, compensation)) {
                SkipTableBody(lines, grid, compensation.count);
                // The block runs from the header's start to where SkipTableBody stopped, so it
                // holds the header and its body lines.
                std::string_view block = text.substr(lineStart, lines.Position() - lineStart);
                std::string error;
                bool stored = grid ? m_state.tables.StoreGrid(block, error)
                                   : m_state.tables.StoreCompensation(block, error);
                // Only compensation tables also reach the motion model; grids are stored only.
                if (stored && !grid) {
                    ApplyCompensation(block);
                }
                if (stored) {
                    ++applied;
                } else {
                    refuse(lineNumber, error);
                }
                continue;
            }
        }
        m_interpreter.Execute(line, m_scratch);
        if (CCommandInterpreter::IsFailureReply(m_scratch)) {
            refuse(lineNumber, Shortened(trimmed) + ": " + Shortened(m_scratch));
        } else {
            ++applied;
        }
    }
    // The open program's number is read before Close, which ends the buffer.
    if (m_state.buffers.OpenKind() != BufferKind::None) {
        int program = m_state.buffers.OpenProgramNumber();
        bool isProgram = m_state.buffers.Close() == BufferKind::Program;
        report(std::string(what) + ": " +
                   (isProgram ? "program " + std::to_string(program) : std::string("a buffer")) +
                   " was not closed; closed at the end",
               1);
    }
    if (failures > kMaxLineMessages) {
        report(std::string(what) + ": " + std::to_string(failures - kMaxLineMessages) + " more refused lines",
               1);
    }
    report(std::string(what) + ": " + std::to_string(applied) + " lines applied, " +
               std::to_string(failures) + " refused",
           failures == 0 ? 0 : 2);
    LogEvent(std::string(what) + " applied: " + std::to_string(applied) + " lines, " +
             std::to_string(failures) + " refused");
    // Any refused line, even one, turns the whole result into VEK_E_REFUSED, though the other
    // lines stay applied.
    return failures == 0 ? VEK_OK : VEK_E_REFUSED;
}

void CSimController::ApplyCompensation(std::string_view block)
{
    int motor = 0;
    auto table = CAxisCompensation::FromTable(block, motor);
    // A table that does not parse, or names a motor outside 1 to kMaxMotors, is silently skipped.
    // It stays in the table store, since StoreCompensation has already succeeded.
    if (!table || motor < 1 || motor > kMaxMotors) {
        return;
    }
    // The old table comes back in `table` and is freed outside the servo loop's lock.
    m_motion.With([&](CMotionModel::Motors& motors) {
        motors[static_cast<std::size_t>(motor)].SwapCompensation(*table);
    });
}

int CSimController::DownloadData(std::string_view data, const MessageSink& messages)
{
    // Trailing NULs are stripped, so "a=1\0\0" applies as "a=1"; a NUL anywhere else refuses the
    // whole download.
    while (!data.empty() && data.back() == '\0') {
        data.remove_suffix(1);
    }
    if (data.find('\0') != std::string_view::npos) {
        if (messages) {
            messages("downloaded data is not text", 2);
        }
        LogEvent("data download refused: not text");
        return VEK_E_REFUSED;
    }
    return ApplyText(data, "data", messages);
}

int CSimController::UploadData(std::uint32_t kind, std::string& data)
{
    data.clear();
    // Only gathered data can be uploaded; every other kind is refused with `data` left empty.
    if (kind != VEK_DATA_GATHER) {
        return VEK_E_REFUSED;
    }
    // The program is advanced first, so the gathered samples include those its latest steps
    // produced.
    AdvanceProgram();
    m_motion.AppendGatheredText(data);
    return VEK_OK;
}

int CSimController::UploadFile(std::uint32_t kind, std::string& bytes)
{
    bytes.clear();
    switch (kind) {
    case VEK_UPLOAD_CONFIG:
    case VEK_UPLOAD_CONFIG_ALL:
        bytes = WriteConfiguration(m_state, m_identity,
                                   kind == VEK_UPLOAD_CONFIG ? VariableSelection::Changed
                                                             : VariableSelection::All);
        break;
    case VEK_UPLOAD_LAST_CNC:
        m_state.buffers.AppendLastStreamed(bytes);
        break;
    case VEK_UPLOAD_DEBUG_LOG:
        m_debugLog.AppendText(bytes);
        break;
    case VEK_UPLOAD_LAST_COMMANDS:
        m_commands.AppendText(bytes);
        break;
    case VEK_UPLOAD_CORE_DUMP:
        // Returns directly; ReadCoreDump does its own logging, so the generic upload line below is
        // skipped for this kind.
        return ReadCoreDump(bytes);
    default:
        return VEK_E_REFUSED;
    }
    LogEvent("upload of kind " + std::to_string(kind) + " (" + std::to_string(bytes.size()) + " bytes)");
    return VEK_OK;
}

int CSimController::ReadCoreDump(std::string& bytes)
{
    std::string error;
    // Without a configured path, the core dump file is read from the state folder; with one, that
    // path is read directly. Both are capped at kMaxCoreDump bytes.
    ReadStatus status = m_coreDumpPath.empty()
                            ? m_folder.Read(kCoreDumpFile, kMaxCoreDump, bytes, error)
                            : CStateFolder::ReadPath(m_coreDumpPath, kMaxCoreDump, bytes, error);
    if (status == ReadStatus::Ok) {
        LogEvent("core dump uploaded (" + std::to_string(bytes.size()) + " bytes)");
        return VEK_OK;
    }
    bytes.clear();
    LogEvent(status == ReadStatus::Missing ? "no core dump" : "core dump unreadable: " + error);
    return VEK_E_REFUSED;
}

int CSimController::DownloadFile(std::string_view baseName, std::string_view bytes,
                                 const MessageSink& messages)
{
    if (!IsValidBaseName(baseName)) {
        if (messages) {
            messages("refused file name", 2);
        }
        LogEvent("file download refused: bad name");
        return VEK_E_REFUSED;
    }
    std::string name(baseName);
    // Galvanometer correction files come as text holding "T:D2" tables.
    bool correctionText =
        bytes.find('\0') == std::string_view::npos && bytes.find("T:D2") != std::string_view::npos;
    // Either a text extension or text content with a correction table selects configuration
    // handling. The NUL check below then refuses a .cfg or .txt that holds binary bytes.
    if (EndsWithNoCase(name, ".cfg") || EndsWithNoCase(name, ".txt") || correctionText) {
        if (bytes.find('\0') != std::string_view::npos) {
            if (messages) {
                messages("configuration " + name + " is not text", 2);
            }
            return VEK_E_REFUSED;
        }
        return ApplyText(bytes, "configuration " + name, messages);
    }
    if (EndsWithNoCase(name, ".so")) {
        // A controller would fail to load anything else; the library it has stays.
        if (!IsElfSharedObject(bytes)) {
            const std::string refused = "PLC library " + name + " is not an ELF shared object: refused";
            if (messages) {
                messages(refused, 2);
            }
            LogEvent(refused);
            return VEK_E_REFUSED;
        }
        // Stored under one fixed name whatever the downloaded name was, with no supersede filter,
        // so each accepted library replaces the previous one.
        return StoreKeptFile(kPlcLibraryFile, bytes, "PLC library " + name, messages);
    }
    // Only the newest ROM archive and the newest application are kept, so that
    // downloads under ever new names cannot fill memory or disk.
    if (IsRomArchiveName(name)) {
        return StoreKeptFile("firmware/" + name, bytes, "ROM archive " + name, messages, IsRomArchiveName);
    }
    // The filter selects which stored files the new one supersedes: an archive supersedes
    // archives, and any other name supersedes everything except archives.
    return StoreKeptFile("firmware/" + name, bytes, "motion control application " + name, messages,
                         [](std::string_view other) { return !IsRomArchiveName(other); });
}

int CSimController::StoreKeptFile(std::string_view name, std::string_view bytes, std::string_view what,
                                  const MessageSink& messages, const CStateFolder::NameFilter& superseded)
{
    std::string error;
    // WriteSuperseding is used only when a filter is given; otherwise the file is written
    // alongside whatever exists.
    bool stored = superseded ? m_folder.WriteSuperseding(name, bytes, superseded, error)
                             : m_folder.Write(name, bytes, error);
    if (!stored) {
        if (messages) {
            messages(std::string(what) + " could not be stored: " + error, 2);
        }
        LogEvent(std::string(what) + " could not be stored: " + error);
        return VEK_E_REFUSED;
    }
    std::string done = std::string(what) + " stored (" + std::to_string(bytes.size()) + " bytes)";
    if (messages) {
        messages(done, 0);
    }
    LogEvent(done);
    return VEK_OK;
}

int CSimController::ReadIo(std::uint32_t word, std::uint32_t group, std::uint32_t& value) const
{
    // Only group 1 and words that CIoWords accepts are addressed; anything else returns VEK_E_ARG
    // without touching `value`.
    if (group != 1 || !CIoWords::IsValidWord(static_cast<int>(word))) {
        return VEK_E_ARG;
    }
    value = m_state.io.Read(static_cast<IoWord>(word));
    return VEK_OK;
}

int CSimController::WriteIo(std::uint32_t word, std::uint32_t group, std::uint32_t value)
{
    // Writing an input word stands for wiring a signal to it.
    if (group != 1 || !CIoWords::IsValidWord(static_cast<int>(word))) {
        return VEK_E_ARG;
    }
    m_state.io.Write(static_cast<IoWord>(word), value);
    return VEK_OK;
}

std::string CSimController::Identification() const
{
    return "vek-sim VEK:" + std::to_string(m_identity.firmware) + " " + m_identity.kind + " " +
           std::to_string(m_identity.motors) + " motors";
}

void CSimController::LogEvent(std::string_view text)
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    // The prefix has the form "YYYY-MM-DD HH:MM:SS " in local time, so the log text is readable
    // without further formatting.
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S ", &local);
    m_debugLog.Add(std::string(stamp) + std::string(text));
}

} // namespace sim
