/*
 * Converts arcs between the centre-offset form and the polyline bulge, and grows bounding
 * rectangles around points, edges and circles. ArcBulge takes the included angle from the cosine
 * between the two radii and lets IsLongArc choose it or its complement to a full turn. ArcOfBulge
 * turns a bulge back into centre, radius, start angle and sweep, and EdgeLength and
 * Extents::AddEdge build on that.
 */
#include "cnc/ArcBulge.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kFullTurn = 6.283185307179586;

PlanePoint Rotated45(PlanePoint p)
{
    static const double a = 45 * 3.141592653589793 / 180;
    static const double cosA = std::cos(a);
    static const double sinA = std::sin(a);
    return {p.x * cosA - p.y * sinA, p.x * sinA + p.y * cosA};
}

bool LongInFrame(PlanePoint s, PlanePoint e, PlanePoint c, bool clockwise)
{
    // For example, clockwise with both ends above the centre and S to the right of E, the arc
    // turns down from S around the bottom to E, so it is long.
    if (clockwise) {
        return (std::min(s.y, e.y) > c.y && s.x > e.x) || (std::min(s.x, e.x) > c.x && e.y > s.y) ||
               (std::max(s.x, e.x) < c.x && s.y > e.y) || (std::max(s.y, e.y) < c.y && e.x > s.x);
    }
    return (std::min(s.y, e.y) > c.y && e.x > s.x) || (std::min(s.x, e.x) > c.x && s.y > e.y) ||
           (std::max(s.x, e.x) < c.x && e.y > s.y) || (std::max(s.y, e.y) < c.y && s.x > e.x);
}

// Whether the angle lies on the sweep that starts at `start`.
bool OnSweep(double angle, double start, double sweep)
{
    // The offset is measured in the sweep's direction and wrapped into one turn. For example, with
    // start -π/4 and sweep π/2, angle 0 gives π/4 and lies on the sweep, while 3π/2 gives 7π/4 and
    // does not.
    double offset = sweep >= 0 ? angle - start : start - angle;
    offset = std::fmod(offset, kFullTurn);
    if (offset < 0) {
        offset += kFullTurn;
    }
    return offset <= std::abs(sweep);
}

} // namespace

bool IsLongArc(PlanePoint start, PlanePoint end, PlanePoint centre, bool clockwise)
{
    // Ends that straddle the plain axes can lie on one side of a rotated axis, where the same test
    // applies.
    return LongInFrame(start, end, centre, clockwise) ||
           LongInFrame(Rotated45(start), Rotated45(end), Rotated45(centre), clockwise);
}

double ArcBulge(PlanePoint start, PlanePoint end, double i, double j, bool clockwise)
{
    const PlanePoint centre{start.x + i, start.y + j};
    const double sx = start.x - centre.x;
    const double sy = start.y - centre.y;
    const double ex = end.x - centre.x;
    const double ey = end.y - centre.y;
    const double lengths = std::hypot(sx, sy) * std::hypot(ex, ey);
    // A centre on an end point has no angle; C's division gives NaN there,
    // which would poison the drawing: take it as a straight edge instead.
    if (!(lengths > 0) || !std::isfinite(lengths)) {
        return 0;
    }
    // The clamp stops rounding from pushing the cosine past ±1, where acos has no value.
    const double c = std::clamp((sx * ex + sy * ey) / lengths, -1.0, 1.0);
    double theta = std::acos(c);
    if (IsLongArc(start, end, centre, clockwise)) {
        theta = kFullTurn - theta;
    }
    // For example, a half circle from (1,0) to (-1,0) around the origin is not long, so theta = π
    // and the bulge is tan(π/4) = 1.
    const double bulge = std::tan(theta / 4);
    return clockwise ? -bulge : bulge;
}

bool ArcOfBulge(PlanePoint a, PlanePoint b, double bulge, BulgeArc& arc)
{
    const double chord = std::hypot(b.x - a.x, b.y - a.y);
    if (bulge == 0 || !(chord > 0) || !std::isfinite(bulge)) {
        return false;
    }
    const double sweep = 4 * std::atan(bulge);
    const double radius = chord / (2 * std::sin(std::abs(sweep) / 2));
    // The centre lies on the chord's perpendicular bisector, at the distance
    // that gives the sweep, on the left for counter-clockwise arcs.
    const double mx = (a.x + b.x) / 2;
    const double my = (a.y + b.y) / 2;
    // The centre lies chord·(1−b²)/(4b) from the midpoint, and (nx, ny) is as long as the chord.
    // The sign of along picks the side. Bulge 1 gives 0, which puts the centre on the midpoint.
    const double along = (1 - bulge * bulge) / (4 * bulge); // distance over chord length
    const double nx = -(b.y - a.y);
    const double ny = b.x - a.x;
    arc.centre = {mx + nx * along, my + ny * along};
    arc.radius = radius;
    arc.startAngle = std::atan2(a.y - arc.centre.y, a.x - arc.centre.x);
    arc.sweep = sweep;
    return std::isfinite(radius);
}

double EdgeLength(PlanePoint a, PlanePoint b, double bulge)
{
    BulgeArc arc;
    if (ArcOfBulge(a, b, bulge, arc)) {
        // For example, bulge 1 on a chord of 2 gives radius 1 and sweep π, so the length is π.
        return arc.radius * std::abs(arc.sweep);
    }
    return std::hypot(b.x - a.x, b.y - a.y);
}

void Extents::Add(PlanePoint point)
{
    // Non-finite points are dropped. The first finite point sets all four bounds.
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
        return;
    }
    if (empty) {
        minX = maxX = point.x;
        minY = maxY = point.y;
        empty = false;
        return;
    }
    minX = std::min(minX, point.x);
    maxX = std::max(maxX, point.x);
    minY = std::min(minY, point.y);
    maxY = std::max(maxY, point.y);
}

void Extents::Merge(const Extents& other)
{
    if (!other.empty) {
        // Adding the two corners grows this box to cover the other one.
        Add({other.minX, other.minY});
        Add({other.maxX, other.maxY});
    }
}

void Extents::AddEdge(PlanePoint a, PlanePoint b, double bulge)
{
    Add(a);
    Add(b);
    BulgeArc arc;
    if (!ArcOfBulge(a, b, bulge, arc)) {
        return;
    }
    // An arc's extreme points lie at 0, π/2, π and 3π/2 around its centre, and each of these the
    // sweep passes is added.
    for (int quarter = 0; quarter < 4; ++quarter) {
        const double angle = quarter * std::numbers::pi / 2;
        if (OnSweep(angle, arc.startAngle, arc.sweep)) {
            Add({arc.centre.x + arc.radius * std::cos(angle), arc.centre.y + arc.radius * std::sin(angle)});
        }
    }
}

void Extents::AddCircle(PlanePoint centre, double radius)
{
    Add({centre.x - radius, centre.y - radius});
    Add({centre.x + radius, centre.y + radius});
}
