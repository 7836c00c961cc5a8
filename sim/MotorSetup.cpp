/*
 * Turns a motor's Ix variables (x the motor number, so item 24 of motor 2 is I224) and its axis
 * definition into MotorSettings. All of them are read before the result is handed to the motor
 * under the motion model's lock. ConfigureAllMotors repeats this for motors 1 to kMaxMotors.
 */
#include "sim/MotorSetup.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sim {
namespace {

// A variable read as a whole number: truncated and held to int's range, as a
// variable may hold any value (one that is not a number reads 0).
int WholeNumber(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    // 3.7 gives 3, and -1e20 gives the smallest int.
    return static_cast<int>(std::clamp(value, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

} // namespace

double CMotorSetup::CountsPerUnit(const CSimState& state, int motor)
{
    const auto& definition = state.axes.Get(motor);
    if (!definition || definition->numerator == 0 || definition->denominator == 0) {
        return kDefaultCountsPerUnit;
    }
    // Numerator -2000 over denominator 1 gives 2000.
    return std::fabs(static_cast<double>(definition->numerator) /
                     static_cast<double>(definition->denominator));
}

MotorSettings CMotorSetup::SettingsFromVariables(const CSimState& state, int motor)
{
    auto variable = [&state, motor](std::uint32_t item) {
        return state.variables.Get(VarName{'I', static_cast<std::uint32_t>(motor) * 100 + item});
    };
    const double scale = CountsPerUnit(state, motor);
    MotorSettings settings;
    settings.inUse = variable(0) != 0;
    // Milliseconds become seconds and negatives become 0: Ix21 = 500 gives 0.5 s.
    settings.accelerationTime = std::max(variable(21), 0.0) / 1000.0;
    settings.decelerationTime = std::max(variable(22), 0.0) / 1000.0;
    // Units per second times counts per unit: 32 with the default 1000 gives 32000 counts/s.
    settings.speed = variable(24) * scale;
    settings.homeSpeed = variable(25) * scale;
    settings.inPositionBand = std::max(variable(11), 0.0);
    // Bit 0 turns the positive limit off and bit 1 the negative one; 3 turns both off.
    const int limitsOff = WholeNumber(variable(27));
    settings.positiveLimitOn = (limitsOff & 1) == 0;
    settings.negativeLimitOn = (limitsOff & 2) == 0;
    settings.gantryRole = WholeNumber(variable(16));
    settings.gantryPartner = WholeNumber(variable(17));
    // A drive in cyclic synchronous position mode that homes itself uses its
    // own homing method (Ix55) and first speed (Ix56, counts/s).
    settings.drivesOwnHoming = variable(2) == 6 && variable(6) == 1;
    if (settings.drivesOwnHoming) {
        // Only the value 35 sets driveZeroesInPlace; Ix56 replaces the home speed unscaled, and
        // only when positive.
        settings.driveZeroesInPlace = variable(55) == 35;
        if (variable(56) > 0) {
            settings.homeSpeed = variable(56);
        }
    }
    settings.gains =
        ServoGains{variable(30), variable(31), variable(32), variable(33), variable(34), variable(35)};
    return settings;
}

void CMotorSetup::ConfigureMotor(const CSimState& state, CMotionModel& motion, int motor)
{
    // Motor numbers outside 1..kMaxMotors, such as 0, are ignored.
    if (motor < 1 || motor > kMaxMotors) {
        return;
    }
    MotorSettings settings = SettingsFromVariables(state, motor);
    motion.With(
        [&](CMotionModel::Motors& motors) { motors[static_cast<std::size_t>(motor)].Configure(settings); });
}

void CMotorSetup::ConfigureAllMotors(const CSimState& state, CMotionModel& motion)
{
    for (int motor = 1; motor <= kMaxMotors; ++motor) {
        ConfigureMotor(state, motion, motor);
    }
}

} // namespace sim
