/*
 * Takes each command line through length and character checks, lowering, splitting and table
 * lookup. It then either stores the line in the open buffer or runs the matching declaration with
 * any "&n" coordinate system applied. Handlers reach the state, motion model and controller
 * through one shared CommandContext. Motor configuration is handed to CMotorSetup and done for
 * every motor at construction.
 */
#include "sim/CommandInterpreter.h"

#include "sim/CommandTable.h"
#include "sim/MotorSetup.h"
#include "sim/NumberText.h"

namespace sim {
namespace {

// Lines starting with these are on-line commands, never program text.
bool HasOnlinePrefix(std::string_view lower)
{
    // front() has a character here, because empty lines return before this is called.
    switch (lower.front()) {
    case '#':
    case '&':
    case '*':
    case '^':
        return true;
    default:
        return false;
    }
}

} // namespace

CCommandInterpreter::CCommandInterpreter(CSimState& state, const SimIdentity& identity, CMotionModel& motion,
                                         IControllerActions& controller)
    : m_context{state, identity, motion, controller}
{
    ConfigureAllMotors();
}

void CCommandInterpreter::ConfigureMotor(int motor)
{
    CMotorSetup::ConfigureMotor(m_context.state, m_context.motion, motor);
}

void CCommandInterpreter::ConfigureAllMotors()
{
    CMotorSetup::ConfigureAllMotors(m_context.state, m_context.motion);
}

void CCommandInterpreter::Execute(std::string_view command, std::string& reply)
{
    reply.clear();
    std::string_view trimmed = Trim(command);
    CProgramBuffers& buffers = m_context.state.buffers;
    const bool buffering = buffers.OpenKind() != BufferKind::None;
    // Too long or unprintable lines are refused as "[ERR]" while a buffer is open, and otherwise
    // as unrecognized with the echo.
    if (trimmed.size() > kMaxCommandLength || !IsPrintableLine(trimmed)) {
        if (buffering) {
            reply = kRefused;
        } else {
            AppendUnrecognized(reply, command);
        }
        return;
    }
    if (trimmed.empty()) {
        return;
    }
    // The line's views point into `lower`; a command run from within this
    // one ("Reset" loading the saved state) gets a buffer of its own.
    std::string lower = std::move(m_lower);
    // m_lower is moved out, so a nested Execute finds it empty and fills a string of its own;
    // moving it back at the end keeps its capacity for the next command.
    ToLowerInto(trimmed, lower);
    CommandLine line;
    const bool split = CCommandTable::Split(trimmed, lower, m_context.state.selectedMotor, line);
    const CCommandTable::Lookup lookup = split ? CCommandTable::Find(line) : CCommandTable::Lookup{};
    // A failed split or an ambiguous line yields no spec; lines starting with "&" or "#" are then
    // not program text, so "&0 x" is refused rather than stored.
    const bool programText = lookup.candidates == 0 && !HasOnlinePrefix(lower);
    if (buffering && (programText || (lookup.spec && lookup.spec->inBuffer == InBuffer::Stored))) {
        const bool stored = buffers.Store(trimmed);
        reply = stored ? kAck : kRefused;
        if (stored && buffers.OpenKind() == BufferKind::Gmbuf) {
            DrawGalvoLine(trimmed);
        }
    } else if (!lookup.spec || !Run(*lookup.spec, line, reply)) {
        // Clearing drops any partial reply a refusing handler wrote before the refusal text is
        // added.
        reply.clear();
        AppendUnrecognized(reply, command);
    }
    m_lower = std::move(lower);
}

bool CCommandInterpreter::Run(const CommandSpec& spec, const CommandLine& line, std::string& reply)
{
    int& selected = m_context.state.selectedCoordSystem;
    const int previous = selected;
    // The "&n" system becomes the selected one before the handler runs, so the handler sees it. A
    // successful command keeps the selection, while a refused one restores the previous value.
    if (line.coordSystem != 0) {
        selected = line.coordSystem;
    }
    if (!spec.run(m_context, line, reply)) {
        selected = previous;
        return false;
    }
    return true;
}

void CCommandInterpreter::DrawGalvoLine(std::string_view line)
{
    CSimState& state = m_context.state;
    // The speed variable depends on the selected system: coordinate system 1 reads I5184 and
    // system 2 reads I5284.
    const auto speedVariable = static_cast<std::uint32_t>(5084 + 100 * state.selectedCoordSystem);
    state.galvoPath.Stream(line, state.variables.Get(VarName{'I', speedVariable}), CGalvoPath::Clock::now());
}

bool CCommandInterpreter::IsFailureReply(std::string_view reply)
{
    return StartsWith(reply, kUnrecognized) || StartsWith(reply, kRefused);
}

void CCommandInterpreter::AppendUnrecognized(std::string& reply, std::string_view command)
{
    reply += kUnrecognized;
    // The echo is of the command as received, untrimmed, cut to kMaxEcho characters.
    reply += command.substr(0, kMaxEcho);
}

} // namespace sim
