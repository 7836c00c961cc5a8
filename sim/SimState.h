// Everything the virtual controller holds. The first group is what "save"
// keeps and a restart loads again; the second is lost at a restart.
#ifndef SIM_SIMSTATE_H
#define SIM_SIMSTATE_H

#include "sim/AxisTable.h"
#include "sim/GalvoCorrection.h"
#include "sim/IoWords.h"
#include "sim/LaserState.h"
#include "sim/ProgramBuffers.h"
#include "sim/SimMotor.h"
#include "sim/TableStore.h"
#include "sim/VariableDefaults.h"
#include "sim/VariableStore.h"

#include <array>

namespace sim {

struct CSimState
{
    // Kept by "save".
    CVariableStore variables;
    CAxisTable axes;
    CProgramBuffers buffers; // the stored programs; the open buffer is runtime
    CGalvoCorrection galvo;
    CTableStore tables;

    // Runtime.
    std::array<CSimMotor, kMaxMotors + 1> motors; // index 0 unused
    CIoWords io;
    CLaserState laser;
    int selectedMotor = 1;
    int selectedCoordSystem = 1;
    bool gathering = false;

    CSimMotor& Motor(int number) { return motors[static_cast<std::size_t>(number)]; }
    const CSimMotor& Motor(int number) const { return motors[static_cast<std::size_t>(number)]; }
};

} // namespace sim

#endif
