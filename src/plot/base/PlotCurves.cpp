/*
 * Builds the one or two vertex arrays of a plot. FillCurve asks the quantity reader for each
 * sample's horizontal and vertical value and records the extents as it goes. For a plot over time,
 * the x values are then multiplied by a stretch computed from one curve's extents. The stop token
 * is polled every 65536 samples, and a cancelled build returns with cancelled set and whatever
 * arrays were filled so far.
 */
#include "plot/base/PlotCurves.h"

#include <algorithm>
#include <cmath>

namespace {

// Polling only every 65536 samples keeps the check cheap; the first check falls at i = 0, so a
// stop requested before the build returns at once.
constexpr std::size_t kStopCheck = 1u << 16;

// Both arrays are sized to n before filling; on a cancel they keep that size, with unfilled
// entries left at the zero resize gave, and the extents cover only the filled points.
bool FillCurve(PlotCurve& curve, std::size_t n, const std::stop_token& stop, auto&& valueX, auto&& valueY)
{
    curve.x.resize(n);
    curve.y.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (i % kStopCheck == 0 && stop.stop_requested())
            return false;
        curve.x[i] = valueX(i);
        curve.y[i] = valueY(i);
        curve.extents.Add(curve.x[i], curve.y[i]);
    }
    return true;
}

// Only x is scaled; the extents keep describing the unstretched curve.
void Stretch(PlotCurve& curve, double factor)
{
    for (double& x : curve.x)
        x *= factor;
}

} // namespace

void Extents::Add(double x, double y)
{
    // Non-finite points are dropped so that one NaN or infinity cannot make Width or Height
    // infinite or NaN.
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    // The first finite point sets both bounds; without the empty flag, the zero defaults would
    // pull every range to include 0.
    if (empty) {
        minX = maxX = x;
        minY = maxY = y;
        empty = false;
        return;
    }
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
}

double TimeStretch(const Extents& extents, double viewAspect)
{
    const double width = extents.Width();
    double height = extents.Height();
    // A curve with no time span (one sample, a single time, or nothing finite) is left
    // unstretched.
    if (!(width > 0) || !std::isfinite(width))
        return 1;
    // A flat curve counts as one unit high: over 0..100 ms in a view with aspect 2 it gives 1 /
    // 100 * 2 = 0.02.
    if (!(height > 0) || !std::isfinite(height))
        height = 1;
    const double aspect = viewAspect > 0 && std::isfinite(viewAspect) ? viewAspect : 1;
    // Values 0..500 over 0..100 ms in a view twice as wide as high give 500 / 100 * 2 = 10 units
    // per ms, so the 1000-unit time span against the 500-unit height fills the 2:1 view.
    const double factor = height / width * aspect;
    return factor > 0 && std::isfinite(factor) ? factor : 1;
}

PlotCurves BuildPlotCurves(const GatherSamples& samples, const PlotSelection& selection,
                           const CQuantityReader& reader, double viewAspect, std::stop_token stop)
{
    PlotCurves curves;
    const std::size_t n = samples.Size();
    curves.overTime = selection.OverTime();
    curves.curve1.vertical = selection.vertical1;
    curves.curve1.horizontal = selection.horizontal1;
    const bool filled1 = FillCurve(
        curves.curve1, n, stop,
        [&](std::size_t i) { return reader.HorizontalValue(selection.horizontal1, i); },
        [&](std::size_t i) { return reader.VerticalValue(selection.vertical1, i); });
    if (!filled1) {
        curves.cancelled = true;
        return curves;
    }
    if (selection.useVertical2) {
        curves.hasCurve2 = true;
        // Without a horizontal list of its own, the second curve reuses horizontal 1.
        const Horizontal horizontal =
            selection.useHorizontal2 ? selection.Horizontal2() : selection.horizontal1;
        curves.curve2.vertical = selection.vertical2;
        curves.curve2.horizontal = horizontal;
        // Over time, the second curve shows the actual positions lag-corrected.
        const bool shift = selection.OverTime();
        const bool filled2 = FillCurve(
            curves.curve2, n, stop, [&](std::size_t i) { return reader.HorizontalValue(horizontal, i); },
            [&](std::size_t i) { return reader.VerticalValue(selection.vertical2, i, shift); });
        if (!filled2) {
            curves.cancelled = true;
            return curves;
        }
    }
    // When the second curve is also over time, its extents decide the factor so both curves share
    // one time axis; curve1 is stretched whenever the plot is over time, curve2 only if its
    // horizontal is Time.
    if (curves.overTime) {
        const bool secondOverTime = curves.hasCurve2 && curves.curve2.horizontal == Horizontal::Time;
        const Extents& basis = secondOverTime ? curves.curve2.extents : curves.curve1.extents;
        curves.timeFactor = TimeStretch(basis, viewAspect);
        Stretch(curves.curve1, curves.timeFactor);
        if (secondOverTime)
            Stretch(curves.curve2, curves.timeFactor);
    }
    return curves;
}
