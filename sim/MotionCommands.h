// Motor commands: motion, status queries, the simulator's travel and fault
// settings. Motors are reached only through the motion model's lock.
#ifndef SIM_MOTIONCOMMANDS_H
#define SIM_MOTIONCOMMANDS_H

#include "sim/CommandSpec.h"

#include <span>

namespace sim {

class CMotionCommands
{
public:
    static std::span<const CommandSpec> Declarations();
};

} // namespace sim

#endif
