/*
 * Declares the laser command table. Each entry gives a name, the accepted syntax, a description of
 * the reply, an InBuffer mode, a matcher on the lower-cased line and the runner that handles it.
 * Every runner works on context.state.laser. It returns false to refuse the line and true once it
 * has filled `reply`. Setting runners answer kAck; the status and height runners answer with text
 * built by CLaserState.
 */
#include "sim/LaserCommands.h"

#include "sim/NumberText.h"

namespace sim {
namespace {

bool RunStatus(CommandContext& context, const CommandLine&, std::string& reply)
{
    context.state.laser.AppendStatusReply(reply);
    return true;
}

// If Apply fails, nothing is logged and no reply is set. On success the description of the change
// is logged with a "laser " prefix before the acknowledgement.
bool RunSetting(CommandContext& context, const CommandLine& line, std::string& reply)
{
    std::string change;
    if (!context.state.laser.Apply(line.lower, change)) {
        return false;
    }
    context.controller.LogEvent("laser " + change);
    reply = kAck;
    return true;
}

// The height adjuster's queries; firmware without them refuses them.
enum class HeightQuery
{
    None,
    CapacitorFrequency, // "^PRT_25;"
    ReferenceValue,     // "^PRT_27;"
    ParameterListing,   // "^PRT_28;"
};

// Matches only the whole lower-cased line, so a query with extra characters after the ";" is not
// recognised.
HeightQuery HeightQueryOf(std::string_view lower)
{
    if (lower == "^prt_25;") {
        return HeightQuery::CapacitorFrequency;
    }
    if (lower == "^prt_27;") {
        return HeightQuery::ReferenceValue;
    }
    if (lower == "^prt_28;") {
        return HeightQuery::ParameterListing;
    }
    return HeightQuery::None;
}

bool RunHeightQuery(CommandContext& context, const CommandLine& line, std::string& reply)
{
    // Firmware identity is checked before the query is matched, so every height query is refused
    // when the flag is off.
    if (!context.identity.heightQueries) {
        return false;
    }
    switch (HeightQueryOf(line.lower)) {
    case HeightQuery::CapacitorFrequency:
        reply = context.state.laser.ReadCapacitorFrequency();
        return true;
    case HeightQuery::ReferenceValue:
        reply = context.state.laser.ReferenceValueText();
        return true;
    case HeightQuery::ParameterListing:
        reply = context.state.laser.ParameterListing();
        return true;
    // The table's matcher never lets None through, but the switch still falls back to refusing it.
    case HeightQuery::None:
        break;
    }
    return false;
}

bool RunChannelPwm(CommandContext& context, const CommandLine& line, std::string& reply)
{
    if (!context.state.laser.ApplyChannelPwm(line.lower)) {
        return false;
    }
    reply = kAck;
    return true;
}

// The channel PWM matcher accepts any line that starts with "cpwm", so malformed values reach
// RunChannelPwm and are refused there, not by the matcher.
constexpr CommandSpec kCommands[] = {
    {"laser.status", "`laser`", "`LASER1,0` (standard channels 1 and 2 on or off)", InBuffer::Runs,
     [](const CommandLine& line) { return line.lower == "laser"; }, RunStatus},
    {"laser.output", "`SPWM`, `SPWM2`, `OPWM`, `OPWM2`, `EPWM`, `EPWM2`, `FLC`, `FLC2` with their values",
     "`OK`; each change goes to the debug log", InBuffer::Stored,
     [](const CommandLine& line) { return CLaserState::IsLaserKeyword(line.lower); }, RunSetting},
    {"laser.height-queries", "`^PRT_25;`, `^PRT_27;`, `^PRT_28;`",
     "capacitor frequency `152340 Hz` (drifts a few Hz), reference value `1500`, parameter listing; refused "
     "with `--no-height-queries`",
     InBuffer::Runs, [](const CommandLine& line) { return HeightQueryOf(line.lower) != HeightQuery::None; },
     RunHeightQuery},
    {"laser.channel-pwm", "`CPWMn=f,d`", "`OK`; channel 0..7, frequency in Hz, duty 0..100 %",
     InBuffer::Stored, [](const CommandLine& line) { return StartsWith(line.lower, "cpwm"); }, RunChannelPwm},
};

} // namespace

// The span views the static table, so it stays valid for the whole program.
std::span<const CommandSpec> CLaserCommands::Declarations()
{
    return kCommands;
}

} // namespace sim
