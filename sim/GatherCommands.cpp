/*
 * Declares the two gathering commands, each a matcher on the whole lowercased line and a runner
 * that drives the motion model's recorder and answers with the acknowledgement.
 */
#include "sim/GatherCommands.h"

#include "sim/MotorSetup.h"

namespace sim {
namespace {

bool RunStart(CommandContext& context, const CommandLine&, std::string& reply)
{
    // The header carries the whole counts per unit, as "#n->" replies show them.
    auto headerScale = [&context](int motor) {
        const auto& definition = context.state.axes.Get(motor);
        // An undefined motor still gets a header scale, CMotorSetup's default counts per unit; a
        // defined one has its numerator converted to long.
        return definition ? static_cast<long>(definition->numerator)
                          : static_cast<long>(CMotorSetup::kDefaultCountsPerUnit);
    };
    context.motion.StartGathering(headerScale(1), headerScale(2));
    reply = kAck;
    return true;
}

bool RunStop(CommandContext& context, const CommandLine&, std::string& reply)
{
    context.motion.StopGathering();
    reply = kAck;
    return true;
}

// The matchers compare the entire line, so "gatgat 1" or "endgat;" match neither command.
constexpr CommandSpec kCommands[] = {
    {"gather.start", "`gatgat`", "`OK`; starts gathering afresh", InBuffer::Stored,
     [](const CommandLine& line) { return line.lower == "gatgat"; }, RunStart},
    {"gather.stop", "`endgat`", "`OK`; ends gathering", InBuffer::Stored,
     [](const CommandLine& line) { return line.lower == "endgat"; }, RunStop},
};

} // namespace

std::span<const CommandSpec> CGatherCommands::Declarations()
{
    // The table is static, so the span stays valid for the program's life.
    return kCommands;
}

} // namespace sim
