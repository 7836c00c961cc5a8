#include "sim/VariableDefaults.h"

#include <algorithm>

namespace sim {
namespace {

constexpr int kDocumentedCoordSystems = 4;

double MotorDefault(std::uint32_t item)
{
    switch (item) {
    case 0:
        return 1;
    case 21:
    case 22:
    case 24:
        return 100;
    case 25:
        return 20;
    default:
        return 0;
    }
}

} // namespace

double DefaultValue(VarName name)
{
    if (name.letter != 'I') {
        return 0;
    }
    std::uint32_t motor = name.number / 100;
    if (motor >= 1 && motor <= static_cast<std::uint32_t>(kMaxMotors)) {
        return MotorDefault(name.number % 100);
    }
    if (name.number >= 5100 && name.number < 6000 && name.number % 100 == 84) {
        return 100;
    }
    return 0;
}

std::vector<VarName> DocumentedVariables(int motorCount)
{
    motorCount = std::clamp(motorCount, 1, kMaxMotors);
    std::vector<VarName> names;
    for (std::uint32_t n = 0; n < 100; ++n) {
        names.push_back({'I', n});
    }
    for (std::uint32_t motor = 1; motor <= static_cast<std::uint32_t>(motorCount); ++motor) {
        for (std::uint32_t item = 0; item < 100; ++item) {
            names.push_back({'I', motor * 100 + item});
        }
    }
    for (std::uint32_t cs = 1; cs <= kDocumentedCoordSystems; ++cs) {
        for (std::uint32_t item = 80; item < 90; ++item) {
            names.push_back({'I', 5000 + cs * 100 + item});
        }
    }
    for (std::uint32_t motor = 1; motor <= static_cast<std::uint32_t>(motorCount); ++motor) {
        names.push_back({'I', 7000 + motor * 10});
    }
    std::sort(names.begin(), names.end(), [](VarName a, VarName b) { return a.number < b.number; });
    return names;
}

} // namespace sim
