#pragma once

#include <cstdint>
#include <string_view>

// What a coordinate system's definition says about its axes, as the reply to
// "CSD<n>" gives it ("&2 X1000/3#5 Y1000#6 Z0"): counts per mm as a fraction
// and the motor of each axis.
struct CoordSystemInfo
{
    std::int32_t xNumerator = 0;
    std::int32_t xDenominator = 1;
    std::int32_t yNumerator = 0;
    std::int32_t yDenominator = 1;
    std::int32_t zNumerator = 0;
    std::int32_t zDenominator = 1;
    std::int32_t xMotor = 0;
    std::int32_t yMotor = 0;
    std::int32_t zMotor = 0;

    bool operator==(const CoordSystemInfo&) const = default;
};

// Reads the axes out of a "CSD<n>" reply. A reply without all three of "X",
// "Y" and "Z" gives the reset values: half a definition is not trusted.
CoordSystemInfo ParseCoordSystemReply(std::string_view reply);
