// Stored programs and streamed buffers: opening, closing, deleting and
// calling them, and the buffer state queries.
#ifndef SIM_PROGRAMCOMMANDS_H
#define SIM_PROGRAMCOMMANDS_H

#include "sim/CommandSpec.h"

#include <span>

namespace sim {

class CProgramCommands
{
public:
    static std::span<const CommandSpec> Declarations();
};

} // namespace sim

#endif
