// The simulator's settings for CNC streaming: how fast the streamed buffer
// executes its lines.
#ifndef SIM_CNCCOMMANDS_H
#define SIM_CNCCOMMANDS_H

#include "sim/CommandSpec.h"

#include <span>

namespace sim {

class CCncCommands
{
public:
    static std::span<const CommandSpec> Declarations();
};

} // namespace sim

#endif
