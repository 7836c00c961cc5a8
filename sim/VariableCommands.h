// I, M, P and Q variables, including the M variables that show motor
// status and general I/O bits.
#ifndef SIM_VARIABLECOMMANDS_H
#define SIM_VARIABLECOMMANDS_H

#include "sim/CommandSpec.h"

#include <span>

namespace sim {

class CVariableCommands
{
public:
    static std::span<const CommandSpec> Declarations();
};

} // namespace sim

#endif
