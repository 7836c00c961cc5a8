// The reader of a configuration's "T:D2" correction tables, the grids built
// from them and the drawing plan, on any bytes: whatever the file holds, the
// tables read describe grids within their arrays and every marker is placed.

#include "galvo/CaliGrid.h"
#include "galvo/CaliPlot.h"
#include "galvo/CaliTableParser.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

void Check(bool holds)
{
    if (!holds)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first two bytes choose the frame and "Fill full"; the rest is the file.
    const int width = size > 0 ? data[0] * 4 : 0;
    const int height = size > 1 ? data[1] * 3 : 0;
    const bool fillFull = size > 1 && (data[1] & 1) != 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    auto tables = std::make_unique<CaliTables>();
    const CaliParseResult result = ParseCaliTables(text, *tables);
    Check(result.tablesRead >= 0 && result.tablesRead <= kCaliTableSlots);
    Check(result.notes.size() <= static_cast<std::size_t>(CaliParseResult::kMaxNotes));
    for (int slot = 0; slot < kCaliTableSlots; ++slot) {
        const CaliTable& table = (*tables)[static_cast<std::size_t>(slot)];
        if (slot >= result.tablesRead) {
            Check(table.number == 0);
            continue;
        }
        Check(table.number >= 1 && table.number <= kCaliTableSlots);
        Check(table.columns >= 2 && table.rows >= 1 && table.PointCount() <= CaliTable::kMaxPoints);
        Check(table.xCount <= table.PointCount() && table.yCount <= table.xCount);
    }

    BuildCaliGrids(*tables);
    for (int number = 1; number <= kCaliTableSlots; ++number) {
        const CaliPlotPlan plan = PlanCaliPlot(*tables, number, fillFull, width, height);
        for (const CaliTablePlot& plot : plan.tables) {
            const CaliTable& table = (*tables)[static_cast<std::size_t>(plot.slot)];
            Check(table.number == number);
            Check(plot.table.size() == static_cast<std::size_t>(table.PointCount()));
            Check(plot.nominal.size() == plot.table.size());
        }
    }
    return 0;
}
