#pragma once

#include "plot/base/GatherSamples.h"

// How long the actual motion of motors 1 and 2 lags behind the command, in
// ms, from the samples themselves: over runs of 70 samples in which the
// following error holds within 1 % while both positions move, the error
// divided by the mean of commanded and actual velocity.
//
// Positive means the actual position follows the command late (the usual
// case); an actual position that is a pure copy of the command 2 ms late at
// 1 ms samples gives 2.0. Velocities are taken in counts per second, as the
// controller gathers them.
struct PhaseDelays
{
    double axis1 = 0;
    double axis2 = 0;
};

PhaseDelays EstimatePhaseDelays(const GatherSamples& samples);
