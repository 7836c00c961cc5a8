#pragma once

#include "plot/base/GatherSamples.h"

#include <span>
#include <vector>

// The rate of change per second of q over t (ms): forward differences, the
// last sample taking the difference before it; 0 for a single sample. Two
// samples at the same time give an infinite or undefined rate, as the
// division does.
void DerivePerSecond(std::span<const double> t, std::span<const double> q, std::vector<double>& out);

// Fills the four accelerations of the samples from their velocities.
void DeriveAccelerations(GatherSamples& samples);
