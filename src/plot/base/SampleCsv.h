#pragma once

#include "plot/base/PlotQuantities.h"

#include <cstddef>
#include <functional>
#include <stop_token>
#include <string>

// The samples as CSV: a header row naming each column with its unit, then one
// row per sample with the time and every quantity of the vertical lists
// (positions, velocities, derived accelerations, following errors and path
// values) in the plot's unit. Numbers are written with a point and as many
// digits as it takes to read the same double back, whatever the locale.

struct CsvControl
{
    std::stop_token stop;
    std::function<void(std::size_t done, std::size_t total)> progress;
};

enum class CsvResult
{
    Written,
    CannotWrite, // errno tells why; an existing file is left as it was
    Cancelled,   // nothing was written
};

std::string SampleCsvHeader(PlotUnit unit);
// One row, without the line end.
std::string SampleCsvRow(const CQuantityReader& reader, std::size_t i);

CsvResult WriteSampleCsv(const std::string& path, const CQuantityReader& reader, std::size_t sampleCount,
                         PlotUnit unit, const CsvControl& control = {});
