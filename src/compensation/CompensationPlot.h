#pragma once

#include "compensation/CompensationTable.h"
#include "compensation/InterferometerReading.h"

#include <vector>

// The error of a measured travel before and after its compensation table:
// before is what the interferometer saw against the nominal position, after
// is what remains once the controller corrects by the table, interpolated
// between the table's points as the controller does.

struct ErrorPoint
{
    double position = 0.0; // mm
    double error = 0.0;    // micrometres
};

struct ErrorCurves
{
    std::vector<std::vector<ErrorPoint>> before; // one curve per run
    std::vector<std::vector<ErrorPoint>> after;
    double peakToPeakBefore = 0.0; // micrometres, over all runs
    double peakToPeakAfter = 0.0;
};

// Where the table says the motor stands at a nominal position, in counts:
// linear between neighbouring points, the end values beyond the ends.
double InterpolateTable(const ParsedTable& table, double nominalCounts);

ErrorCurves ComputeErrorCurves(const std::vector<std::vector<RunSample>>& runs, const ParsedTable& table,
                               int ratio);
