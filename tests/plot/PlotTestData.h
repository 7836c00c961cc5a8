#pragma once

#include "plot/base/GatherSamples.h"

#include <cstdio>
#include <functional>
#include <string>

// Gathered text as the controller writes it, made from functions of the
// sample index.
struct SampleLineValues
{
    double X = 0, Y = 0, U = 0, V = 0, x = 0, y = 0, u = 0, v = 0, t = 0;
};

inline std::string SampleLine(const SampleLineValues& s)
{
    char line[512];
    std::snprintf(line, sizeof line, "X=%.3f,Y=%.3f,U=%.3f,V=%.3f,x=%.3f,y=%.3f,u=%.3f,v=%.3f,t=%.3f\n", s.X,
                  s.Y, s.U, s.V, s.x, s.y, s.u, s.v, s.t);
    return line;
}

inline std::string GatheredText(std::size_t count, const std::function<SampleLineValues(std::size_t)>& sample,
                                const std::string& header = {})
{
    std::string text = header;
    for (std::size_t i = 0; i < count; ++i)
        text += SampleLine(sample(i));
    return text;
}

// Motor 1 commanded at a constant speed (counts per ms) from sample 0, its
// actual position the command lagMs late; motor 2 the same at another speed
// and lag. Velocities in counts per second, as gathered.
inline SampleLineValues LaggingMotion(std::size_t i, double lag1Ms, double lag2Ms)
{
    const double t = static_cast<double>(i);
    const double speed1 = 50, speed2 = 20; // counts per ms
    SampleLineValues s;
    s.t = t;
    s.x = speed1 * t;
    s.X = speed1 * (t - lag1Ms);
    s.u = s.U = speed1 * 1000;
    s.y = speed2 * t;
    s.Y = speed2 * (t - lag2Ms);
    s.v = s.V = speed2 * 1000;
    return s;
}
