/*
 * Answers nearest-vertex and nearest-segment queries over a drawing's polylines. Build cuts each
 * polyline into runs of up to kRunLength consecutive vertices and records, per run, a rectangle
 * covering its vertices and the segments that start at them, along with the drawing's address and
 * revision. A query first checks IsBuiltFor. RunsByDistance then lists the runs whose rectangle
 * lies within maxDistance, nearest first, and the query scans their vertices or segments until a
 * run's rectangle is farther than the best hit. Build must run again after the drawing's revision
 * changes, or queries return nothing.
 */
#include "cad/SpatialIndex.h"

#include "cad/BulgeArc.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace cad {
namespace {

// Vertices per run: small enough that a query reads few vertices, large
// enough that the runs of millions of vertices stay a short list.
constexpr std::size_t kRunLength = 64;

// Zero for a point inside or on the rectangle, otherwise the distance to its nearest edge or
// corner. For point (5, 5) and a rectangle spanning x 0..3 and y 0..10, dx is 2 and dy is 0,
// giving 2.
double DistanceToRect(WorldPoint p, const WorldRect& rect)
{
    const double dx = std::max({rect.left - p.x, 0.0, p.x - rect.right});
    const double dy = std::max({rect.bottom - p.y, 0.0, p.y - rect.top});
    return std::hypot(dx, dy);
}

double Distance(WorldPoint a, WorldPoint b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

// An open polyline's last vertex starts no segment. In a closed polyline of two or more vertices
// every vertex starts one, and the last one closes back to vertex 0.
bool HasSegmentAt(const PolylineView& polyline, std::size_t vertex)
{
    return vertex + 1 < polyline.VertexCount() || (polyline.closed && polyline.VertexCount() > 1);
}

} // namespace

WorldPoint NearestPointOnSegment(WorldPoint from, WorldPoint to, double bulge, WorldPoint point)
{
    const BulgeArc arc = ArcFromBulge(from, to, bulge);
    // Arc case: the polar angle of point is measured from the start angle in the sweep's direction
    // and wrapped into [0, 2π). If it lies within the sweep, the nearest point is the arc point at
    // that angle.
    if (arc.radius > 0.0) {
        const double dx = point.x - arc.centre.x;
        const double dy = point.y - arc.centre.y;
        if (dx != 0.0 || dy != 0.0) {
            const double angle = std::atan2(dy, dx);
            double delta = arc.sweep >= 0 ? angle - arc.startAngle : arc.startAngle - angle;
            delta = std::fmod(delta, 2 * std::numbers::pi);
            if (delta < 0)
                delta += 2 * std::numbers::pi;
            if (delta <= std::abs(arc.sweep))
                return {arc.centre.x + arc.radius * std::cos(angle),
                        arc.centre.y + arc.radius * std::sin(angle)};
        }
        // When the point sits at the centre or its angle falls outside the sweep, the nearer
        // endpoint wins, with from taking a tie.
        return Distance(point, from) <= Distance(point, to) ? from : to;
    }
    const double sx = to.x - from.x;
    const double sy = to.y - from.y;
    const double lengthSquared = sx * sx + sy * sy;
    if (lengthSquared == 0.0)
        return from;
    // This projects onto the chord and clamps to the segment. From (0, 0) to (10, 0) with point
    // (15, 3), t is 1.5, clamped to 1, which gives (10, 0).
    const double t =
        std::clamp(((point.x - from.x) * sx + (point.y - from.y) * sy) / lengthSquared, 0.0, 1.0);
    return {from.x + t * sx, from.y + t * sy};
}

void CSpatialIndex::Build(const CDrawing& drawing)
{
    m_runs.clear();
    for (const PolylineHandle handle : drawing.Polylines()) {
        const PolylineView polyline = drawing.Polyline(handle);
        const std::size_t n = polyline.VertexCount();
        // For n = 150, runs start at 0, 64 and 128, and the last holds 22 vertices.
        for (std::size_t first = 0; first < n; first += kRunLength) {
            Run run{handle, first, std::min(kRunLength, n - first), {}};
            for (std::size_t i = first; i < first + run.count; ++i) {
                run.bounds.Include(polyline.Vertex(i));
                // The segment leaving a run's last vertex ends in the next run, so its end point
                // (or the arc's extents) goes into this run's bounds as well, which lets runs
                // overlap.
                if (HasSegmentAt(polyline, i)) {
                    const WorldPoint next = polyline.Vertex((i + 1) % n);
                    if (polyline.Bulge(i) != 0.0)
                        run.bounds.Include(ArcExtents(polyline.Vertex(i), next, polyline.Bulge(i)));
                    else
                        run.bounds.Include(next);
                }
            }
            m_runs.push_back(run);
        }
    }
    m_revision = drawing.Revision();
    m_builtFrom = &drawing;
}

bool CSpatialIndex::IsBuiltFor(const CDrawing& drawing) const
{
    return m_builtFrom == &drawing && m_revision == drawing.Revision();
}

std::vector<std::size_t> CSpatialIndex::RunsByDistance(WorldPoint point, double maxDistance) const
{
    std::vector<std::pair<double, std::size_t>> near;
    for (std::size_t i = 0; i < m_runs.size(); ++i) {
        const double distance = DistanceToRect(point, m_runs[i].bounds);
        if (distance <= maxDistance)
            near.emplace_back(distance, i);
    }
    // Pairs sort by distance and then by run index, so runs at equal distance keep Build's order.
    std::sort(near.begin(), near.end());
    std::vector<std::size_t> order;
    order.reserve(near.size());
    for (const auto& [distance, index] : near)
        order.push_back(index);
    return order;
}

std::optional<VertexHit> CSpatialIndex::NearestVertex(const CDrawing& drawing, WorldPoint point,
                                                      double maxDistance) const
{
    if (!IsBuiltFor(drawing) || !std::isfinite(point.x) || !std::isfinite(point.y))
        return std::nullopt;
    std::optional<VertexHit> best;
    double bestDistance = maxDistance;
    for (const std::size_t index : RunsByDistance(point, maxDistance)) {
        const Run& run = m_runs[index];
        // Runs come nearest first and a rectangle's distance is a lower bound for everything
        // inside it, so no later run can beat bestDistance.
        if (DistanceToRect(point, run.bounds) > bestDistance)
            break;
        const PolylineView polyline = drawing.Polyline(run.polyline);
        if (!drawing.IsLayerVisible(polyline.layer))
            continue;
        for (std::size_t i = run.first; i < run.first + run.count; ++i) {
            const double distance = Distance(point, polyline.Vertex(i));
            // The <= admits a hit exactly at maxDistance before any best exists. After that, the
            // strict < keeps the first vertex found among equally near ones.
            if (distance <= bestDistance && (!best || distance < best->distance)) {
                best = VertexHit{run.polyline, i, polyline.Vertex(i), distance};
                bestDistance = distance;
            }
        }
    }
    return best;
}

std::optional<SegmentHit> CSpatialIndex::NearestSegment(const CDrawing& drawing, WorldPoint point,
                                                        double maxDistance) const
{
    if (!IsBuiltFor(drawing) || !std::isfinite(point.x) || !std::isfinite(point.y))
        return std::nullopt;
    std::optional<SegmentHit> best;
    double bestDistance = maxDistance;
    for (const std::size_t index : RunsByDistance(point, maxDistance)) {
        const Run& run = m_runs[index];
        if (DistanceToRect(point, run.bounds) > bestDistance)
            break;
        const PolylineView polyline = drawing.Polyline(run.polyline);
        if (!drawing.IsLayerVisible(polyline.layer))
            continue;
        const std::size_t n = polyline.VertexCount();
        for (std::size_t i = run.first; i < run.first + run.count; ++i) {
            // In a closed polyline the last vertex's segment runs to vertex 0 through the modulo
            // below.
            if (!HasSegmentAt(polyline, i))
                continue;
            const WorldPoint nearest = NearestPointOnSegment(polyline.Vertex(i), polyline.Vertex((i + 1) % n),
                                                             polyline.Bulge(i), point);
            const double distance = Distance(point, nearest);
            if (distance <= bestDistance && (!best || distance < best->distance)) {
                best = SegmentHit{run.polyline, i, nearest, distance};
                bestDistance = distance;
            }
        }
    }
    return best;
}

} // namespace cad
