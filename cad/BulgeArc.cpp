#include "cad/BulgeArc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cad {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// A bound on chords per arc: an arc zoomed in so far that it needs more is
// thousands of screens across, and its chords still fall within a pixel.
constexpr int kMaxChords = 1 << 16;

// Whether the direction angle lies on the arc's sweep.
bool AngleOnSweep(const BulgeArc& arc, double angle)
{
    double delta = arc.sweep >= 0 ? angle - arc.startAngle : arc.startAngle - angle;
    delta = std::fmod(delta, kTwoPi);
    if (delta < 0)
        delta += kTwoPi;
    return delta <= std::abs(arc.sweep);
}

// Appends chords of an arc: points after the start, the end excluded.
void AppendInnerArcPoints(const BulgeArc& arc, int chords, const CViewTransform& view,
                          std::vector<ScreenPoint>& out)
{
    const double step = arc.sweep / chords;
    const double stepCos = std::cos(step);
    const double stepSin = std::sin(step);
    double c = std::cos(arc.startAngle);
    double s = std::sin(arc.startAngle);
    for (int i = 1; i < chords; ++i) {
        // A rotation per chord; its rounding drift stays far below a pixel for kMaxChords steps.
        const double nc = c * stepCos - s * stepSin;
        s = s * stepCos + c * stepSin;
        c = nc;
        out.push_back(view.ToScreen({arc.centre.x + arc.radius * c, arc.centre.y + arc.radius * s}));
    }
}

double RadiusOnScreen(double radius, const CViewTransform& view)
{
    return radius * std::max(view.PixelsPerUnitX(), view.PixelsPerUnitY());
}

} // namespace

BulgeArc ArcFromBulge(WorldPoint from, WorldPoint to, double bulge)
{
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double chord = std::hypot(dx, dy);
    if (bulge == 0.0 || chord == 0.0 || !std::isfinite(bulge))
        return {};
    BulgeArc arc;
    arc.sweep = 4 * std::atan(bulge);
    arc.radius = chord * (1 + bulge * bulge) / (4 * std::abs(bulge));
    // The centre lies on the chord's left for a counter-clockwise arc shorter than a half circle.
    const double offset = (1 - bulge * bulge) / (4 * bulge);
    arc.centre = {(from.x + to.x) / 2 - dy * offset, (from.y + to.y) / 2 + dx * offset};
    arc.startAngle = std::atan2(from.y - arc.centre.y, from.x - arc.centre.x);
    return arc;
}

WorldPoint PointOnArc(const BulgeArc& arc, double fraction)
{
    const double angle = arc.startAngle + fraction * arc.sweep;
    return {arc.centre.x + arc.radius * std::cos(angle), arc.centre.y + arc.radius * std::sin(angle)};
}

WorldRect ArcExtents(WorldPoint from, WorldPoint to, double bulge)
{
    WorldRect extents = WorldRect::FromCorners(from, to);
    const BulgeArc arc = ArcFromBulge(from, to, bulge);
    if (arc.radius == 0.0)
        return extents;
    // The quadrant points written out, not from cos and sin, which miss zero by a rounding.
    const WorldPoint quadrantPoints[4] = {{arc.centre.x + arc.radius, arc.centre.y},
                                          {arc.centre.x, arc.centre.y + arc.radius},
                                          {arc.centre.x - arc.radius, arc.centre.y},
                                          {arc.centre.x, arc.centre.y - arc.radius}};
    for (int quarter = 0; quarter < 4; ++quarter) {
        if (AngleOnSweep(arc, quarter * std::numbers::pi / 2))
            extents.Include(quadrantPoints[quarter]);
    }
    return extents;
}

int ChordCountFor(double radiusPixels, double sweep, double maxErrorPixels)
{
    if (!(radiusPixels > maxErrorPixels) || !std::isfinite(radiusPixels) || maxErrorPixels <= 0)
        return 1;
    // A chord spanning angle a strays r (1 - cos(a / 2)) from its arc.
    const double maxStep = 2 * std::acos(1 - maxErrorPixels / radiusPixels);
    const double chords = std::ceil(std::abs(sweep) / maxStep);
    return static_cast<int>(std::clamp(chords, 1.0, static_cast<double>(kMaxChords)));
}

void AppendArcScreenPoints(WorldPoint from, WorldPoint to, double bulge, const CViewTransform& view,
                           double maxErrorPixels, std::vector<ScreenPoint>& out)
{
    const BulgeArc arc = ArcFromBulge(from, to, bulge);
    if (arc.radius > 0.0)
        AppendInnerArcPoints(arc, ChordCountFor(RadiusOnScreen(arc.radius, view), arc.sweep, maxErrorPixels),
                             view, out);
    out.push_back(view.ToScreen(to));
}

void AppendCircleScreenPoints(WorldPoint centre, double radius, const CViewTransform& view,
                              double maxErrorPixels, std::vector<ScreenPoint>& out)
{
    const BulgeArc circle{centre, std::abs(radius), 0.0, kTwoPi};
    const WorldPoint start{centre.x + circle.radius, centre.y};
    out.push_back(view.ToScreen(start));
    AppendInnerArcPoints(
        circle, std::max(4, ChordCountFor(RadiusOnScreen(circle.radius, view), kTwoPi, maxErrorPixels)), view,
        out);
    out.push_back(view.ToScreen(start));
}

} // namespace cad
