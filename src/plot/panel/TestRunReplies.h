#pragma once

#include <array>
#include <optional>
#include <string_view>

// What the test run reads out of the controller's replies: the path scales
// from "CSD1", a path point from "csp1", the two laser digits from "laser".
// Each reader takes any text (a garbled or cut reply included) and never
// reads past its end.

struct PathScales
{
    double x = 1;
    double y = 1;
    double z = 1;
};

// The 2nd, 4th and 6th runs of decimal digits of the reply, as integers
// ("&1 X1000#1 Y1000#2 Z1000#3" gives 1000, 1000, 1000); nothing when the
// reply has fewer than six runs or one of the three is 0, since the path
// cannot be divided by it.
std::optional<PathScales> ReadPathScales(std::string_view reply);

struct PathPoint
{
    double x = 0;
    double y = 0;
    double z = 0;
};

// The numbers after "X:", "Y:" and "Z:" ("X:1000 Y:2000 Z:0"), each read
// the way C's conversions read a number (no number reads as 0); nothing when
// one of the three markers is missing.
std::optional<PathPoint> ReadPathPoint(std::string_view reply);

// The characters at positions 5 and 7 of the reply, each taken as a digit
// value (the character minus '0'); 0 for a position beyond the reply.
std::array<int, 2> ReadLaserDigits(std::string_view reply);
