// The laser outputs.
#ifndef SIM_LASERCOMMANDS_H
#define SIM_LASERCOMMANDS_H

#include "sim/CommandSpec.h"

#include <span>

namespace sim {

class CLaserCommands
{
public:
    static std::span<const CommandSpec> Declarations();
};

} // namespace sim

#endif
