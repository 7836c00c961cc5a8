/*
 * Draws a plot's curves onto the layers AddPlotLayers made, which must exist before DrawPlotCurves
 * runs, and picks the padded rectangle to zoom to.
 */
#include "plot/draw/PlotDrawing.h"

#include "plot/base/PolylineSplit.h"

#include <span>

namespace {

std::size_t DrawCurve(cad::CDrawing& drawing, cad::LayerHandle layer, const PlotCurve& curve)
{
    drawing.SetCurrentLayer(layer);
    const std::span<const double> xs(curve.x);
    const std::span<const double> ys(curve.y);
    // The ranges follow the x count alone, so y needs at least as many values; each range becomes
    // one polyline over subspans of both arrays.
    const auto ranges = SplitPolyline(xs.size());
    for (const VertexRange& range : ranges)
        drawing.AddPolyline(xs.subspan(range.first, range.count), ys.subspan(range.first, range.count));
    return ranges.size();
}

} // namespace

PlotLayers AddPlotLayers(cad::CDrawing& drawing)
{
    return PlotLayers{drawing.AddLayer("Layer1", "green"), drawing.AddLayer("Layer2", "red")};
}

DrawnPolylines DrawPlotCurves(cad::CDrawing& drawing, const PlotLayers& layers, const PlotCurves& curves)
{
    drawing.ClearLayer(layers.curve1);
    drawing.ClearLayer(layers.curve2);
    DrawnPolylines drawn;
    drawn.curve1 = DrawCurve(drawing, layers.curve1, curves.curve1);
    // Curve 2's layer was cleared above, so without curve 2 that layer stays empty and its count
    // stays zero.
    if (curves.hasCurve2)
        drawn.curve2 = DrawCurve(drawing, layers.curve2, curves.curve2);
    return drawn;
}

cad::WorldRect PlotZoomRect(const cad::CDrawing& drawing)
{
    const cad::WorldRect extents = drawing.Extents();
    if (extents.IsEmpty())
        return extents;
    const cad::WorldPoint centre = extents.Centre();
    // A width of 20 gives a half-width of 11; a zero width gives 0.5, one unit in all.
    const double halfWidth = extents.Width() > 0 ? 1.1 * extents.Width() / 2 : 0.5;
    const double halfHeight = extents.Height() > 0 ? 1.1 * extents.Height() / 2 : 0.5;
    return {centre.x - halfWidth, centre.y - halfHeight, centre.x + halfWidth, centre.y + halfHeight};
}
