/*
 * Collects a live path point by point into three traces: every point, the points with laser 1 on,
 * and the points with laser 2 on. Flush writes the pending points as coloured polyline pieces into
 * a layer. Each piece starts at the previous piece's last point, so successive pieces join. Reset
 * forgets both the pending points and those joints.
 */
#include "plot/draw/LivePath.h"

#include <cmath>

void CLivePath::Reset()
{
    for (Trace& trace : m_traces) {
        trace.xs.clear();
        trace.ys.clear();
        trace.last.reset();
    }
    m_points = 0;
}

void CLivePath::Append(Trace& trace, double x, double y)
{
    // A point the drawing would drop must not become the joint of the next piece.
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    trace.xs.push_back(x);
    trace.ys.push_back(y);
}

void CLivePath::Add(double x, double y, bool laser1On, bool laser2On)
{
    Append(m_traces[0], x, y);
    if (laser1On)
        Append(m_traces[1], x, y);
    if (laser2On)
        Append(m_traces[2], x, y);
    ++m_points;
}

bool CLivePath::FlushTrace(Trace& trace, cad::CDrawing& drawing)
{
    if (trace.xs.empty())
        return false;
    // Example: pending (3,3),(4,4) after a piece that ended at (2,2) draws (2,2),(3,3),(4,4).
    if (trace.last) {
        trace.xs.insert(trace.xs.begin(), trace.last->x);
        trace.ys.insert(trace.ys.begin(), trace.last->y);
    }
    const cad::PolylineHandle piece = drawing.AddPolyline(trace.xs, trace.ys);
    drawing.SetObjectColour(piece, trace.colour);
    trace.last = cad::WorldPoint{trace.xs.back(), trace.ys.back()};
    trace.xs.clear();
    trace.ys.clear();
    return true;
}

bool CLivePath::Flush(cad::CDrawing& drawing, cad::LayerHandle layer)
{
    if (!drawing.IsValid(layer))
        return false;
    const cad::LayerHandle previous = drawing.CurrentLayer();
    drawing.SetCurrentLayer(layer);
    bool drawn = false;
    // FlushTrace comes first in the expression, so every trace is flushed even after one has
    // drawn.
    for (Trace& trace : m_traces)
        drawn = FlushTrace(trace, drawing) || drawn;
    drawing.SetCurrentLayer(previous);
    return drawn;
}
