// Axis definitions and coordinate systems.
#ifndef SIM_AXISCOMMANDS_H
#define SIM_AXISCOMMANDS_H

#include "sim/CommandSpec.h"

#include <span>

namespace sim {

class CAxisCommands
{
public:
    static std::span<const CommandSpec> Declarations();
};

} // namespace sim

#endif
