#pragma once

#include "cnc/ArcBulge.h"
#include "cnc/PathParser.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Drawn paths in flat arrays: polylines as runs of vertices, full circles
// beside them. One vertex costs 28 bytes, so a million-line program stays
// near 30 MB, and a renderer walks the arrays without chasing pointers.
struct PathGeometry
{
    // A polyline holds at most this many vertices; a longer path goes on in
    // a new polyline that repeats the boundary vertex.
    static constexpr std::size_t kMaxPolylineVertices = 15000;

    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> bulge; // for the edge to the next vertex of the same polyline
    std::vector<std::uint32_t> line;

    // Polyline p holds vertices [polylineStart[p], polylineStart[p + 1]) (the
    // last up to the vertex count).
    std::vector<std::uint32_t> polylineStart;
    std::vector<std::uint32_t> polylineColour; // red + green * 256 + blue * 65536
    std::vector<std::uint8_t> polylineTravel;  // 1: a travel (rapid) path, 0: machining

    std::vector<double> circleX;
    std::vector<double> circleY;
    std::vector<double> circleRadius;
    std::vector<std::uint32_t> circleColour;
    std::vector<std::uint32_t> circleLine;
    std::vector<std::uint8_t> circleTravel;

    std::size_t VertexCount() const { return x.size(); }
    std::size_t PolylineCount() const { return polylineStart.size(); }
    std::size_t CircleCount() const { return circleX.size(); }
    std::size_t PolylineBegin(std::size_t p) const { return polylineStart[p]; }
    std::size_t PolylineEnd(std::size_t p) const
    {
        return p + 1 < polylineStart.size() ? polylineStart[p + 1] : x.size();
    }
    PlanePoint Vertex(std::size_t v) const { return {x[v], y[v]}; }

    void Clear();
    void Reserve(std::size_t vertices);
    // Bytes held by the arrays.
    std::size_t Bytes() const;

    // Polyline building.
    void BeginPolyline(std::uint32_t colour, bool travel);
    void AddVertex(double vx, double vy, double vertexBulge, std::uint32_t sourceLine);
    // Ends the open polyline: one without vertices is dropped.
    void EndPolyline();
    void AddCircle(double cx, double cy, double radius, std::uint32_t colour, bool travel,
                   std::uint32_t sourceLine);

private:
    bool m_open = false;
};

// Colour as the drawing takes it.
constexpr std::uint32_t PackColour(int red, int green, int blue)
{
    return static_cast<std::uint32_t>(red + green * 256 + blue * 65536);
}

// Adds the geometry of each segment's vertices: path vertices into
// polylines of at most kMaxPolylineVertices (the boundary vertex ending one
// and starting the next), full circles on their own. Path vertices after a
// full circle go on in a new polyline that starts at the circle's start
// point, so the path stays unbroken.
void AddSegmentGeometry(PathGeometry& geometry, const std::vector<PathVertex>& vertices, std::uint32_t colour,
                        bool travel);

// What the drawn paths cover.
struct PathMeasures
{
    Extents extents;
    double machiningLength = 0;
    double travelLength = 0;
    std::size_t straightEdges = 0;
    std::size_t arcEdges = 0;
};
PathMeasures MeasurePaths(const PathGeometry& geometry);
