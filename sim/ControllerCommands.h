// The controller's identity and fixed replies, and the commands that concern
// the whole controller (save, restart, debug log).
#ifndef SIM_CONTROLLERCOMMANDS_H
#define SIM_CONTROLLERCOMMANDS_H

#include "sim/CommandSpec.h"

#include <span>

namespace sim {

class CControllerCommands
{
public:
    static std::span<const CommandSpec> Declarations();
};

} // namespace sim

#endif
