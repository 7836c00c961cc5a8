#include "sim/LaserCommands.h"

#include "sim/NumberText.h"

namespace sim {
namespace {

bool RunStatus(CommandContext& context, const CommandLine&, std::string& reply)
{
    context.state.laser.AppendStatusReply(reply);
    return true;
}

bool RunSetting(CommandContext& context, const CommandLine& line, std::string& reply)
{
    if (!context.state.laser.Apply(line.lower)) {
        return false;
    }
    reply = kAck;
    return true;
}

bool RunChannelPwm(CommandContext& context, const CommandLine& line, std::string& reply)
{
    if (!context.state.laser.ApplyChannelPwm(line.lower)) {
        return false;
    }
    reply = kAck;
    return true;
}

constexpr CommandSpec kCommands[] = {
    {"laser.status", "`laser`", "`LASER1,0` (standard channels 1 and 2 on or off)", InBuffer::Runs,
     [](const CommandLine& line) { return line.lower == "laser"; }, RunStatus},
    {"laser.output", "`SPWM`, `SPWM2`, `OPWM`, `OPWM2`, `EPWM`, `EPWM2`, `FLC`, `FLC2` with their values",
     "`OK`", InBuffer::Stored,
     [](const CommandLine& line) { return CLaserState::IsLaserKeyword(line.lower); }, RunSetting},
    {"laser.channel-pwm", "`CPWMn=f,d`", "`OK`; channel 0..7, frequency in Hz, duty 0..100 %",
     InBuffer::Stored, [](const CommandLine& line) { return StartsWith(line.lower, "cpwm"); }, RunChannelPwm},
};

} // namespace

std::span<const CommandSpec> CLaserCommands::Declarations()
{
    return kCommands;
}

} // namespace sim
