/*
 * Declares the commands that act on the controller as a whole. The version and motor-count replies
 * are built from the identity, while save, reset and debug-log clear call the controller's actions
 * interface. Each table entry pairs a match on the lowercased line with its run function, and
 * Declarations hands out the fixed table as a span.
 */
#include "sim/ControllerCommands.h"

#include "sim/NumberText.h"

namespace sim {
namespace {

bool RunVersion(CommandContext& context, const CommandLine&, std::string& reply)
{
    // Firmware 20240315 and kind VEK-SIM give the reply VEK:20240315 VEK-SIM.
    reply = "VEK:" + std::to_string(context.identity.firmware) + " " + context.identity.kind;
    return true;
}

bool RunMotorCount(CommandContext& context, const CommandLine&, std::string& reply)
{
    reply = std::to_string(context.identity.motors) + "," + context.identity.kind;
    return true;
}

bool RunSave(CommandContext& context, const CommandLine&, std::string& reply)
{
    if (context.controller.LoadingSavedState()) {
        // The saved state never asks for this; a hand-made one must not loop.
        reply = kRefused;
        return true;
    }
    std::string error;
    // A failed save still returns true, because the command was recognised; the refusal and its
    // reason are the reply.
    reply =
        context.controller.Save(error) ? std::string(kAck) : std::string(kRefused) + " save failed: " + error;
    return true;
}

bool RunReset(CommandContext& context, const CommandLine&, std::string& reply)
{
    // Reset is refused while the saved state is being applied, for the same reason as save.
    if (context.controller.LoadingSavedState()) {
        reply = kRefused;
        return true;
    }
    context.controller.Restart();
    reply = kAck;
    return true;
}

bool RunClearDebugLog(CommandContext& context, const CommandLine&, std::string& reply)
{
    context.controller.ClearDebugLog();
    reply = kAck;
    return true;
}

// Each match compares the whole lowercased line, so a line with extra words, such as "ver 2",
// matches none of these entries.
constexpr CommandSpec kCommands[] = {
    {"controller.version", "`ver`", "`VEK:20240315 VEK-SIM` (firmware date, kind)", InBuffer::Runs,
     [](const CommandLine& line) { return line.lower == "ver"; }, RunVersion},
    {"controller.motor-count", "`#N`",
     "`8,VEK-SIM` (motor count, kind); a kind holding `KTQ` defaults to 12 motors", InBuffer::Runs,
     [](const CommandLine& line) { return line.lower == "#n"; }, RunMotorCount},
    {"controller.save", "`save`", "`OK` or `[ERR] save failed: <reason>`", InBuffer::Runs,
     [](const CommandLine& line) { return line.lower == "save"; }, RunSave},
    {"controller.reset", "`Reset`", "`OK`; reloads the saved state, clears outputs and buffers",
     InBuffer::Runs, [](const CommandLine& line) { return line.lower == "reset"; }, RunReset},
    {"controller.debug-clear", "`dbg clear`", "`OK`; empties the debug log", InBuffer::Runs,
     [](const CommandLine& line) { return line.lower == "dbg clear"; }, RunClearDebugLog},
};

} // namespace

std::span<const CommandSpec> CControllerCommands::Declarations()
{
    return kCommands;
}

} // namespace sim
