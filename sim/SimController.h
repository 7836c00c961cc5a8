// The virtual controller: its state, the command interpreter and the file,
// data and I/O operations of the wire protocol. Not thread-safe: the server
// serialises calls with one mutex, and tests and the fuzz target drive it
// from one thread.
//
// Data upload kind 4 returns the gathered samples (CGatherRecorder's text).
//
// Files by upload kind: 0 configuration (changed variables), 1 configuration
// (documented and stored variables), 5 the last streamed buffer blocks, 6 the
// debug log, 7 the recent commands (oldest first, the last 1000), 8 the core
// dump when one is set up (--core-dump FILE or "coredump.gz" in the state
// folder), otherwise VEK_E_REFUSED.
//
// Downloaded files are told apart by the end of their base name: ".cfg" and
// ".txt" are configurations, applied line by line (so is any text file that
// holds "T:D2" correction tables); ".so" the PLC library, kept as
// "libcplc.so"; ".zip" and ".7z" a ROM archive and anything else a motion
// control application, both kept under "firmware/" (only the newest of each:
// a new one removes the others of its kind). Downloaded data (motion
// program text, compensation tables) is applied line by line like a
// configuration after its trailing zero bytes are dropped.
#ifndef SIM_SIMCONTROLLER_H
#define SIM_SIMCONTROLLER_H

#include "sim/CommandInterpreter.h"
#include "sim/ConfigWriter.h"
#include "sim/MotionModel.h"
#include "sim/RecentLog.h"
#include "sim/SimIdentity.h"
#include "sim/SimState.h"
#include "sim/StateFolder.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace sim {

// Receives the messages of a transfer: level 0 information, 1 warning, 2 error.
using MessageSink = std::function<void(std::string_view text, int level)>;

class CSimController : private IControllerActions
{
public:
    static constexpr std::size_t kCommandHistory = 1000;
    static constexpr std::size_t kDebugLogLines = 2000;
    static constexpr std::size_t kMaxCoreDump = 64u << 20;
    static constexpr std::size_t kMaxSavedState = 64u << 20;
    // A transfer reports at most this many failed lines one by one.
    static constexpr int kMaxLineMessages = 50;
    static constexpr std::string_view kStateFile = "flash.cfg";
    static constexpr std::string_view kPlcLibraryFile = "libcplc.so";
    static constexpr std::string_view kCoreDumpFile = "coredump.gz";

    CSimController(SimIdentity identity, CStateFolder folder, std::string coreDumpPath = {});
    CSimController(const CSimController&) = delete;
    CSimController& operator=(const CSimController&) = delete;

    // Loads what "save" stored. False with a reason when the saved state could
    // not be read; lines of it that fail are only logged.
    bool LoadSavedState(std::string& error);

    // Runs the lines of the running motion program that are due; every
    // command and data upload does it first.
    void AdvanceProgram();

    std::string Execute(const std::string& command);
    void Execute(std::string_view command, std::string& reply);
    void SendLine(std::string_view line);

    // Statuses are VEK_* values.
    int DownloadData(std::string_view data, const MessageSink& messages);
    int UploadData(std::uint32_t kind, std::string& data);
    int UploadFile(std::uint32_t kind, std::string& bytes);
    int DownloadFile(std::string_view baseName, std::string_view bytes, const MessageSink& messages);
    int ReadIo(std::uint32_t word, std::uint32_t group, std::uint32_t& value) const;
    int WriteIo(std::uint32_t word, std::uint32_t group, std::uint32_t value);

    std::string Identification() const;
    void LogEvent(std::string_view text) override;
    std::uint64_t CommandsReceived() const { return m_commands.TotalAdded(); }
    const SimIdentity& Identity() const { return m_identity; }
    const CSimState& State() const { return m_state; }
    // The motors; the server's servo loop steps them, tests may step them by hand.
    CMotionModel& Motion() { return m_motion; }
    // How the inputs are wired at start (the command line's I/O options).
    void WireIo(const IoWiring& wiring) { m_state.io.Wire(wiring); }

private:
    // IControllerActions
    bool Save(std::string& error) override;
    void Restart() override;
    void ClearDebugLog() override;
    bool LoadingSavedState() const override { return m_loadingSavedState; }

    int ApplyText(std::string_view text, std::string_view what, const MessageSink& messages);
    // Hands a stored compensation table to its motor's servo.
    void ApplyCompensation(std::string_view block);
    // Stores a kept file; with `superseded`, older files of its kind in its
    // folder go.
    int StoreKeptFile(std::string_view name, std::string_view bytes, std::string_view what,
                      const MessageSink& messages, const CStateFolder::NameFilter& superseded = {});
    int ReadCoreDump(std::string& bytes);

    SimIdentity m_identity;
    CStateFolder m_folder;
    std::string m_coreDumpPath;
    CSimState m_state;
    CMotionModel m_motion;
    CCommandInterpreter m_interpreter;
    CRecentLog m_commands;
    CRecentLog m_debugLog;
    std::string m_scratch; // reply buffer for lines whose reply is not wanted
    bool m_loadingSavedState = false;
};

} // namespace sim

#endif
