/*
 * Turns measured runs and a compensation table into error curves before and after correction.
 * ComputeErrorCurves converts each sample's nominal position from mm to counts with the magnitude
 * of the scale ratio, asks InterpolateTable where the table puts the motor there, converts that
 * back to mm, and keeps both differences in micrometres. PeakToPeak then spans the lowest to
 * highest error over all runs of each set.
 */
#include "compensation/CompensationPlot.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Example: spacing 1000, values {0, 1010, 2030}, nominal 1500 counts gives index 1.5, below 1,
// fraction 0.5, so 1010 + 0.5 × 1020 = 1520.
double InterpolateTable(const ParsedTable& table, double nominalCounts)
{
    // No values means no correction: the nominal itself comes back, so the after curve equals the
    // before curve.
    if (table.values.empty())
        return nominalCounts;
    // Zero spacing maps every position to the first value and keeps the division below from
    // dividing by zero.
    if (table.spacing == 0 || table.values.size() == 1)
        return table.values.front();
    const double index = nominalCounts / static_cast<double>(table.spacing);
    // Written as a negated comparison so that zero, negative indexes and NaN all clamp to the
    // first value.
    if (!(index > 0.0))
        return table.values.front();
    const auto last = static_cast<double>(table.values.size() - 1);
    if (index >= last)
        return table.values.back();
    const auto below = static_cast<std::size_t>(index);
    const double fraction = index - static_cast<double>(below);
    // In doubles: neighbours at the ends of the 32-bit range differ by more than an int holds.
    const double low = table.values[below];
    const double high = table.values[below + 1];
    return low + fraction * (high - low);
}

namespace {

double PeakToPeak(const std::vector<std::vector<ErrorPoint>>& curves)
{
    // With no points at all, low stays infinite and high stays minus infinite, so the check below
    // returns 0.
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (const auto& curve : curves)
        for (const ErrorPoint& p : curve) {
            low = std::min(low, p.error);
            high = std::max(high, p.error);
        }
    return high >= low ? high - low : 0.0;
}

} // namespace

ErrorCurves ComputeErrorCurves(const std::vector<std::vector<RunSample>>& runs, const ParsedTable& table,
                               int ratio)
{
    ErrorCurves curves;
    const double scale = std::abs(static_cast<double>(ratio));
    // A zero ratio gives empty curves with both peak-to-peak values 0.
    if (scale == 0.0)
        return curves;
    for (const auto& run : runs) {
        std::vector<ErrorPoint> before;
        std::vector<ErrorPoint> after;
        for (const RunSample& sample : run) {
            // Example: ratio 1000 and nominal 1.5 mm look up 1500 counts; a table value of 1520
            // gives 1.52 mm.
            const double tableMm = InterpolateTable(table, sample.nominal * scale) / scale;
            // Example: measured 1.503 mm at nominal 1.5 mm is 0.003 mm, so 3 um.
            before.push_back({sample.nominal, (sample.measured - sample.nominal) * 1000.0});
            after.push_back({sample.nominal, (sample.measured - tableMm) * 1000.0});
        }
        curves.before.push_back(std::move(before));
        curves.after.push_back(std::move(after));
    }
    curves.peakToPeakBefore = PeakToPeak(curves.before);
    curves.peakToPeakAfter = PeakToPeak(curves.after);
    return curves;
}
