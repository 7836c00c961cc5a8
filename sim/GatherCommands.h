// Gathering of motor samples.
#ifndef SIM_GATHERCOMMANDS_H
#define SIM_GATHERCOMMANDS_H

#include "sim/CommandSpec.h"

#include <span>

namespace sim {

class CGatherCommands
{
public:
    static std::span<const CommandSpec> Declarations();
};

} // namespace sim

#endif
