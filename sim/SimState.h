// Everything the virtual controller holds. The first group is what "save"
// keeps and a restart loads again; the second is lost at a restart.
#ifndef SIM_SIMSTATE_H
#define SIM_SIMSTATE_H

#include "sim/AxisTable.h"
#include "sim/GalvoCorrection.h"
#include "sim/GalvoPath.h"
#include "sim/IoWords.h"
#include "sim/LaserState.h"
#include "sim/ProgramBuffers.h"
#include "sim/TableStore.h"
#include "sim/VariableDefaults.h"
#include "sim/VariableStore.h"

namespace sim {

struct CSimState
{
    // Kept by "save".
    CVariableStore variables;
    CAxisTable axes;
    CProgramBuffers buffers; // the stored programs; the open buffer is runtime
    CGalvoCorrection galvo;
    CTableStore tables;

    // Runtime (the motors live in CMotionModel, beside the servo loop).
    CIoWords io;
    CLaserState laser;
    CGalvoPath galvoPath; // what the galvanometer buffer still draws
    int selectedMotor = 1;
    int selectedCoordSystem = 1;
};

} // namespace sim

#endif
