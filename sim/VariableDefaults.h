// Factory values of the I variables, taken at build time from the parameter
// description database's source (res/params/zyl.sql), so that a fresh
// controller holds what the variable window shows as default: for example
// I{m}00 = 1 (motor m in use), I{m}21 = I{m}22 = 100 ms, I{m}24 = 100 mm/s,
// I{m}25 = 20 mm/s for motors 1..32, and I5{c}84 = 100 mm/s for coordinate
// systems 1..16. Every other variable reads 0 until it is set.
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
