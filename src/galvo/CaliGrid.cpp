/*
 * Fills each selected table's nominal and table grids from origin, step and measured values, finds
 * the table grid's extremes, and shifts both grids by the minima. The three steps must run in this
 * order: the extremes read the computed table grid, and the shift uses those extremes.
 */
#include "galvo/CaliGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

void ComputePoints(CaliTable& table)
{
    const double top = -static_cast<double>(table.originY);
    for (int j = 0; j < table.rows; ++j) {
        for (int k = 0; k < table.columns; ++k) {
            // nominal, table and values must each hold at least rows * columns points.
            const auto p = static_cast<std::size_t>(j * table.columns + k);
            // For example, originX 100, originY 50, step 10, row 1 and column 2 give nominal (120,
            // -60).
            const CaliPoint nominal{table.originX + k * table.step, top - j * table.step};
            table.nominal[p] = nominal;
            table.table[p] = CaliPoint{nominal.x - table.values[p].x, nominal.y - table.values[p].y};
        }
    }
}

void ComputeExtremes(CaliTable& table)
{
    // Reading element 0 relies on BuildCaliGrids having checked that there is at least one point.
    double maxX = table.table[0].x;
    double minX = maxX;
    double maxY = table.table[0].y;
    double minY = maxY;
    for (int p = 0; p < table.PointCount(); ++p) {
        const CaliPoint& point = table.table[static_cast<std::size_t>(p)];
        maxX = std::max(maxX, point.x);
        minX = std::min(minX, point.x);
        maxY = std::max(maxY, point.y);
        minY = std::min(minY, point.y);
    }
    table.maxX = TruncateToInt32(maxX);
    table.minX = TruncateToInt32(minX);
    table.maxY = TruncateToInt32(maxY);
    table.minY = TruncateToInt32(minY);
}

void Shift(CaliTable& table)
{
    for (int p = 0; p < table.PointCount(); ++p) {
        const auto index = static_cast<std::size_t>(p);
        // Both grids move by the same amounts, so each nominal point keeps its offset from its
        // table point.
        for (CaliPoint* point : {&table.table[index], &table.nominal[index]}) {
            point->x -= table.minX;
            point->y -= table.minY;
        }
    }
}

} // namespace

std::int32_t TruncateToInt32(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    // For example, -2.7 gives -2 and 3e9 gives 2147483647; NaN gives 0 because clamp cannot order
    // it.
    return static_cast<std::int32_t>(std::clamp(std::trunc(value), low, high));
}

void BuildCaliGrids(CaliTable& table)
{
    // Tables with number 0, or with no points, are left unchanged.
    if (table.number == 0 || table.PointCount() <= 0)
        return;
    ComputePoints(table);
    ComputeExtremes(table);
    Shift(table);
}

void BuildCaliGrids(CaliTables& tables)
{
    for (CaliTable& table : tables)
        BuildCaliGrids(table);
}
