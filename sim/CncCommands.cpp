/*
 * Declares the one simulator-only command that reads or sets the streamed buffer's execution rate.
 * It is marked as running even while a buffer is open.
 */
#include "sim/CncCommands.h"

#include "sim/NumberText.h"

#include <cstdio>

namespace sim {
namespace {

constexpr std::string_view kLineRate = "simlinerate";

bool RunLineRate(CommandContext& context, const CommandLine& line, std::string& reply)
{
    // The recogniser has already matched the prefix in lower case, so rest is whatever follows
    // "simlinerate".
    const std::string_view rest = line.lower.substr(kLineRate.size());
    if (rest.empty()) {
        char text[32];
        // The rate is printed rounded to a whole number: 12.6 prints as "13".
        std::snprintf(text, sizeof text, "%.0f", context.state.execution.Rate());
        reply = text;
        return true;
    }
    double rate = 0;
    // A text that does not parse as an assignment, or a rate that SetRate rejects, makes the
    // handler return false, and the interpreter then answers with the refusal.
    if (!ParseAssignment(rest, rate) || !context.state.execution.SetRate(rate)) {
        return false;
    }
    reply = kAck;
    return true;
}

constexpr CommandSpec kCommands[] = {
    {"cnc.line-rate", "`SIMLINERATE`, `SIMLINERATE=n`",
     "`0` / `OK`: lines per second the streamed buffer executes, 0 for as fast as they arrive (simulator "
     "only; see Streamed buffer)",
     InBuffer::Runs, [](const CommandLine& line) { return StartsWith(line.lower, kLineRate); }, RunLineRate},
};

} // namespace

std::span<const CommandSpec> CCncCommands::Declarations()
{
    return kCommands;
}

} // namespace sim
