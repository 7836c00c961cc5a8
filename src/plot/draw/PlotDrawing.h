#pragma once

#include "cad/Drawing.h"
#include "plot/base/PlotCurves.h"

#include <cstddef>

// Puts the curves of a plot into a drawing: curve 1 on "Layer1" in green,
// curve 2 on "Layer2" in red, each as polylines of at most 15,000 vertices
// that join end to start (the view draws them as one line).
struct PlotLayers
{
    cad::LayerHandle curve1;
    cad::LayerHandle curve2;
};

PlotLayers AddPlotLayers(cad::CDrawing& drawing);

// Clears both layers and draws the curves; returns the polylines made per
// curve (for tests and the status line).
struct DrawnPolylines
{
    std::size_t curve1 = 0;
    std::size_t curve2 = 0;
};
DrawnPolylines DrawPlotCurves(cad::CDrawing& drawing, const PlotLayers& layers, const PlotCurves& curves);

// The rectangle shown after a plot: the extents of the drawing grown by 10 %
// of their size on each axis (at least a unit where a curve is flat).
cad::WorldRect PlotZoomRect(const cad::CDrawing& drawing);
