/*
 * Splits a vertex count into ranges of at most maxVertices, each starting on the last vertex of
 * the range before.
 */
#include "plot/base/PolylineSplit.h"

#include <algorithm>

std::vector<VertexRange> SplitPolyline(std::size_t vertexCount, std::size_t maxVertices)
{
    std::vector<VertexRange> ranges;
    if (vertexCount == 0)
        return ranges;
    // A limit below 2 is raised to 2: with 1, each step would advance by count - 1 = 0 and the
    // loop would never end.
    maxVertices = std::max<std::size_t>(maxVertices, 2);
    std::size_t first = 0;
    while (true) {
        const std::size_t count = std::min(maxVertices, vertexCount - first);
        ranges.push_back({first, count});
        if (first + count >= vertexCount)
            break;
        // Stepping back one vertex makes neighbouring ranges share an endpoint; 5 vertices at a
        // limit of 3 give (0, 3) and (2, 3).
        first += count - 1;
    }
    return ranges;
}
