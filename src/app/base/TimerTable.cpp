/*
 * Keeps a fixed array of kSlots timer slots behind one mutex. Add, Remove, Find and UsedSlots each
 * hold the lock for their whole scan, and Dispatch works on the copy that Find returns.
 */
#include "app/base/TimerTable.h"

#include <mutex>

namespace TimerTable {
namespace {

std::mutex g_mutex;
std::array<Slot, kSlots> g_slots;

} // namespace

bool Add(int timerId, uint32_t parameter, uint32_t interval, ITimerCallback* callback)
{
    std::lock_guard lock(g_mutex);
    for (Slot& slot : g_slots) {
        // A zero id marks a free slot; Add does not look for the id already present, so adding the
        // same id twice takes two slots.
        if (slot.timerId == 0) {
            slot = Slot{timerId, parameter, interval, callback};
            return true;
        }
    }
    return false;
}

void Remove(int timerId)
{
    std::lock_guard lock(g_mutex);
    for (Slot& slot : g_slots) {
        if (slot.timerId == timerId)
            slot = Slot{};
    }
}

std::optional<Slot> Find(int timerId)
{
    std::lock_guard lock(g_mutex);
    for (const Slot& slot : g_slots) {
        // Id 0 never matches, so free slots are never returned.
        if (slot.timerId == timerId && timerId != 0)
            return slot;
    }
    return std::nullopt;
}

bool Dispatch(int timerId)
{
    // The callback runs without the table's lock, so it may start or stop timers.
    const std::optional<Slot> slot = Find(timerId);
    if (!slot || slot->callback == nullptr)
        return false;
    slot->callback->OnTimer(slot->parameter);
    return true;
}

int UsedSlots()
{
    std::lock_guard lock(g_mutex);
    int used = 0;
    for (const Slot& slot : g_slots)
        used += slot.timerId != 0 ? 1 : 0;
    return used;
}

} // namespace TimerTable
