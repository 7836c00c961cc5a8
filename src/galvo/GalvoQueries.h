#pragma once

#include "galvo/CoordSystemInfo.h"

#include <cstdint>

class CControllerLink;

// Questions about the galvanometer axes that the galvanometer window and the
// motor settings window both ask the controller.

// How two motors are driven, from their modes I<m>02.
enum class GalvoType
{
    Analog,  // modes 2 and 3
    Digital, // modes 4 and 5
    Motor,   // both 0, both 1 or both 6: ordinary motors
    Unknown, // any other pair
};

// Closes the buffers and reads coordinate system n's definition ("CSD<n>").
CoordSystemInfo QueryCoordSystem(CControllerLink& link, int coordSystem);

// The coordinate system's speed I5<n>84 in mm/s; 0 when the reply holds no number.
double QueryCoordSystemSpeed(CControllerLink& link, int coordSystem);

// Reads the modes of motors a and b and says what they drive. exchanged is
// the X/Y exchange: set when a carries the higher mode of a galvanometer
// pair, cleared for ordinary motors and unknown pairs.
//
// The modes are brought in line with an exchange the caller asks for, never
// the other way round: when exchanged is set on entry and the pair is in
// order (a the lower mode), a gets the higher mode and b the lower one. A
// pair already exchanged is left alone, so asking again writes nothing and
// repeated refreshes cannot toggle the modes back and forth.
GalvoType DetectGalvoType(CControllerLink& link, int motorA, int motorB, std::int32_t& exchanged);

// The laser's on and off times in µs for a frequency in kHz and a power in
// percent, each at least 0.01 µs.
struct LaserTimes
{
    double on = 0;
    double off = 0;
};
LaserTimes LaserOnOffTimes(double frequencyKhz, double powerPercent);
