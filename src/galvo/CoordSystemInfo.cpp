#include "galvo/CoordSystemInfo.h"

#include "app/base/DecimalText.h"

namespace {

struct AxisPart
{
    std::int32_t numerator = 0;
    std::int32_t denominator = 1;
    std::int32_t motor = 0;
};

// "X1000/3#5": the number after the letter, the one after "/" (1 without)
// and the one after "#" (0 without).
AxisPart ParseAxisPart(std::string_view part)
{
    AxisPart axis;
    axis.numerator = ReadDecimalInt(part.substr(1));
    if (const auto slash = part.find('/'); slash != std::string_view::npos)
        axis.denominator = ReadDecimalInt(part.substr(slash + 1));
    if (const auto hash = part.find('#'); hash != std::string_view::npos)
        axis.motor = ReadDecimalInt(part.substr(hash + 1));
    return axis;
}

} // namespace

CoordSystemInfo ParseCoordSystemReply(std::string_view reply)
{
    CoordSystemInfo info;
    const auto x = reply.find('X');
    const auto y = reply.find('Y');
    const auto z = reply.find('Z');
    if (x == std::string_view::npos || y == std::string_view::npos || z == std::string_view::npos)
        return info;
    // A letter out of order leaves its part empty, which reads as an axis
    // without numbers rather than running past the reply.
    const auto cut = [&reply](std::size_t from, std::size_t to) {
        return to > from ? reply.substr(from, to - from) : reply.substr(from, 1);
    };
    const AxisPart xPart = ParseAxisPart(cut(x, y));
    const AxisPart yPart = ParseAxisPart(cut(y, z));
    const AxisPart zPart = ParseAxisPart(reply.substr(z));
    info.xNumerator = xPart.numerator;
    info.xDenominator = xPart.denominator;
    info.yNumerator = yPart.numerator;
    info.yDenominator = yPart.denominator;
    info.zNumerator = zPart.numerator;
    info.zDenominator = zPart.denominator;
    info.xMotor = xPart.motor;
    info.yMotor = yPart.motor;
    info.zMotor = zPart.motor;
    return info;
}
