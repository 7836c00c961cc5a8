// The galvanometer correction parameters.
#ifndef SIM_GALVOCOMMANDS_H
#define SIM_GALVOCOMMANDS_H

#include "sim/CommandSpec.h"

#include <span>

namespace sim {

class CGalvoCommands
{
public:
    static std::span<const CommandSpec> Declarations();
};

} // namespace sim

#endif
