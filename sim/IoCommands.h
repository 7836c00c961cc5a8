// The I/O words and analog channels.
#ifndef SIM_IOCOMMANDS_H
#define SIM_IOCOMMANDS_H

#include "sim/CommandSpec.h"

#include <span>

namespace sim {

class CIoCommands
{
public:
    static std::span<const CommandSpec> Declarations();
};

} // namespace sim

#endif
