#pragma once

// What every interferometer reader must hold for any file: a table it offers
// reads back as N values under its own header, and the validity check and the
// error curves run on it without trouble.
#include "compensation/CompensationPlot.h"
#include "compensation/InterferometerReaders.h"

#include <cmath>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

inline void RequireThat(bool condition)
{
    if (!condition)
        std::abort();
}

template <typename Reader>
void FuzzInterferometerReader(const std::uint8_t* data, std::size_t size, std::size_t lineCapacity,
                              Reader reader)
{
    FuzzedDataProvider provider(data, size);
    ReadSettings settings;
    settings.motor = provider.ConsumeIntegralInRange(1, 32);
    settings.sign = provider.ConsumeBool() ? 1 : -1;
    settings.ratio = provider.ConsumeIntegral<int>();
    settings.bidirectional = provider.ConsumeBool();
    std::vector<std::string> lines;
    if (SplitTextLines(provider.ConsumeRemainingBytesAsString(), lineCapacity, lines) != ReadProblem::None)
        return;
    const InterferometerReading reading = reader(lines, settings);
    if (reading.problem != ReadProblem::None) {
        RequireThat(reading.table.empty());
        return;
    }
    const auto table = ParseTableText(reading.table);
    RequireThat(table.has_value() && table->pointCount == reading.pointCount &&
                table->motor == settings.motor);
    CheckTableValidity(reading.table, reading.pointCount, reading.step, settings.ratio);
    const ErrorCurves curves = ComputeErrorCurves(reading.runs, *table, settings.ratio);
    RequireThat(!(curves.peakToPeakBefore < 0.0) && !(curves.peakToPeakAfter < 0.0));
}
