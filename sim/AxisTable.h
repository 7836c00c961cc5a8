// Axis definitions: which motor drives which axis of which coordinate system,
// and at what scale (counts per unit as a fraction). A motor has at most one
// definition; within one coordinate system each of X, Y and Z belongs to one
// motor at a time, so defining a new X motor there removes the old one's
// definition. J marks a motor with a scale but no path axis.
//
// Reply forms:
//   "#n->"  "#1->1000X [CS1]", "#5->1000/3Y [CS2]"; "0" when undefined
//   "CSDc"  "&1 X1000#1 Y1000#2 Z1000#3"; a fraction prints as "X1000/3#5",
//           an axis without a motor as "X0".
#ifndef SIM_AXISTABLE_H
#define SIM_AXISTABLE_H

#include "sim/VariableDefaults.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sim {

struct AxisDefinition
{
    std::int64_t numerator = 1000;
    std::int64_t denominator = 1;
    char axis = 'X'; // X, Y, Z or J
    int coordSystem = 1;
};

class CAxisTable
{
public:
    // Motors 1 to kFactoryMotors carry a definition from the factory.
    static constexpr int kFactoryMotors = 3;

    CAxisTable() { SetFactoryDefaults(); }

    // Coordinate system 1 with motors 1, 2, 3 as X, Y, Z at 1000 counts per unit.
    void SetFactoryDefaults();
    void Clear() { m_definitions = {}; }

    const std::optional<AxisDefinition>& Get(int motor) const;
    void Define(int motor, const AxisDefinition& definition);
    void Remove(int motor);
    // The motor of an axis letter in a coordinate system, 0 when none.
    int MotorOf(int coordSystem, char axis) const;

    void AppendQueryReply(std::string& out, int motor) const;
    void AppendCoordSystemReply(std::string& out, int coordSystem) const;
    // The scale text of a definition as it is written in commands: "1000X", "1000/3X".
    static void AppendScale(std::string& out, const AxisDefinition& definition);

    // Parses "1000X", "1000/3y", "-500J" (the text after "->"), case-insensitive.
    static bool ParseScale(std::string_view text, int coordSystem, AxisDefinition& definition);

private:
    std::array<std::optional<AxisDefinition>, kMaxMotors + 1> m_definitions;
};

} // namespace sim

#endif
