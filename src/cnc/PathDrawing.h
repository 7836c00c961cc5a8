#pragma once

#include "cad/Drawing.h"
#include "cnc/PathGeometry.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The drawn paths in the 2D view's drawing, and the way back from what the
// view shows to the text lines: each polyline of the geometry becomes one
// polyline of the drawing, in the same order, so a picked segment finds its
// vertex and the vertex its line.
class CPathDrawing
{
public:
    // Empties the drawing and adds the geometry in its colours. The
    // geometry's coordinates are dropped afterwards (the drawing holds them);
    // its line numbers stay for the way back.
    void Build(PathGeometry geometry, cad::CDrawing& drawing);

    // The text line a segment of a polyline was drawn for (the line that moves
    // to its end).
    std::optional<std::uint32_t> LineOfSegment(cad::PolylineHandle polyline, std::size_t firstVertex) const;

    // The segments a text line drew, as a vertex range of one polyline.
    struct Range
    {
        cad::PolylineHandle polyline;
        std::size_t first = 0;
        std::size_t last = 0;
    };
    std::optional<Range> SegmentsOfLine(std::uint32_t line) const;

    std::size_t Bytes() const;

private:
    std::optional<std::size_t> PolylineOfVertex(std::size_t vertex) const;

    std::vector<std::uint32_t> m_line;          // per vertex
    std::vector<std::uint32_t> m_polylineStart; // per polyline
    std::vector<cad::PolylineHandle> m_handles; // per polyline
    std::vector<std::uint32_t> m_polylineOfRecord;
};
