#pragma once

#include "plot/base/GatherSamples.h"

// The delay between the actual motion of motors 1 and 2 and the command, in
// ms, from the samples themselves: over runs of 70 samples in which the
// following error holds within 1 % while both positions move, the error
// (actual minus command) divided by the mean of commanded and actual velocity.
//
// An actual position that follows the command late gives a negative delay:
// a pure copy of the command 2 ms late at 1 ms samples gives -2.0, and "Use
// Phase" with it reads the actual position of sample i + 2 beside the command
// of sample i (see SampleLag). Velocities are taken in counts per second, as
// the controller gathers them.
struct PhaseDelays
{
    double axis1 = 0;
    double axis2 = 0;
};

PhaseDelays EstimatePhaseDelays(const GatherSamples& samples);
