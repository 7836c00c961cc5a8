#pragma once

#include "app/base/TimerCallback.h"

#include <array>
#include <cstdint>
#include <optional>

// The process-wide table that maps running timers to their callbacks. Ten
// slots: a program that wants an eleventh timer has a leak somewhere, and the
// start fails instead of quietly growing.
namespace TimerTable {

inline constexpr int kSlots = 10;

struct Slot
{
    int timerId = 0; // 0: free
    uint32_t parameter = 0;
    uint32_t interval = 0;
    ITimerCallback* callback = nullptr;
};

// Puts the timer into the first free slot; false when all are taken.
bool Add(int timerId, uint32_t parameter, uint32_t interval, ITimerCallback* callback);
// Frees every slot holding this id.
void Remove(int timerId);
// The first slot with this id.
std::optional<Slot> Find(int timerId);
// Calls the callback of the first slot with this id; false when none.
bool Dispatch(int timerId);
int UsedSlots();

} // namespace TimerTable
