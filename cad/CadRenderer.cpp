#include "cad/CadRenderer.h"

#include "cad/BulgeArc.h"
#include "cad/LevelOfDetail.h"
#include "cad/UpperVectorState.h"

#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>

namespace {

// Arrows go on segments at least this long on the screen, at most this many a frame.
constexpr double kArrowSegmentPixels = 36.0;
constexpr int kMaxArrowsPerFrame = 4000;
constexpr double kArrowLengthPixels = 9.0;
constexpr double kArrowHalfWidthPixels = 4.0;
// How far a coarser level of a long path may stray on the screen: half a
// pixel, below what aliased one-pixel lines show.
constexpr double kPathLevelErrorPixels = 0.5;

QColor ToQColor(cad::CadColour colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

Qt::PenStyle PenStyleOf(cad::LineStyle style)
{
    switch (style) {
    case cad::LineStyle::Dashed:
        return Qt::DashLine;
    case cad::LineStyle::Dotted:
        return Qt::DotLine;
    case cad::LineStyle::Solid:
        break;
    }
    return Qt::SolidLine;
}

// A one-pixel pen; the square cap paints the end pixel of every segment, so a
// sub-path's pixels do not depend on where it was cut.
QPen LinePen(const QColor& colour, cad::LineStyle style)
{
    QPen pen(colour, 0, PenStyleOf(style), style == cad::LineStyle::Solid ? Qt::SquareCap : Qt::FlatCap);
    pen.setCosmetic(true);
    return pen;
}

// A sub-path that only steps from a pixel to a neighbouring one is painted as
// its pixels: the line rasteriser would leave out some of them depending on
// the direction of the steps, and dense paths are mostly such steps, far
// cheaper as points.
bool StepsBetweenNeighbours(std::span<const cad::PixelPoint> path)
{
    for (std::size_t i = 1; i < path.size(); ++i) {
        if (std::abs(path[i].x - path[i - 1].x) > 1 || std::abs(path[i].y - path[i - 1].y) > 1)
            return false;
    }
    return true;
}

} // namespace

void CCadRenderer::Render(QPainter& painter, const cad::CDrawing& drawing, const cad::CViewTransform& view,
                          const CadRenderOptions& options)
{
    cad::ClearUpperVectorState();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(0, 0, view.Width(), view.Height()), options.background);
    m_paintedVertices = 0;
    m_arrowsThisFrame = 0;
    const cad::WorldRect visible = view.VisibleRect();
    for (LineBatch& batch : m_batches) {
        batch.vertices.clear();
        batch.subPathEnds.clear();
        batch.points.clear();
    }
    m_pointTaken.assign(static_cast<std::size_t>(std::max(0, view.Width())) *
                            static_cast<std::size_t>(std::max(0, view.Height())),
                        0);
    for (const cad::PolylineHandle handle : drawing.Polylines()) {
        const cad::PolylineView polyline = drawing.Polyline(handle);
        if (!drawing.IsLayerVisible(polyline.layer) || !polyline.bounds.Intersects(visible))
            continue;
        DrawPolyline(painter, drawing, polyline, view, options, ToQColor(drawing.DrawnColour(handle)));
    }
    PaintBatches(painter);
    for (const cad::CircleHandle handle : drawing.Circles()) {
        const cad::CircleView circle = drawing.Circle(handle);
        const cad::WorldRect bounds{circle.centre.x - circle.radius, circle.centre.y - circle.radius,
                                    circle.centre.x + circle.radius, circle.centre.y + circle.radius};
        if (!drawing.IsLayerVisible(circle.layer) || !bounds.Intersects(visible))
            continue;
        DrawCircle(painter, circle, view, ToQColor(drawing.DrawnColour(handle)));
    }
    DrawHighlight(painter, drawing, view, options);
    painter.restore();
}

// The polyline's pixels for this view into m_pixels: curves per pixel column
// (or every vertex, as the reference), long paths from the level for this zoom.
void CCadRenderer::ProjectPolyline(const cad::CDrawing& drawing, const cad::PolylineView& polyline,
                                   const cad::CViewTransform& view, bool levelOfDetail)
{
    if (polyline.advancesInX && levelOfDetail) {
        cad::ReduceByPixelColumn(polyline, view, m_pixels, BlocksOf(drawing, polyline));
    } else if (polyline.advancesInX) {
        cad::ProjectEveryVertex(polyline, view, m_pixels);
    } else if (cad::CPathLevels* levels = LevelsOf(drawing, polyline)) {
        const double scale = std::max(view.PixelsPerUnitX(), view.PixelsPerUnitY());
        const cad::CPathLevels::Level level = levels->ForScale(scale, kPathLevelErrorPixels);
        cad::ProjectPath(level.path, view, m_pixels, level.chunkBounds);
    } else {
        cad::ProjectPath(polyline, view, m_pixels);
    }
}

void CCadRenderer::DrawPolyline(QPainter& painter, const cad::CDrawing& drawing,
                                const cad::PolylineView& polyline, const cad::CViewTransform& view,
                                const CadRenderOptions& options, const QColor& colour)
{
    if (!options.levelOfDetail || !ProjectTinyPolyline(polyline, view))
        ProjectPolyline(drawing, polyline, view, options.levelOfDetail);
    if (options.batchLines && !options.directionArrows && polyline.style == cad::LineStyle::Solid &&
        BatchPixels(colour, view))
        return;
    painter.setPen(LinePen(colour, polyline.style));
    PaintPixels(painter, polyline.style == cad::LineStyle::Solid);
    if (options.directionArrows)
        DrawDirectionArrows(painter, view, colour);
}

// A polyline whose extents (arcs whole) fall in one pixel paints that pixel
// alone, whatever its vertices: it is not worth reading them.
bool CCadRenderer::ProjectTinyPolyline(const cad::PolylineView& polyline, const cad::CViewTransform& view)
{
    if (polyline.VertexCount() < 2)
        return false;
    const cad::PixelPoint corner =
        cad::SnapToPixel(view.ToScreen({polyline.bounds.left, polyline.bounds.bottom}));
    const cad::PixelPoint opposite =
        cad::SnapToPixel(view.ToScreen({polyline.bounds.right, polyline.bounds.top}));
    if (corner != opposite)
        return false;
    m_pixels.assign(1, corner);
    return true;
}

// False when the colour would need a batch beyond what m_pointTaken can tell apart.
bool CCadRenderer::BatchPixels(const QColor& colour, const cad::CViewTransform& view)
{
    const QRgb rgb = colour.rgb();
    auto found = std::find_if(m_batches.begin(), m_batches.end(),
                              [rgb](const LineBatch& candidate) { return candidate.colour == rgb; });
    if (found == m_batches.end()) {
        if (m_batches.size() >= std::numeric_limits<std::uint16_t>::max())
            return false;
        m_batches.push_back(LineBatch{rgb, {}, {}, {}});
        found = std::prev(m_batches.end());
    }
    const auto batch = static_cast<std::size_t>(found - m_batches.begin());
    std::size_t start = 0;
    while (start < m_pixels.size()) {
        std::size_t end = start;
        while (end < m_pixels.size() && m_pixels[end] != cad::kPathBreak)
            ++end;
        if (StepsBetweenNeighbours(std::span(m_pixels).subspan(start, end - start))) {
            for (std::size_t i = start; i < end; ++i)
                BatchPoint(batch, m_pixels[i], view);
        } else {
            LineBatch& lines = m_batches[batch];
            for (std::size_t i = start; i < end; ++i)
                lines.vertices.emplace_back(m_pixels[i].x, m_pixels[i].y);
            lines.subPathEnds.push_back(static_cast<int>(lines.vertices.size()));
        }
        m_paintedVertices += end - start;
        start = end + 1;
    }
    return true;
}

void CCadRenderer::BatchPoint(std::size_t batch, cad::PixelPoint pixel, const cad::CViewTransform& view)
{
    if (pixel.x < 0 || pixel.y < 0 || pixel.x >= view.Width() || pixel.y >= view.Height())
        return;
    std::uint16_t& taken =
        m_pointTaken[static_cast<std::size_t>(pixel.y) * static_cast<std::size_t>(view.Width()) +
                     static_cast<std::size_t>(pixel.x)];
    const auto mark = static_cast<std::uint16_t>(batch + 1);
    if (taken == mark)
        return;
    taken = mark;
    m_batches[batch].points.emplace_back(pixel.x, pixel.y);
}

void CCadRenderer::PaintBatches(QPainter& painter)
{
    for (const LineBatch& batch : m_batches) {
        if (batch.subPathEnds.empty() && batch.points.empty())
            continue;
        painter.setPen(LinePen(QColor::fromRgb(batch.colour), cad::LineStyle::Solid));
        int begin = 0;
        for (const int end : batch.subPathEnds) {
            painter.drawPolyline(batch.vertices.data() + begin, end - begin);
            begin = end;
        }
        if (!batch.points.empty())
            painter.drawPoints(batch.points.data(), static_cast<int>(batch.points.size()));
    }
    // Colours of an earlier drawing that no longer appear are dropped, so
    // the batches stay as few as the colours in use.
    std::erase_if(m_batches,
                  [](const LineBatch& batch) { return batch.subPathEnds.empty() && batch.points.empty(); });
}

void CCadRenderer::ForgetOlderRevision(const cad::CDrawing& drawing)
{
    if (m_cachedRevision == drawing.Revision())
        return;
    m_pathLevels.clear();
    m_blocks.clear();
    m_cachedRevision = drawing.Revision();
}

cad::CPathLevels* CCadRenderer::LevelsOf(const cad::CDrawing& drawing, const cad::PolylineView& path)
{
    // Short paths are read whole faster than their levels and chunks are looked up.
    if (path.VertexCount() < 4 * cad::kSegmentsPerChunk)
        return nullptr;
    ForgetOlderRevision(drawing);
    std::unique_ptr<cad::CPathLevels>& levels = m_pathLevels[path.handle.index];
    if (!levels)
        levels = std::make_unique<cad::CPathLevels>(path);
    return levels.get();
}

std::span<const cad::BlockExtremes> CCadRenderer::BlocksOf(const cad::CDrawing& drawing,
                                                           const cad::PolylineView& curve)
{
    if (curve.VertexCount() < 4 * cad::kVerticesPerBlock)
        return {};
    ForgetOlderRevision(drawing);
    auto [entry, added] = m_blocks.try_emplace(curve.handle.index);
    if (added)
        entry->second = cad::SummariseBlocks(curve);
    return entry->second;
}

void CCadRenderer::DrawCircle(QPainter& painter, const cad::CircleView& circle,
                              const cad::CViewTransform& view, const QColor& colour)
{
    m_screen.clear();
    cad::AppendCircleScreenPoints(circle.centre, circle.radius, view, cad::kArcChordErrorPixels, m_screen);
    m_pixels.clear();
    cad::CPixelPathWriter writer(view, m_pixels);
    writer.MoveTo(m_screen.front());
    for (std::size_t i = 1; i < m_screen.size(); ++i)
        writer.LineTo(m_screen[i]);
    painter.setPen(LinePen(colour, cad::LineStyle::Solid));
    PaintPixels(painter);
}

void CCadRenderer::DrawHighlight(QPainter& painter, const cad::CDrawing& drawing,
                                 const cad::CViewTransform& view, const CadRenderOptions& options)
{
    if (!options.highlight || !drawing.IsValid(options.highlight->polyline))
        return;
    const cad::PolylineView polyline = drawing.Polyline(options.highlight->polyline);
    if (!drawing.IsLayerVisible(polyline.layer))
        return;
    if (options.highlight->firstVertex) {
        const std::size_t first = *options.highlight->firstVertex;
        const std::size_t last = options.highlight->lastVertex.value_or(first);
        cad::ProjectVertexRange(polyline, std::min(first, last), std::max(first, last), view, m_pixels);
    } else {
        ProjectPolyline(drawing, polyline, view, true);
    }
    QPen pen(options.highlightColour, std::max(1, options.highlightWidth), Qt::SolidLine, Qt::RoundCap,
             Qt::RoundJoin);
    painter.setPen(pen);
    PaintPixels(painter);
}

void CCadRenderer::PaintPixels(QPainter& painter, bool stepsAsPixels)
{
    std::size_t start = 0;
    while (start < m_pixels.size()) {
        std::size_t end = start;
        m_points.clear();
        while (end < m_pixels.size() && m_pixels[end] != cad::kPathBreak) {
            m_points.emplace_back(m_pixels[end].x, m_pixels[end].y);
            ++end;
        }
        if (m_points.size() == 1 ||
            (stepsAsPixels && StepsBetweenNeighbours(std::span(m_pixels).subspan(start, end - start))))
            painter.drawPoints(m_points.data(), static_cast<int>(m_points.size()));
        else if (m_points.size() > 1)
            painter.drawPolyline(m_points.data(), static_cast<int>(m_points.size()));
        m_paintedVertices += m_points.size();
        start = end + 1;
    }
}

void CCadRenderer::DrawDirectionArrows(QPainter& painter, const cad::CViewTransform& view,
                                       const QColor& colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    const QRectF screen(0, 0, view.Width(), view.Height());
    for (std::size_t i = 1; i < m_pixels.size() && m_arrowsThisFrame < kMaxArrowsPerFrame; ++i) {
        const cad::PixelPoint a = m_pixels[i - 1];
        const cad::PixelPoint b = m_pixels[i];
        if (a == cad::kPathBreak || b == cad::kPathBreak)
            continue;
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double length = std::hypot(dx, dy);
        const QPointF middle((a.x + b.x) / 2.0 + 0.5, (a.y + b.y) / 2.0 + 0.5);
        if (length < kArrowSegmentPixels || !screen.contains(middle))
            continue;
        const QPointF along(dx / length, dy / length);
        const QPointF across(-along.y(), along.x());
        const QPointF tip = middle + along * (kArrowLengthPixels / 2);
        const QPointF back = middle - along * (kArrowLengthPixels / 2);
        const QPointF head[3] = {tip, back + across * kArrowHalfWidthPixels,
                                 back - across * kArrowHalfWidthPixels};
        painter.drawPolygon(head, 3);
        ++m_arrowsThisFrame;
    }
    painter.restore();
}
