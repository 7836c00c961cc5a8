/*
 * Asks the controller short questions through CControllerLink and turns the replies into a
 * coordinate system's definition, its speed, the drive type of two motors and laser timings. Ask
 * does not check whether Query succeeded; each caller parses whatever reply text it gets back.
 */
#include "galvo/GalvoQueries.h"

#include "app/base/DecimalText.h"
#include "link/ControllerLink.h"

#include <cmath>
#include <string>
#include <utility>

namespace {

constexpr double kShortestLaserTime = 0.01;

std::string Ask(CControllerLink& link, const std::string& command)
{
    std::string reply;
    link.Query(command, reply, 256);
    return reply;
}

std::string ModeVariable(int motor)
{
    // Motor 3 gives "I302" and motor 12 gives "I1202".
    return "I" + std::to_string(motor) + "02";
}

// The pair's lower and higher mode when the two modes form a galvanometer
// pair in either order.
bool IsGalvoPair(std::int32_t a, std::int32_t b, std::int32_t low)
{
    // With low 2, (2, 3) and (3, 2) are pairs; (2, 2) and (3, 4) are not.
    return (a == low && b == low + 1) || (a == low + 1 && b == low);
}

void WriteModes(CControllerLink& link, int motorA, std::int32_t modeA, int motorB, std::int32_t modeB)
{
    link.Execute(ModeVariable(motorA) + "=" + std::to_string(modeA));
    link.Execute(ModeVariable(motorB) + "=" + std::to_string(modeB));
}

} // namespace

CoordSystemInfo QueryCoordSystem(CControllerLink& link, int coordSystem)
{
    Ask(link, "close buffer");
    Ask(link, "close gmbuf");
    // The buffers are closed before the definition is read.
    return ParseCoordSystemReply(Ask(link, "CSD" + std::to_string(coordSystem)));
}

double QueryCoordSystemSpeed(CControllerLink& link, int coordSystem)
{
    // Coordinate system 1 asks "I5184".
    return ReadDecimalDouble(Ask(link, "I5" + std::to_string(coordSystem) + "84"));
}

GalvoType DetectGalvoType(CControllerLink& link, int motorA, int motorB, std::int32_t& exchanged)
{
    const std::int32_t a = ReadDecimalInt(Ask(link, ModeVariable(motorA)));
    const std::int32_t b = ReadDecimalInt(Ask(link, ModeVariable(motorB)));
    // The analog pair (2, 3) is tried first, then the digital pair (4, 5); the first match decides
    // the type.
    for (const auto& [low, type] : {std::pair{2, GalvoType::Analog}, std::pair{4, GalvoType::Digital}}) {
        if (!IsGalvoPair(a, b, low))
            continue;
        // a holding the higher mode means the pair is already exchanged: only the flag is set and
        // nothing is written.
        if (a > b)
            exchanged = 1;
        else if (exchanged != 0)
            WriteModes(link, motorA, low + 1, motorB, low);
        return type;
    }
    // Neither pair matched, so whatever exchange was asked for is dropped.
    exchanged = 0;
    if (a == b && (a == 0 || a == 1 || a == 6))
        return GalvoType::Motor;
    return GalvoType::Unknown;
}

LaserTimes LaserOnOffTimes(double frequencyKhz, double powerPercent)
{
    // For 20 kHz at 50 %, the period is 50 µs, on is 25 µs and off is 25 µs; a negative frequency
    // drives both times down to 0.01 µs.
    const double period = 1000.0 / frequencyKhz;
    LaserTimes times;
    times.on = period * powerPercent / 100.0;
    // A frequency of 0 makes the period endless; the controller is still
    // given numbers, never "inf" or "nan".
    if (!(times.on > kShortestLaserTime) || !std::isfinite(times.on))
        times.on = kShortestLaserTime;
    times.off = period - times.on;
    if (!(times.off > kShortestLaserTime) || !std::isfinite(times.off))
        times.off = kShortestLaserTime;
    return times;
}
