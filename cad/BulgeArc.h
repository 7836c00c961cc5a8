#pragma once

// Arcs given as bulges between two vertices, and their tessellation to a
// chord error in pixels for the view at hand.

#include "cad/CadTypes.h"
#include "cad/ViewTransform.h"

#include <vector>

namespace cad {

// The circle arc from one vertex to the next: bulge = tan(sweep / 4), the
// sweep positive counter-clockwise; a bulge of 1 is a half circle.
struct BulgeArc
{
    WorldPoint centre;
    double radius = 0.0;
    double startAngle = 0.0; // radians, of the first vertex seen from the centre
    double sweep = 0.0;      // radians, signed
};

// The arc of a bulge; radius 0 for a straight segment (bulge 0 or equal ends).
BulgeArc ArcFromBulge(WorldPoint from, WorldPoint to, double bulge);
// The point of the arc at the given fraction (0: from, 1: to) of its sweep.
WorldPoint PointOnArc(const BulgeArc& arc, double fraction);
// The extents of the arc itself, not of its whole circle.
WorldRect ArcExtents(WorldPoint from, WorldPoint to, double bulge);
// How many chords keep the distance between arc and chords at most
// maxErrorPixels for an arc of radiusPixels on the screen (at least 1).
int ChordCountFor(double radiusPixels, double sweep, double maxErrorPixels);
// Appends the screen points after from along the arc, ending with to itself.
void AppendArcScreenPoints(WorldPoint from, WorldPoint to, double bulge, const CViewTransform& view,
                           double maxErrorPixels, std::vector<ScreenPoint>& out);
// Appends the screen points of a whole circle, the first repeated at the end.
void AppendCircleScreenPoints(WorldPoint centre, double radius, const CViewTransform& view,
                              double maxErrorPixels, std::vector<ScreenPoint>& out);

} // namespace cad
