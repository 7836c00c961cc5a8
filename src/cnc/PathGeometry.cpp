/*
 * Fills PathGeometry's flat parallel arrays: per vertex the x, y, bulge and source line; per
 * polyline its start index, colour and travel flag; and per circle its centre, radius, colour,
 * travel flag and line. BeginPolyline closes the open polyline, and EndPolyline drops one that got
 * no vertices. AddSegmentGeometry turns a vertex list into polylines, breaking at full circles and
 * at kMaxPolylineVertices. MeasurePaths then walks the same arrays for extents, lengths and edge
 * counts.
 */
#include "cnc/PathGeometry.h"

// Assigning a new object also resets m_open.
void PathGeometry::Clear()
{
    *this = PathGeometry{};
}

// Only the per-vertex arrays are reserved.
void PathGeometry::Reserve(std::size_t vertices)
{
    x.reserve(vertices);
    y.reserve(vertices);
    bulge.reserve(vertices);
    line.reserve(vertices);
}

std::size_t PathGeometry::Bytes() const
{
    const auto bytes = [](const auto& array) { return array.capacity() * sizeof(array[0]); };
    return bytes(x) + bytes(y) + bytes(bulge) + bytes(line) + bytes(polylineStart) + bytes(polylineColour) +
           bytes(polylineTravel) + bytes(circleX) + bytes(circleY) + bytes(circleRadius) +
           bytes(circleColour) + bytes(circleLine) + bytes(circleTravel);
}

void PathGeometry::BeginPolyline(std::uint32_t colour, bool travel)
{
    EndPolyline();
    // A polyline starts at the current vertex count.
    polylineStart.push_back(static_cast<std::uint32_t>(x.size()));
    polylineColour.push_back(colour);
    polylineTravel.push_back(travel ? 1 : 0);
    m_open = true;
}

void PathGeometry::AddVertex(double vx, double vy, double vertexBulge, std::uint32_t sourceLine)
{
    x.push_back(vx);
    y.push_back(vy);
    bulge.push_back(vertexBulge);
    line.push_back(sourceLine);
}

void PathGeometry::EndPolyline()
{
    if (!m_open) {
        return;
    }
    m_open = false;
    // A start equal to the vertex count means no vertex was added, so Begin called twice in a row
    // drops the first entry; a polyline of one vertex is kept.
    if (polylineStart.back() == x.size()) {
        polylineStart.pop_back();
        polylineColour.pop_back();
        polylineTravel.pop_back();
    }
}

void PathGeometry::AddCircle(double cx, double cy, double radius, std::uint32_t colour, bool travel,
                             std::uint32_t sourceLine)
{
    circleX.push_back(cx);
    circleY.push_back(cy);
    circleRadius.push_back(radius);
    circleColour.push_back(colour);
    circleTravel.push_back(travel ? 1 : 0);
    circleLine.push_back(sourceLine);
}

void AddSegmentGeometry(PathGeometry& geometry, const std::vector<PathVertex>& vertices, std::uint32_t colour,
                        bool travel)
{
    geometry.BeginPolyline(colour, travel);
    std::size_t count = 0;
    bool havePoint = false;
    PathVertex lastPoint;
    bool afterCircle = false;
    double circleBulge = 0;
    for (const PathVertex& vertex : vertices) {
        // A non-zero radius is drawn as a full circle and ends the open polyline.
        if (vertex.radius != 0) {
            geometry.EndPolyline();
            count = 0;
            geometry.AddCircle(vertex.x, vertex.y, vertex.radius, colour, travel, vertex.line);
            afterCircle = true;
            // An arc right after the circle left its bulge on the circle's entry.
            circleBulge = vertex.bulge;
            continue;
        }
        // After a circle, a new polyline restarts at the last point before it, when there is one,
        // so the path resumes from where it left off.
        if (afterCircle) {
            afterCircle = false;
            geometry.BeginPolyline(colour, travel);
            if (havePoint) {
                geometry.AddVertex(lastPoint.x, lastPoint.y, circleBulge, lastPoint.line);
                count = 1;
            }
        }
        geometry.AddVertex(vertex.x, vertex.y, vertex.bulge, vertex.line);
        ++count;
        havePoint = true;
        lastPoint = vertex;
        // At the limit, a new polyline starts with the same vertex, so consecutive pieces share a
        // point and the drawn path has no gap.
        if (count == PathGeometry::kMaxPolylineVertices) {
            geometry.BeginPolyline(colour, travel);
            geometry.AddVertex(vertex.x, vertex.y, vertex.bulge, vertex.line);
            count = 1;
        }
    }
    geometry.EndPolyline();
}

PathMeasures MeasurePaths(const PathGeometry& geometry)
{
    PathMeasures measures;
    for (std::size_t p = 0; p < geometry.PolylineCount(); ++p) {
        const std::size_t begin = geometry.PolylineBegin(p);
        const std::size_t end = geometry.PolylineEnd(p);
        // Each polyline's length goes either to travel or to machining, as its flag says.
        double& length = geometry.polylineTravel[p] ? measures.travelLength : measures.machiningLength;
        measures.extents.Add(geometry.Vertex(begin));
        for (std::size_t v = begin + 1; v < end; ++v) {
            // The bulge stored on vertex v-1 describes the edge from v-1 to v.
            const double edgeBulge = geometry.bulge[v - 1];
            measures.extents.AddEdge(geometry.Vertex(v - 1), geometry.Vertex(v), edgeBulge);
            length += EdgeLength(geometry.Vertex(v - 1), geometry.Vertex(v), edgeBulge);
            ++(edgeBulge != 0 ? measures.arcEdges : measures.straightEdges);
        }
    }
    for (std::size_t c = 0; c < geometry.CircleCount(); ++c) {
        measures.extents.AddCircle({geometry.circleX[c], geometry.circleY[c]}, geometry.circleRadius[c]);
        double& length = geometry.circleTravel[c] ? measures.travelLength : measures.machiningLength;
        // Each circle adds its full circumference, 2πr.
        length += 2 * 3.141592653589793 * geometry.circleRadius[c];
    }
    return measures;
}
