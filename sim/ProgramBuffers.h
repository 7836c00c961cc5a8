// The controller's program memory: stored motion programs ("open prog N" ...
// "close") and the two streamed buffers ("open gmbuf" for the galvanometer
// buffer, "open buffer" for the motor buffer). At most one buffer is open at a
// time; opening one closes the other. A program is replaced as a whole when
// its buffer closes. Streamed buffers keep their most recent lines for the
// last-CNC-program file.
#ifndef SIM_PROGRAMBUFFERS_H
#define SIM_PROGRAMBUFFERS_H

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

enum class BufferKind
{
    None,
    Program,
    Gmbuf,
    MotorBuffer,
};

class CProgramBuffers
{
public:
    static constexpr int kMaxProgramNumber = 32767;
    static constexpr std::size_t kMaxLineLength = 1024;
    static constexpr std::size_t kMaxProgramLines = 100000;
    static constexpr std::size_t kMaxProgramBytes = 16u << 20; // all programs together
    static constexpr std::size_t kMaxStreamedLines = 100000;
    static constexpr std::size_t kMaxStreamedBytes = 8u << 20;

    using Program = std::vector<std::string>;

    void OpenProgram(int number);
    void OpenGmbuf();
    void OpenMotorBuffer();
    // Closes the open buffer, whatever its kind, and says which kind it was.
    BufferKind Close();
    // Forgets the open buffer without storing it (a restart).
    void Abandon();

    BufferKind OpenKind() const { return m_openKind; }
    int OpenProgramNumber() const { return m_openProgram; }

    // Stores a line in the open buffer. False when there is none or the line is
    // refused: longer than kMaxLineLength, holding control characters, or
    // beyond the program memory.
    bool Store(std::string_view line);

    bool DeleteProgram(int number);
    void DeleteAllPrograms();
    const std::map<int, Program>& Programs() const { return m_programs; }
    bool HasProgram(int number) const { return m_programs.count(number) != 0; }

    // Lines received by the open streamed buffer, or by the last one closed.
    std::uint64_t StreamedLineCount() const;
    // The last closed galvanometer and motor buffer blocks, in the order they
    // were closed: "open gmbuf" ... "close gmbuf" and "open  buffer" ...
    // "close  buffer" (two blanks, the motor buffer's markers).
    void AppendLastStreamed(std::string& out) const;

private:
    struct StreamedBlock
    {
        std::deque<std::string> lines;
        std::size_t bytes = 0;
        std::uint64_t received = 0;
        std::uint64_t closedOrder = 0; // 0: never closed
    };

    void OpenStreamed(BufferKind kind);
    void StoreStreamed(std::string_view line);
    void CommitProgram();
    StreamedBlock& BlockOf(BufferKind kind) { return kind == BufferKind::Gmbuf ? m_gmbuf : m_motorBuffer; }

    std::map<int, Program> m_programs;
    std::size_t m_programBytes = 0;

    BufferKind m_openKind = BufferKind::None;
    int m_openProgram = 0;
    Program m_openLines;
    std::size_t m_openBytes = 0;

    StreamedBlock m_openStreamed;
    StreamedBlock m_gmbuf;
    StreamedBlock m_motorBuffer;
    std::uint64_t m_closeCounter = 0;
    std::uint64_t m_lastStreamedCount = 0;
};

} // namespace sim

#endif
