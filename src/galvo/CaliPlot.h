#pragma once

#include "galvo/CaliTable.h"

#include <vector>

// Where the markers of the calibration drawing go in a frame of W x H pixels
// (origin top left). The plot rectangle is the frame less 10 pixels on each
// side. "Fill full" stretches the table grid over the plot rectangle (units
// per pixel); otherwise a span of at least 65535 units fills it and each
// grid is centred on its own middle point (pixels per unit).
struct CaliMarker
{
    int x = 0; // the centre of the plus sign
    int y = 0;
};

struct CaliTablePlot
{
    int slot = 0;
    double scaleX = 0;
    double scaleY = 0;
    std::vector<CaliMarker> nominal; // green
    std::vector<CaliMarker> table;   // red
};

struct CaliPlotPlan
{
    int width = 0;
    int height = 0;
    // The tables whose number is the one selected, in slot order; empty: the
    // frame stays black.
    std::vector<CaliTablePlot> tables;
};

inline constexpr int kCaliPlotMargin = 10;
inline constexpr int kCaliMarkerArm = 5;
inline constexpr double kCaliMinimumSpan = 65535;

CaliPlotPlan PlanCaliPlot(const CaliTables& tables, int number, bool fillFull, int width, int height);
