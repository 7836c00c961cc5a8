/*
 * Counts the bytes reserved by every channel and derived array: capacity, not size, times
 * sizeof(double).
 */
#include "plot/base/GatherSamples.h"

std::size_t GatherSamples::ValueBytes() const
{
    std::size_t bytes = 0;
    for (const auto& values : channels)
        bytes += values.capacity() * sizeof(double);
    for (const auto& values : derived)
        bytes += values.capacity() * sizeof(double);
    return bytes;
}
