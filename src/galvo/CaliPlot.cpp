/*
 * Works out the pixel positions of the nominal and table markers for each table whose number is
 * the selected one. In fill-full mode one mapping scales the table grid's span onto the plot
 * rectangle and is shared by both grids. Otherwise each grid uses a fixed scale of at least 65535
 * units and is centred on its own middle point. Pixels are offset by the margin, and the y axis is
 * flipped because pixel rows grow downward.
 */
#include "galvo/CaliPlot.h"

#include "galvo/CaliGrid.h"

#include <algorithm>
#include <cmath>

namespace {

// Far outside any frame, yet safe to add the margin to.
constexpr double kFarAway = 1e7;

int PixelOf(double position)
{
    if (std::isnan(position))
        return 0;
    // Clamping before truncation keeps the sum with the margin well inside int; NaN gives 0
    // without the margin.
    return TruncateToInt32(std::clamp(position, -kFarAway, kFarAway)) + kCaliPlotMargin;
}

struct Mapping
{
    double originX = 0; // pixel of x = 0 (or of the centre point)
    double originY = 0;
    double unitX = 0; // pixels per unit
    double unitY = 0;
    CaliPoint centre;

    CaliMarker Place(const CaliPoint& point) const
    {
        const double px = originX + (point.x - centre.x) * unitX;
        // Subtracting flips y, so larger values plot higher.
        const double py = originY - (point.y - centre.y) * unitY;
        return CaliMarker{PixelOf(px), PixelOf(py)};
    }
};

// A span of zero (all x or all y equal) has no scale: that axis is drawn
// through the middle of the plot rectangle.
void FitAxis(double span, double pixels, double& unit, double& origin, bool upward)
{
    if (span > 0) {
        unit = pixels / span;
        // Upward axes start at the bottom pixel row, so y = 0 maps to plotHeight.
        origin = upward ? pixels : 0;
    } else {
        unit = 0;
        origin = pixels / 2;
    }
}

CaliTablePlot PlotTable(const CaliTable& table, int slot, bool fillFull, int plotWidth, int plotHeight)
{
    CaliTablePlot plot;
    plot.slot = slot;
    double spanX = static_cast<double>(table.maxX) - table.minX;
    double spanY = static_cast<double>(table.maxY) - table.minY;
    const int points = std::clamp(table.PointCount(), 0, CaliTable::kMaxPoints);
    Mapping tableMap;
    Mapping nominalMap;
    if (fillFull) {
        FitAxis(spanX, plotWidth, tableMap.unitX, tableMap.originX, false);
        FitAxis(spanY, plotHeight, tableMap.unitY, tableMap.originY, true);
        nominalMap = tableMap;
        // Units per pixel; a zero span gives 0. For example, span 1000 over 500 pixels gives a
        // scale of 2.
        plot.scaleX = spanX / plotWidth;
        plot.scaleY = spanY / plotHeight;
    } else {
        spanX = std::max(spanX, kCaliMinimumSpan);
        spanY = std::max(spanY, kCaliMinimumSpan);
        tableMap.unitX = plotWidth / spanX;
        tableMap.unitY = plotHeight / spanY;
        tableMap.originX = plotWidth / 2.0;
        tableMap.originY = plotHeight / 2.0;
        nominalMap = tableMap;
        // With 9 points the middle index is 4. Each grid is centred on its own point 4, so those
        // two markers coincide at the centre.
        const auto middle = static_cast<std::size_t>(points / 2);
        tableMap.centre = table.table[middle];
        nominalMap.centre = table.nominal[middle];
        // In this mode the scale is pixels per unit, the inverse of fill-full.
        plot.scaleX = tableMap.unitX;
        plot.scaleY = tableMap.unitY;
    }
    plot.nominal.reserve(static_cast<std::size_t>(points));
    plot.table.reserve(static_cast<std::size_t>(points));
    for (int p = 0; p < points; ++p) {
        plot.nominal.push_back(nominalMap.Place(table.nominal[static_cast<std::size_t>(p)]));
        plot.table.push_back(tableMap.Place(table.table[static_cast<std::size_t>(p)]));
    }
    return plot;
}

} // namespace

CaliPlotPlan PlanCaliPlot(const CaliTables& tables, int number, bool fillFull, int width, int height)
{
    CaliPlotPlan plan;
    // Negative sizes are treated as 0. The plot rectangle is the frame less the margin on each
    // side, and no room gives an empty plan.
    plan.width = std::max(width, 0);
    plan.height = std::max(height, 0);
    const int plotWidth = plan.width - 2 * kCaliPlotMargin;
    const int plotHeight = plan.height - 2 * kCaliPlotMargin;
    if (number == 0 || plotWidth <= 0 || plotHeight <= 0)
        return plan;
    // Every slot is checked, so several tables with the same number are each planned.
    for (int slot = 0; slot < kCaliTableSlots; ++slot) {
        const CaliTable& table = tables[static_cast<std::size_t>(slot)];
        if (table.number == number)
            plan.tables.push_back(PlotTable(table, slot, fillFull, plotWidth, plotHeight));
    }
    return plan;
}
