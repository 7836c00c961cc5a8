// Hands the motors their settings from the variables and axis definitions.
#ifndef SIM_MOTORSETUP_H
#define SIM_MOTORSETUP_H

#include "sim/MotionModel.h"
#include "sim/SimState.h"

namespace sim {

class CMotorSetup
{
public:
    // Counts per unit of a motor without a usable axis definition, as the
    // application assumes too.
    static constexpr double kDefaultCountsPerUnit = 1000;

    // Runs after every change of a motor's variables; a change of the axis
    // definitions concerns all motors.
    static void ConfigureMotor(const CSimState& state, CMotionModel& motion, int motor);
    static void ConfigureAllMotors(const CSimState& state, CMotionModel& motion);
    static double CountsPerUnit(const CSimState& state, int motor);

private:
    static MotorSettings SettingsFromVariables(const CSimState& state, int motor);
};

} // namespace sim

#endif
