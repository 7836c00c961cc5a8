/*
 * Puts a PathGeometry into the 2D view's drawing and keeps the tables that lead between drawn
 * segments and text lines. Build adds every polyline and then every circle, then keeps the
 * per-vertex line numbers and the polyline starts. m_handles and m_polylineOfRecord tie each
 * drawing handle to its geometry polyline. LineOfSegment goes from a picked segment to its line
 * and SegmentsOfLine goes the other way; circles are drawn but entered in none of these tables.
 */
#include "cnc/PathDrawing.h"

#include <algorithm>
#include <span>

namespace {

// The low byte becomes the first component, so 0x00332211 unpacks to 0x11, 0x22, 0x33.
cad::CadColour Unpacked(std::uint32_t colour)
{
    return {static_cast<std::uint8_t>(colour & 0xff), static_cast<std::uint8_t>((colour >> 8) & 0xff),
            static_cast<std::uint8_t>((colour >> 16) & 0xff)};
}

} // namespace

void CPathDrawing::Build(PathGeometry geometry, cad::CDrawing& drawing)
{
    // The drawing and all tables are emptied, so a rebuild keeps no mapping from an earlier
    // drawing.
    drawing.RemoveAllObjects();
    drawing.SetCurrentLayer(drawing.AddLayer("Layer1", "green"));
    m_handles.clear();
    m_polylineOfRecord.clear();
    for (std::size_t p = 0; p < geometry.PolylineCount(); ++p) {
        const std::size_t begin = geometry.PolylineBegin(p);
        const std::size_t count = geometry.PolylineEnd(p) - begin;
        const std::span<const double> xs(geometry.x.data() + begin, count);
        const std::span<const double> ys(geometry.y.data() + begin, count);
        const std::span<const double> bulges(geometry.bulge.data() + begin, count);
        const cad::PolylineHandle handle = drawing.AddPolyline(xs, ys, bulges);
        drawing.SetObjectColour(handle, Unpacked(geometry.polylineColour[p]));
        // A handle index can exceed the table's size; gaps are filled with UINT32_MAX, meaning no
        // polyline, so index 7 with a size of 3 resizes the table to 8.
        if (m_polylineOfRecord.size() <= handle.index) {
            m_polylineOfRecord.resize(handle.index + 1, UINT32_MAX);
        }
        m_polylineOfRecord[handle.index] = static_cast<std::uint32_t>(p);
        m_handles.push_back(handle);
    }
    for (std::size_t c = 0; c < geometry.CircleCount(); ++c) {
        const cad::CircleHandle circle =
            drawing.AddCircle({geometry.circleX[c], geometry.circleY[c]}, geometry.circleRadius[c]);
        drawing.SetObjectColour(circle, Unpacked(geometry.circleColour[c]));
    }
    // Only the line numbers and polyline starts are kept; the coordinates go with the geometry.
    m_line = std::move(geometry.line);
    m_polylineStart = std::move(geometry.polylineStart);
}

std::optional<std::size_t> CPathDrawing::PolylineOfVertex(std::size_t vertex) const
{
    if (vertex >= m_line.size() || m_polylineStart.empty()) {
        return std::nullopt;
    }
    // The first start greater than the vertex belongs to the next polyline: with starts {0, 5, 9},
    // vertex 6 finds 9 at index 2, so it lies in polyline 1.
    const auto after = std::upper_bound(m_polylineStart.begin(), m_polylineStart.end(), vertex);
    return static_cast<std::size_t>(after - m_polylineStart.begin()) - 1;
}

std::optional<std::uint32_t> CPathDrawing::LineOfSegment(cad::PolylineHandle polyline,
                                                         std::size_t firstVertex) const
{
    if (polyline.index >= m_polylineOfRecord.size() || m_polylineOfRecord[polyline.index] == UINT32_MAX) {
        return std::nullopt;
    }
    const std::size_t p = m_polylineOfRecord[polyline.index];
    // A handle whose index is found but which differs from the stored one belongs to another
    // drawing state and finds no line.
    if (!(m_handles[p] == polyline)) {
        return std::nullopt;
    }
    const std::size_t end = p + 1 < m_polylineStart.size() ? m_polylineStart[p + 1] : m_line.size();
    // The segment from firstVertex ends at the next vertex, whose line is returned; it is clamped
    // to the polyline's last vertex. With a start of 5 and an end of 9, firstVertex 2 gives vertex
    // 8, and so does firstVertex 10.
    const std::size_t vertex = std::min<std::size_t>(m_polylineStart[p] + firstVertex + 1, end - 1);
    return m_line[vertex];
}

std::optional<CPathDrawing::Range> CPathDrawing::SegmentsOfLine(std::uint32_t line) const
{
    // A linear search that finds the line's first vertex only.
    const auto found = std::find(m_line.begin(), m_line.end(), line);
    if (found == m_line.end()) {
        return std::nullopt;
    }
    std::size_t vertex = static_cast<std::size_t>(found - m_line.begin());
    const std::size_t p = *PolylineOfVertex(vertex);
    const std::size_t begin = m_polylineStart[p];
    const std::size_t end = p + 1 < m_polylineStart.size() ? m_polylineStart[p + 1] : m_line.size();
    // The first vertex of a polyline is where the path starts (or restarts):
    // the line's segment is the one after it when there is one.
    if (vertex == begin && end - begin > 1 && m_line[vertex + 1] == line) {
        ++vertex;
    }
    std::size_t last = vertex;
    while (last + 1 < end && m_line[last + 1] == line) {
        ++last;
    }
    const std::size_t first = vertex > begin ? vertex - 1 : vertex;
    return Range{m_handles[p], first - begin, last - begin};
}

// Counts capacity, not size, so reserved but unused room is included.
std::size_t CPathDrawing::Bytes() const
{
    return m_line.capacity() * sizeof(std::uint32_t) + m_polylineStart.capacity() * sizeof(std::uint32_t) +
           m_handles.capacity() * sizeof(cad::PolylineHandle) +
           m_polylineOfRecord.capacity() * sizeof(std::uint32_t);
}
