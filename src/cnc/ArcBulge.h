#pragma once

// The arcs of the path drawing as polyline bulges.

struct PlanePoint
{
    double x = 0;
    double y = 0;
};

// The bulge of the arc from S to E whose centre is S + (I, J): the tangent of
// a quarter of its included angle, negative when clockwise.
double ArcBulge(PlanePoint start, PlanePoint end, double i, double j, bool clockwise);

// Whether the arc from S to E around C runs the long way (over 180 degrees),
// judged by where S and E lie against C, in the plain and in a 45-degree
// rotated frame.
bool IsLongArc(PlanePoint start, PlanePoint end, PlanePoint centre, bool clockwise);

// Geometry of a bulge arc from A to B.
struct BulgeArc
{
    PlanePoint centre;
    double radius = 0;
    double startAngle = 0; // radians
    double sweep = 0;      // radians, negative clockwise
};
// The arc a bulge describes; a straight edge when the bulge is 0 or A = B.
bool ArcOfBulge(PlanePoint a, PlanePoint b, double bulge, BulgeArc& arc);
// Length of the edge from A to B with this bulge.
double EdgeLength(PlanePoint a, PlanePoint b, double bulge);

// A rectangle grown to hold points and arcs; empty until the first point.
struct Extents
{
    double minX = 0;
    double minY = 0;
    double maxX = 0;
    double maxY = 0;
    bool empty = true;

    void Add(PlanePoint point);
    void Merge(const Extents& other);
    // The edge's end points and the points where its arc crosses the
    // axes through its centre.
    void AddEdge(PlanePoint a, PlanePoint b, double bulge);
    void AddCircle(PlanePoint centre, double radius);
    double Width() const { return empty ? 0 : maxX - minX; }
    double Height() const { return empty ? 0 : maxY - minY; }
};
