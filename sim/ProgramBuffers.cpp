/*
 * Keeps stored programs in a map keyed by number and two streamed blocks, with one open buffer at
 * a time collecting lines through Store. Opening any buffer first closes the open one. Closing a
 * program swaps its collected lines into the map. Closing a streamed buffer moves the open block
 * into the galvanometer or motor slot and stamps it with a rising close number. m_programBytes
 * holds the bytes of all stored programs, so Store can refuse lines beyond the shared limit.
 */
#include "sim/ProgramBuffers.h"

#include "sim/NumberText.h"

#include <utility>

namespace sim {
namespace {

// Counts only the characters of the lines; line ends are not part of the program byte limits.
std::size_t ProgramSize(const CProgramBuffers::Program& program)
{
    std::size_t bytes = 0;
    for (const auto& line : program) {
        bytes += line.size();
    }
    return bytes;
}

void AppendBlock(std::string& out, const std::deque<std::string>& lines, std::string_view open,
                 std::string_view close)
{
    out += open;
    out += '\n';
    for (const auto& line : lines) {
        out += line;
        out += '\n';
    }
    out += close;
    out += '\n';
}

} // namespace

void CProgramBuffers::OpenProgram(int number)
{
    Close();
    m_openKind = BufferKind::Program;
    m_openProgram = number;
    m_openLines.clear();
    m_openBytes = 0;
}

void CProgramBuffers::OpenGmbuf()
{
    OpenStreamed(BufferKind::Gmbuf);
}

void CProgramBuffers::OpenMotorBuffer()
{
    OpenStreamed(BufferKind::MotorBuffer);
}

void CProgramBuffers::OpenStreamed(BufferKind kind)
{
    Close();
    m_openKind = kind;
    m_openStreamed = StreamedBlock{};
}

BufferKind CProgramBuffers::Close()
{
    BufferKind closed = m_openKind;
    if (closed == BufferKind::Program) {
        CommitProgram();
    } else if (closed == BufferKind::Gmbuf || closed == BufferKind::MotorBuffer) {
        m_lastStreamedCount = m_openStreamed.received;
        // The close number starts at 1, so 0 keeps meaning never closed; a later close always gets
        // the larger number.
        m_openStreamed.closedOrder = ++m_closeCounter;
        BlockOf(closed) = std::move(m_openStreamed);
        m_openStreamed = StreamedBlock{};
    }
    m_openKind = BufferKind::None;
    return closed;
}

void CProgramBuffers::Abandon()
{
    m_openKind = BufferKind::None;
    m_openLines.clear();
    m_openBytes = 0;
    m_openStreamed = StreamedBlock{};
}

void CProgramBuffers::CommitProgram()
{
    auto& slot = m_programs[m_openProgram];
    // operator[] makes an empty slot for a new number, whose size 0 leaves the total unchanged;
    // e.g. a total of 500 with 100 replaced by 40 gives 440.
    m_programBytes -= ProgramSize(slot);
    slot = std::move(m_openLines);
    m_programBytes += m_openBytes;
    m_openLines.clear();
    m_openBytes = 0;
}

bool CProgramBuffers::Store(std::string_view line)
{
    if (m_openKind == BufferKind::None || line.size() > kMaxLineLength || !IsPrintableLine(line)) {
        return false;
    }
    if (m_openKind != BufferKind::Program) {
        StoreStreamed(line);
        return true;
    }
    auto existing = m_programs.find(m_openProgram);
    // The open program will replace the stored one of the same number, so that one's bytes count
    // as freed: with 10 MiB stored, 4 MiB of it this program, and 2 MiB open, a 1 KiB line still
    // fits under 16 MiB.
    std::size_t replaced = existing != m_programs.end() ? ProgramSize(existing->second) : 0;
    if (m_openLines.size() >= kMaxProgramLines ||
        m_programBytes - replaced + m_openBytes + line.size() > kMaxProgramBytes) {
        return false;
    }
    m_openLines.emplace_back(line);
    m_openBytes += line.size();
    return true;
}

void CProgramBuffers::StoreStreamed(std::string_view line)
{
    StreamedBlock& block = m_openStreamed;
    block.lines.emplace_back(line);
    block.bytes += line.size();
    // received counts every line, including those dropped below, so it can exceed the lines kept;
    // the oldest lines go first until both limits hold.
    ++block.received;
    while (block.lines.size() > kMaxStreamedLines || block.bytes > kMaxStreamedBytes) {
        block.bytes -= block.lines.front().size();
        block.lines.pop_front();
    }
}

bool CProgramBuffers::DeleteProgram(int number)
{
    // The open lines of that number are discarded, so a later close cannot store the program
    // again.
    if (m_openKind == BufferKind::Program && m_openProgram == number) {
        Abandon();
    }
    auto found = m_programs.find(number);
    if (found == m_programs.end()) {
        return false;
    }
    m_programBytes -= ProgramSize(found->second);
    m_programs.erase(found);
    return true;
}

void CProgramBuffers::DeleteAllPrograms()
{
    if (m_openKind == BufferKind::Program) {
        Abandon();
    }
    m_programs.clear();
    m_programBytes = 0;
}

std::uint64_t CProgramBuffers::StreamedLineCount() const
{
    if (m_openKind == BufferKind::Gmbuf || m_openKind == BufferKind::MotorBuffer) {
        return m_openStreamed.received;
    }
    return m_lastStreamedCount;
}

void CProgramBuffers::AppendLastStreamed(std::string& out) const
{
    const StreamedBlock* first = &m_gmbuf;
    const StreamedBlock* second = &m_motorBuffer;
    // Orders the two blocks by close number; e.g. a motor buffer closed as 2 and a gmbuf closed as
    // 3 puts the motor block first.
    if (second->closedOrder < first->closedOrder) {
        std::swap(first, second);
    }
    for (const StreamedBlock* block : {first, second}) {
        if (block->closedOrder == 0) {
            continue;
        }
        if (block == &m_gmbuf) {
            AppendBlock(out, block->lines, "open gmbuf", "close gmbuf");
        } else {
            AppendBlock(out, block->lines, "open  buffer", "close  buffer");
        }
    }
}

} // namespace sim
