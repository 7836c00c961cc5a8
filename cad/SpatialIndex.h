#pragma once

// Finds the vertex or segment nearest to a point among millions: each
// polyline is cut into runs of consecutive vertices, each run with its
// extents; a query visits runs in order of their distance and stops at the
// first run farther than the best hit so far.

#include "cad/CadTypes.h"
#include "cad/Drawing.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace cad {

struct VertexHit
{
    PolylineHandle polyline;
    std::size_t vertex = 0;
    WorldPoint point;
    double distance = 0.0;
};

struct SegmentHit
{
    PolylineHandle polyline;
    std::size_t firstVertex = 0; // the segment from this vertex to the next (or the closing one)
    WorldPoint nearestPoint;     // on the segment or its arc
    double distance = 0.0;
};

class CSpatialIndex
{
public:
    // Indexes every polyline of the drawing as it is now.
    void Build(const CDrawing& drawing);
    // The drawing's revision when it was built (rebuild when it differs).
    std::uint64_t BuiltRevision() const { return m_revision; }
    bool IsBuiltFor(const CDrawing& drawing) const;

    // The nearest vertex of a visible layer within maxDistance, if any.
    std::optional<VertexHit>
    NearestVertex(const CDrawing& drawing, WorldPoint point,
                  double maxDistance = std::numeric_limits<double>::infinity()) const;
    // The nearest straight or arc segment of a visible layer within maxDistance, if any.
    std::optional<SegmentHit>
    NearestSegment(const CDrawing& drawing, WorldPoint point,
                   double maxDistance = std::numeric_limits<double>::infinity()) const;

private:
    struct Run
    {
        PolylineHandle polyline;
        std::size_t first = 0; // first vertex of the run
        std::size_t count = 0; // vertices (segments start at each)
        WorldRect bounds;      // of its vertices and of the segments starting there
    };
    std::vector<std::size_t> RunsByDistance(WorldPoint point, double maxDistance) const;

    std::vector<Run> m_runs;
    std::uint64_t m_revision = std::numeric_limits<std::uint64_t>::max();
    const CDrawing* m_builtFrom = nullptr;
};

// The point of the segment (or its arc) nearest to point.
WorldPoint NearestPointOnSegment(WorldPoint from, WorldPoint to, double bulge, WorldPoint point);

} // namespace cad
