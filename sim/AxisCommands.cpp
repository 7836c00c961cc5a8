/*
 * Declares the axis-definition and coordinate-system commands as a table of CommandSpec entries.
 * Each entry has a name, syntax, reply description, buffer behaviour, a matcher over the parsed
 * CommandLine and a runner. The matchers treat a motor action beginning with "->" as a query when
 * nothing follows and as a definition otherwise. A definition updates the axis table in
 * context.state and then reconfigures every motor. Runners return false only when a definition
 * cannot be parsed.
 */
#include "sim/AxisCommands.h"

#include "sim/MotorSetup.h"
#include "sim/NumberText.h"

namespace sim {
namespace {

// Requires motorAction to begin with "->", which IsAxisDefinition checks; the two characters are
// skipped before trimming.
std::string_view AxisDefinitionOf(const CommandLine& line)
{
    return Trim(line.motorAction.substr(2));
}

bool IsAxisDefinition(const CommandLine& line)
{
    return line.motor != 0 && StartsWith(line.motorAction, "->");
}

bool RunAxisQuery(CommandContext& context, const CommandLine& line, std::string& reply)
{
    context.state.axes.AppendQueryReply(reply, line.motor);
    return true;
}

bool RunAxisDefinition(CommandContext& context, const CommandLine& line, std::string& reply)
{
    std::string_view definition = AxisDefinitionOf(line);
    // "->0" removes the motor's definition instead of parsing a scale.
    if (definition == "0") {
        context.state.axes.Remove(line.motor);
    } else {
        AxisDefinition parsed;
        // A failed parse returns before any state change or reply.
        if (!CAxisTable::ParseScale(definition, context.state.selectedCoordSystem, parsed)) {
            return false;
        }
        context.state.axes.Define(line.motor, parsed);
    }
    // A new axis owner in a coordinate system takes the definition from another motor.
    CMotorSetup::ConfigureAllMotors(context.state, context.motion);
    // This assigns the reply rather than appending to it, unlike the query runners.
    reply = kAck;
    return true;
}

bool RunSelectCoordSystem(CommandContext&, const CommandLine&, std::string& reply)
{
    // The interpreter has chosen the coordinate system of the prefix already.
    reply = kAck;
    return true;
}

bool IsCoordSystemQuery(const CommandLine& line, std::string_view keyword)
{
    // Only the match and range check matter here; the parsed index is discarded.
    int index = 0;
    return ParseIndexed(line.lower, keyword, 1, kMaxCoordSystems, index);
}

int CoordSystemOf(const CommandLine& line)
{
    int index = 0;
    // Skips the three-letter keyword ("csd" or "csp"). The matcher has already checked the index,
    // and index stays 0 if parsing fails.
    ParseIndex(line.lower.substr(3), 1, kMaxCoordSystems, index);
    return index;
}

bool RunCoordSystemDefinition(CommandContext& context, const CommandLine& line, std::string& reply)
{
    context.state.axes.AppendCoordSystemReply(reply, CoordSystemOf(line));
    return true;
}

bool RunCoordSystemPosition(CommandContext& context, const CommandLine& line, std::string& reply)
{
    const int coordSystem = CoordSystemOf(line);
    for (char axis : {'X', 'Y', 'Z'}) {
        int motor = context.state.axes.MotorOf(coordSystem, axis);
        if (axis != 'X') {
            reply += ' ';
        }
        reply += axis;
        reply += ':';
        double position = 0;
        // Motor 0 means the axis has no motor, and its position is written as 0.
        if (motor != 0) {
            position = context.motion.With([motor](const CMotionModel::Motors& motors) {
                return motors[static_cast<std::size_t>(motor)].Position();
            });
        }
        AppendNumber(reply, Rounded(position, 1e4));
    }
    return true;
}

// The first two entries both match "->" actions and differ only in whether text follows, so at
// most one of them matches a line.
constexpr CommandSpec kCommands[] = {
    {"axis.query", "`#n->`",
     "`#1->1000X [CS1]`, `#5->1000/3Y [CS2]`; `0` (no `->`) when the motor has no definition", InBuffer::Runs,
     [](const CommandLine& line) { return IsAxisDefinition(line) && AxisDefinitionOf(line).empty(); },
     RunAxisQuery},
    {"axis.define", "`#n->1000X`, `#n->1000/3Y`, `#n->250J`, `#n->0`",
     "`OK` (in the coordinate system chosen with `&c`; `->0` removes)", InBuffer::Runs,
     [](const CommandLine& line) { return IsAxisDefinition(line) && !AxisDefinitionOf(line).empty(); },
     RunAxisDefinition},
    {"axis.coordinate-system", "`&c`, `&c` before a command", "`OK`; selects coordinate system c",
     InBuffer::Runs, [](const CommandLine& line) { return line.coordSystem != 0 && line.lower.empty(); },
     RunSelectCoordSystem},
    {"axis.coordinate-definition", "`CSDc`",
     "`&1 X1000#1 Y1000#2 Z1000#3`; a fraction as `X1000/3#5`; an axis without motor as `X0`", InBuffer::Runs,
     [](const CommandLine& line) { return IsCoordSystemQuery(line, "csd"); }, RunCoordSystemDefinition},
    {"axis.coordinate-position", "`cspc`",
     "`X:1000 Y:2000 Z:0` (positions in counts of the system's X, Y, Z motors)", InBuffer::Runs,
     [](const CommandLine& line) { return IsCoordSystemQuery(line, "csp"); }, RunCoordSystemPosition},
};

} // namespace

std::span<const CommandSpec> CAxisCommands::Declarations()
{
    return kCommands;
}

} // namespace sim
