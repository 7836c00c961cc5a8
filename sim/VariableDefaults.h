// Factory values of the variables. Every variable reads 0 until it is set,
// except these, chosen so that a fresh controller has its motors in use and
// moving at sane speeds:
//   I{m}00 = 1    motor m in use                      (m = 1..32, e.g. I100, I3200)
//   I{m}21 = 100  acceleration time, ms
//   I{m}22 = 100  deceleration time, ms
//   I{m}24 = 100  target velocity, mm/s
//   I{m}25 = 20   homing velocity, mm/s
//   I5{c}84 = 100 coordinate system c path speed      (c = 1..9, e.g. I5184)
#ifndef SIM_VARIABLEDEFAULTS_H
#define SIM_VARIABLEDEFAULTS_H

#include "sim/VariableStore.h"

#include <vector>

namespace sim {

inline constexpr int kMaxMotors = 32;
inline constexpr int kMaxCoordSystems = 16;

double DefaultValue(VarName name);

// The variables a full configuration lists even when they were never set:
// I0..I99, I{m}00..I{m}99 and I7{mm}0 for motors 1..motorCount, and
// I5{c}80..I5{c}89 for coordinate systems 1..4, in name order.
std::vector<VarName> DocumentedVariables(int motorCount);

} // namespace sim

#endif
