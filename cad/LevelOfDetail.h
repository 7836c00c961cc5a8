#pragma once

// What of a polyline reaches the screen. Curves that advance along x keep,
// per pixel column, the first, lowest, highest and last vertex, which paints
// the same pixels as every vertex; paths are projected with arcs tessellated
// for this view and runs of vertices inside one pixel or along one straight
// line dropped. Both write into caller-owned buffers reused frame after frame.
// Output is whole pixels in sub-paths separated by kPathBreak: segments are
// clipped to a band around the view, and a path that leaves the band and
// comes back elsewhere continues as a new sub-path.

#include "cad/CadTypes.h"
#include "cad/Drawing.h"
#include "cad/ViewTransform.h"

#include <climits>
#include <cstddef>
#include <vector>

namespace cad {

// Largest distance in pixels between a true arc and its chords on the screen.
inline constexpr double kArcChordErrorPixels = 0.25;

// Separates sub-paths in a pixel path.
inline constexpr PixelPoint kPathBreak{INT_MIN, INT_MIN};
// How far around the view segments are kept before they are clipped.
inline constexpr double kClipBandPixels = 4096;

// The pixel a screen point falls in (the column is floor(x), the row floor(y)).
PixelPoint SnapToPixel(ScreenPoint point);

// Writes screen points as a pixel path: clipped to the band around the view,
// repeated pixels dropped, sub-paths split where the path left the band.
class CPixelPathWriter
{
public:
    CPixelPathWriter(const CViewTransform& view, std::vector<PixelPoint>& out);
    // Starts a new sub-path at point.
    void MoveTo(ScreenPoint point);
    // Continues the path with a straight segment to point.
    void LineTo(ScreenPoint point);

private:
    void Emit(ScreenPoint point, bool startsSubPath);

    std::vector<PixelPoint>& m_out;
    double m_left;
    double m_top;
    double m_right;
    double m_bottom;
    ScreenPoint m_previous;
    bool m_hasPrevious = false;
    bool m_connected = false; // the last emitted pixel is the previous point's
};

// The vertex range [first, last) that can touch the view of an x-advancing
// curve: one vertex either side of the visible x range included.
struct VertexRange
{
    std::size_t first = 0;
    std::size_t last = 0;
};
VertexRange VisibleRangeInX(const PolylineView& curve, const CViewTransform& view);

// The curve's visible range reduced to first/min/max/last per pixel column.
void ReduceByPixelColumn(const PolylineView& curve, const CViewTransform& view, std::vector<PixelPoint>& out);
// The same range, every vertex snapped (the reference the reduction equals).
void ProjectEveryVertex(const PolylineView& curve, const CViewTransform& view, std::vector<PixelPoint>& out);
// Any polyline: arcs tessellated to kArcChordErrorPixels, closed ones closed,
// repeated pixels and straight runs dropped.
void ProjectPath(const PolylineView& path, const CViewTransform& view, std::vector<PixelPoint>& out);
// The vertices [first, last] of a polyline (arcs included), for highlighting part of it.
void ProjectVertexRange(const PolylineView& path, std::size_t first, std::size_t last,
                        const CViewTransform& view, std::vector<PixelPoint>& out);
// Drops vertices that add nothing at one pixel: repeats, and middle vertices of
// a run whose every vertex lies within tolerancePixels of the line between its ends.
void SimplifyPixelPath(std::vector<PixelPoint>& path, double tolerancePixels);

} // namespace cad
