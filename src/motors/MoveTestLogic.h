#pragma once

#include "motors/GantryDoubleDriveLogic.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class CControllerLink;

// The move test: up to four motors between a start and an end point, each
// move waited for until the motor reports it is in position (M<n>05), for a
// number of repetitions with a pause between the two halves.
struct MoveTestRow
{
    int32_t motor = 1;
    bool startEnabled = true;
    int32_t start = 0;
    bool endEnabled = true;
    int32_t end = 1000;
};

struct MoveTestSettings
{
    std::array<MoveTestRow, 4> rows{MoveTestRow{1, true, 0, true, 1000}, MoveTestRow{2, true, 0, true, 1000},
                                    MoveTestRow{3, false, 0, false, 1000},
                                    MoveTestRow{4, false, 0, false, 1000}};
    int32_t repetitions = 10;
    int32_t intervalMs = 500;
    bool random = false;
};

inline constexpr int kInPositionTimeoutMs = 10000;

// What the worker shows as it goes.
struct MoveTestReport
{
    std::function<void(int32_t repetition)> repetition;
    std::function<void(int32_t pauseMs)> pause;
    // The motor, its target and the "#<n>V" reply of a motor that did not arrive.
    std::function<void(int32_t motor, int32_t target, const std::string& velocity)> timedOut;
};

enum class MoveTestResult
{
    Completed,
    Stopped,
    TimedOut,
};

// The pause of a repetition: the interval, or with "Random" a draw from
// 0 to 99 percent of it (integer arithmetic).
int32_t MoveTestPause(int32_t intervalMs, bool random, int draw);

MoveTestResult RunMoveTest(CControllerLink& link, const MoveTestSettings& settings, const GantryPacer& pacer,
                           const std::function<int()>& draw, const MoveTestReport& report);
