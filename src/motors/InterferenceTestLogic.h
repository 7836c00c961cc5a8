#pragma once

#include "motors/GantryDoubleDriveLogic.h"

#include <cstdint>
#include <optional>
#include <vector>

class CControllerLink;

// The platform interference motion test: one motor stepped from an initial to
// a target position and back, pausing at each step so that an interferometer
// records it.
struct InterferenceSettings
{
    int32_t motor = 1;
    double initial = 0.0;  // mm
    double target = 200.0; // mm
    double step = 20.0;    // mm
    int32_t pauseMs = 3500;
    double endSkip = -2.0;  // mm
    double startSkip = 0.0; // mm
    int32_t repetitions = 1;
};

// More step positions than this is no test a person waits for; refused.
inline constexpr std::size_t kMaxInterferencePositions = 100000;

// The step positions of one direction: n = ceil(|e - s| / |d|) + 1 positions
// s + j d, each replaced by e once it would pass e. Nothing for a zero or
// non-finite step, or more than kMaxInterferencePositions positions.
std::vector<double> InterferenceStepPositions(double initial, double target, double step);

// scale * mm + 0.5, truncated toward zero; nothing beyond 32-bit counts.
std::optional<int32_t> MoveTargetCounts(double millimetres, int32_t scale);

enum class InterferenceResult
{
    Completed,
    Stopped,
    Refused, // no step positions (see InterferenceStepPositions)
};

// The whole test as the worker runs it; every "J=" it sends goes through
// visited (counts) as well, for the log.
InterferenceResult RunInterferenceTest(CControllerLink& link, const InterferenceSettings& settings,
                                       const GantryPacer& pacer,
                                       const std::function<void(int32_t counts)>& visited = {});
