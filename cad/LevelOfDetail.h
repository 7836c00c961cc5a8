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
#include <span>
#include <vector>

namespace cad {

// Largest distance in pixels between a true arc and its chords on the screen.
inline constexpr double kArcChordErrorPixels = 0.25;
// The strip half-width that paths are simplified with: a dropped vertex lies
// within twice this of what is drawn.
inline constexpr double kSimplifyTolerancePixels = 0.25;

// Separates sub-paths in a pixel path.
inline constexpr PixelPoint kPathBreak{INT_MIN, INT_MIN};
// How far around the view segments are kept before they are clipped.
inline constexpr double kClipBandPixels = 4096;

// floor() for values well inside int's range, without a library call per vertex.
inline int FloorToInt(double value)
{
    const int truncated = static_cast<int>(value);
    return value < truncated ? truncated - 1 : truncated;
}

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
    void LineTo(ScreenPoint point)
    {
        // Most segments of a frame run on from the last pixel inside the band
        // (a point that is not finite is never inside it): that case is kept
        // small enough to inline into the loops over millions of vertices.
        if (m_connected && InBand(point)) {
            m_previous = point;
            const PixelPoint pixel{FloorToInt(point.x), FloorToInt(point.y)};
            if (m_out.back() != pixel)
                m_out.push_back(pixel);
            return;
        }
        LineToFromOutside(point);
    }

private:
    void LineToFromOutside(ScreenPoint point);
    void Emit(ScreenPoint point, bool startsSubPath);
    bool InBand(ScreenPoint point) const
    {
        return point.x >= m_left && point.x <= m_right && point.y >= m_top && point.y <= m_bottom;
    }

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

// The lowest and highest y of each block of kVerticesPerBlock vertices of a
// curve, with where they first occur: a column spanning whole blocks reads
// their summaries instead of their vertices.
inline constexpr std::size_t kVerticesPerBlock = 64;
struct BlockExtremes
{
    double lowest = 0.0;
    double highest = 0.0;
    std::size_t lowestAt = 0;
    std::size_t highestAt = 0;
};
std::vector<BlockExtremes> SummariseBlocks(const PolylineView& curve);

// The curve's visible range reduced to first/min/max/last per pixel column;
// with the curve's SummariseBlocks, whole blocks are not read vertex by vertex.
void ReduceByPixelColumn(const PolylineView& curve, const CViewTransform& view, std::vector<PixelPoint>& out,
                         std::span<const BlockExtremes> blocks = {});
// The same range, every vertex snapped (the reference the reduction equals).
void ProjectEveryVertex(const PolylineView& curve, const CViewTransform& view, std::vector<PixelPoint>& out);
// Segments per chunk of a long path: the unit in which parts of it beside the
// view are skipped without reading their vertices.
inline constexpr std::size_t kSegmentsPerChunk = 256;
// The extents of each chunk: chunk k holds the segments that start at
// vertices [k * kSegmentsPerChunk, (k + 1) * kSegmentsPerChunk), arcs whole.
std::vector<WorldRect> ChunkBounds(const PolylineView& path);

// Any polyline: arcs tessellated to kArcChordErrorPixels, closed ones closed,
// repeated pixels and straight runs dropped; with the path's ChunkBounds,
// chunks beside the view are skipped.
void ProjectPath(const PolylineView& path, const CViewTransform& view, std::vector<PixelPoint>& out,
                 std::span<const WorldRect> chunkBounds = {});
// The vertices [first, last] of a polyline (arcs included), for highlighting part of it.
void ProjectVertexRange(const PolylineView& path, std::size_t first, std::size_t last,
                        const CViewTransform& view, std::vector<PixelPoint>& out);
// Drops vertices that add nothing at one pixel: middle vertices of runs that
// stay within tolerancePixels of one line (within twice that of the kept
// segment) and move along it.
void SimplifyPixelPath(std::vector<PixelPoint>& path, double tolerancePixels);

} // namespace cad
