#pragma once

#include <cstddef>
#include <vector>

// A curve goes to the view as polylines of at most kMaxPolylineVertices
// vertices; each next one starts again at the last vertex of the one before,
// so the curve stays continuous.
inline constexpr std::size_t kMaxPolylineVertices = 15000;

struct VertexRange
{
    std::size_t first = 0;
    std::size_t count = 0;

    bool operator==(const VertexRange&) const = default;
};

// 40000 vertices give (0, 15000), (14999, 15000), (29998, 10002). A single
// vertex is one range of one; none gives no range.
std::vector<VertexRange> SplitPolyline(std::size_t vertexCount,
                                       std::size_t maxVertices = kMaxPolylineVertices);
