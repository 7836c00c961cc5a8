#include "cad/CadRenderer.h"

#include "cad/BulgeArc.h"
#include "cad/LevelOfDetail.h"
#include "cad/UpperVectorState.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <system_error>
#include <thread>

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

// A one-pixel pen.
QPen LinePen(const QColor& colour, cad::LineStyle style)
{
    QPen pen(colour, 0, PenStyleOf(style), style == cad::LineStyle::Solid ? Qt::SquareCap : Qt::FlatCap);
    pen.setCosmetic(true);
    return pen;
}

// A solid path is painted as its vertices, each a pixel, and the segments
// that skip a pixel as lines without caps. Its pixels are then those of its
// segments taken one by one, however the path was cut, so that the paths of
// one colour can share a draw call; the steps between neighbouring pixels,
// most of a dense path, cost nothing beyond their vertices; and no vertex is
// left out, as the line rasteriser does with some steps inside a polyline.
QPen SegmentPen(const QColor& colour)
{
    QPen pen(colour, 0, Qt::SolidLine, Qt::FlatCap);
    pen.setCosmetic(true);
    return pen;
}

bool SkipsAPixel(cad::PixelPoint from, cad::PixelPoint to)
{
    return std::abs(to.x - from.x) > 1 || std::abs(to.y - from.y) > 1;
}

// Hands each vertex of a pixel path to point and each segment that skips a
// pixel to line; returns the number of vertices.
template <typename Point, typename Line>
std::size_t ForEachSolidPiece(std::span<const cad::PixelPoint> pixels, Point&& point, Line&& line)
{
    std::size_t vertices = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i] == cad::kPathBreak)
            continue;
        point(pixels[i]);
        ++vertices;
        if (i > 0 && pixels[i - 1] != cad::kPathBreak && SkipsAPixel(pixels[i - 1], pixels[i]))
            line(pixels[i - 1], pixels[i]);
    }
    return vertices;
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
        batch.lines.clear();
        batch.points.clear();
    }
    m_pointTaken.assign(static_cast<std::size_t>(std::max(0, view.Width())) *
                            static_cast<std::size_t>(std::max(0, view.Height())),
                        0);
    m_visible.clear();
    std::size_t visibleVertices = 0;
    for (const cad::PolylineHandle handle : drawing.Polylines()) {
        const cad::PolylineView polyline = drawing.Polyline(handle);
        if (!drawing.IsLayerVisible(polyline.layer) || !polyline.bounds.Intersects(visible))
            continue;
        m_visible.push_back(handle);
        visibleVertices += polyline.VertexCount();
    }
    if (m_visible.size() > 1 && visibleVertices >= options.parallelFromVertices)
        ProjectInParallel(drawing, view, options.levelOfDetail, visibleVertices);
    else
        m_projected.clear();
    for (std::size_t i = 0; i < m_visible.size(); ++i) {
        const cad::PolylineHandle handle = m_visible[i];
        const cad::PolylineView polyline = drawing.Polyline(handle);
        if (m_projected.empty())
            ProjectPolyline(drawing, polyline, view, options.levelOfDetail);
        else
            m_pixels.assign(m_projected[i].begin(), m_projected[i].end());
        DrawPolyline(painter, polyline, view, options, ToQColor(drawing.DrawnColour(handle)));
    }
    PaintBatches(painter, view);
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

// What projecting a polyline reads besides the view: its coarser level or
// block summaries, looked up (and made the first time) on the rendering thread.
CCadRenderer::ProjectionJob CCadRenderer::JobFor(const cad::CDrawing& drawing,
                                                 const cad::PolylineView& polyline,
                                                 const cad::CViewTransform& view, bool levelOfDetail)
{
    ProjectionJob job{polyline, polyline, {}, {}};
    if (polyline.advancesInX) {
        if (levelOfDetail)
            job.blocks = BlocksOf(drawing, polyline);
    } else if (cad::CPathLevels* levels = LevelsOf(drawing, polyline)) {
        const double scale = std::max(view.PixelsPerUnitX(), view.PixelsPerUnitY());
        const cad::CPathLevels::Level level = levels->ForScale(scale, kPathLevelErrorPixels);
        job.source = level.path;
        job.chunkBounds = level.chunkBounds;
    }
    return job;
}

// The polyline's pixels for this view into out: a polyline within one pixel
// as that pixel, curves per pixel column (or every vertex, as the
// reference), long paths from the level for this zoom. Reads only the job
// and the view, so workers may run it side by side.
void CCadRenderer::Project(const ProjectionJob& job, const cad::CViewTransform& view, bool levelOfDetail,
                           std::vector<cad::PixelPoint>& out)
{
    if (levelOfDetail && ProjectTinyPolyline(job.polyline, view, out))
        return;
    if (job.polyline.advancesInX && levelOfDetail)
        cad::ReduceByPixelColumn(job.polyline, view, out, job.blocks);
    else if (job.polyline.advancesInX)
        cad::ProjectEveryVertex(job.polyline, view, out);
    else
        cad::ProjectPath(job.source, view, out, job.chunkBounds);
}

void CCadRenderer::ProjectPolyline(const cad::CDrawing& drawing, const cad::PolylineView& polyline,
                                   const cad::CViewTransform& view, bool levelOfDetail)
{
    Project(JobFor(drawing, polyline, view, levelOfDetail), view, levelOfDetail, m_pixels);
}

// The visible polylines projected into m_projected, the later ones (half of
// the vertices) on a worker while this thread does the earlier ones; drawing
// them in order afterwards paints what projecting one by one paints.
void CCadRenderer::ProjectInParallel(const cad::CDrawing& drawing, const cad::CViewTransform& view,
                                     bool levelOfDetail, std::size_t visibleVertices)
{
    m_jobs.clear();
    std::size_t split = 0;
    std::size_t vertices = 0;
    for (const cad::PolylineHandle handle : m_visible) {
        const cad::PolylineView polyline = drawing.Polyline(handle);
        m_jobs.push_back(JobFor(drawing, polyline, view, levelOfDetail));
        vertices += polyline.VertexCount();
        if (vertices <= visibleVertices / 2)
            split = m_jobs.size();
    }
    split = std::clamp<std::size_t>(split, 1, m_jobs.size() - 1);
    m_projected.resize(m_jobs.size());
    const auto projectRange = [this, &view, levelOfDetail](std::size_t first, std::size_t end) {
        for (std::size_t i = first; i < end; ++i)
            Project(m_jobs[i], view, levelOfDetail, m_projected[i]);
    };
    std::jthread worker;
    try {
        worker = std::jthread(projectRange, split, m_jobs.size());
    } catch (const std::system_error&) {
        // No thread to be had: this one does it all, only slower.
        projectRange(split, m_jobs.size());
    }
    projectRange(0, split);
    // The worker is joined as it goes out of scope, before anything is drawn.
}

// Draws the polyline's pixels, already in m_pixels.
void CCadRenderer::DrawPolyline(QPainter& painter, const cad::PolylineView& polyline,
                                const cad::CViewTransform& view, const CadRenderOptions& options,
                                const QColor& colour)
{
    if (options.batchLines && !options.directionArrows && polyline.style == cad::LineStyle::Solid &&
        BatchPixels(colour, view))
        return;
    if (polyline.style == cad::LineStyle::Solid) {
        PaintSolid(painter, view, colour);
    } else {
        painter.setPen(LinePen(colour, polyline.style));
        PaintPixels(painter);
    }
    if (options.directionArrows)
        DrawDirectionArrows(painter, view, colour);
}

// A polyline whose extents (arcs whole) fall in one pixel paints that pixel
// alone, whatever its vertices: it is not worth reading them.
bool CCadRenderer::ProjectTinyPolyline(const cad::PolylineView& polyline, const cad::CViewTransform& view,
                                       std::vector<cad::PixelPoint>& out)
{
    if (polyline.VertexCount() < 2)
        return false;
    const cad::PixelPoint corner =
        cad::SnapToPixel(view.ToScreen({polyline.bounds.left, polyline.bounds.bottom}));
    const cad::PixelPoint opposite =
        cad::SnapToPixel(view.ToScreen({polyline.bounds.right, polyline.bounds.top}));
    if (corner != opposite)
        return false;
    out.assign(1, corner);
    return true;
}

inline void CCadRenderer::BatchPoint(std::size_t batch, cad::PixelPoint pixel,
                                     const cad::CViewTransform& view)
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

// False when the colour would need a batch beyond what m_pointTaken can tell apart.
bool CCadRenderer::BatchPixels(const QColor& colour, const cad::CViewTransform& view)
{
    const QRgb rgb = colour.rgb();
    auto found = std::find_if(m_batches.begin(), m_batches.end(),
                              [rgb](const LineBatch& candidate) { return candidate.colour == rgb; });
    if (found == m_batches.end()) {
        if (m_batches.size() >= std::numeric_limits<std::uint16_t>::max())
            return false;
        m_batches.push_back(LineBatch{rgb, {}, {}});
        found = std::prev(m_batches.end());
    }
    const auto batch = static_cast<std::size_t>(found - m_batches.begin());
    m_paintedVertices += ForEachSolidPiece(
        m_pixels, [&](cad::PixelPoint pixel) { BatchPoint(batch, pixel, view); },
        [&](cad::PixelPoint from, cad::PixelPoint to) {
            m_batches[batch].lines.emplace_back(from.x, from.y, to.x, to.y);
        });
    return true;
}

namespace {

// The painter's pixels when solid paths can be written into them straight:
// an opaque pixel written is what the raster engine paints for a point of a
// one-pixel pen, without its cost per point or per line pixel. Only an image
// of 32-bit pixels painted without transformation, clipping, blending or
// scaling, large enough for the view, qualifies.
struct DirectPixels
{
    QRgb* bits = nullptr;
    qsizetype stride = 0; // pixels per row
    int width = 0;
    int height = 0;
};

std::optional<DirectPixels> DirectTarget(QPainter& painter, const cad::CViewTransform& view)
{
    QPaintDevice* device = painter.device();
    if (device == nullptr || device->devType() != QInternal::Image)
        return std::nullopt;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    const bool pixels32 = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                          format == QImage::Format_ARGB32_Premultiplied;
    if (!pixels32 || image->devicePixelRatio() != 1.0 || !image->isDetached() ||
        !painter.deviceTransform().isIdentity() || painter.hasClipping() || painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver || image->width() < view.Width() ||
        image->height() < view.Height())
        return std::nullopt;
    return DirectPixels{reinterpret_cast<QRgb*>(image->bits()), image->bytesPerLine() / 4, image->width(),
                        image->height()};
}

std::int64_t FloorDiv(std::int64_t numerator, std::int64_t denominator)
{
    const std::int64_t quotient = numerator / denominator;
    return quotient * denominator > numerator ? quotient - 1 : quotient;
}

// The pixels of a segment that lie in the image: one per step along its
// major axis, the other coordinate the nearest to the true line (a half
// rounds up), ends included. Only the steps inside the image are walked, so
// a segment reaching far beside the view costs no more than one across it.
void WriteSegment(const DirectPixels& target, const QLine& line, QRgb pixel)
{
    const bool steep = std::abs(line.dy()) > std::abs(line.dx());
    int u0 = steep ? line.y1() : line.x1();
    int v0 = steep ? line.x1() : line.y1();
    int u1 = steep ? line.y2() : line.x2();
    int v1 = steep ? line.x2() : line.y2();
    if (u0 > u1) {
        std::swap(u0, u1);
        std::swap(v0, v1);
    }
    const int uEnd = steep ? target.height : target.width;
    const int vEnd = steep ? target.width : target.height;
    const int first = std::max(u0, 0);
    const int last = std::min(u1, uEnd - 1);
    if (u0 == u1 || first > last)
        return;
    const std::int64_t twiceDu = 2 * static_cast<std::int64_t>(u1 - u0);
    const std::int64_t twiceDv = 2 * static_cast<std::int64_t>(v1) - 2 * static_cast<std::int64_t>(v0);
    // v = v0 + floor(((u - u0) * 2dv + du) / 2du), kept as quotient and remainder.
    const std::int64_t numerator = (first - u0) * twiceDv + twiceDu / 2;
    std::int64_t v = v0 + FloorDiv(numerator, twiceDu);
    std::int64_t remainder = numerator - FloorDiv(numerator, twiceDu) * twiceDu;
    for (int u = first; u <= last; ++u) {
        if (v >= 0 && v < vEnd) {
            const qsizetype x = steep ? static_cast<qsizetype>(v) : u;
            const qsizetype y = steep ? u : static_cast<qsizetype>(v);
            target.bits[y * target.stride + x] = pixel;
        }
        remainder += twiceDv;
        if (remainder >= twiceDu) {
            remainder -= twiceDu;
            ++v;
        } else if (remainder < 0) {
            remainder += twiceDu;
            --v;
        }
    }
}

// The lines, then the points, of one colour: straight into the pixels when
// the painter allows it, else through the painter.
void PaintSolidPieces(QPainter& painter, const std::optional<DirectPixels>& direct, const QColor& colour,
                      std::span<const QLine> lines, std::span<const QPoint> points)
{
    if (!direct) {
        if (!lines.empty()) {
            painter.setPen(SegmentPen(colour));
            painter.drawLines(lines.data(), static_cast<int>(lines.size()));
        }
        if (!points.empty()) {
            painter.setPen(LinePen(colour, cad::LineStyle::Solid));
            painter.drawPoints(points.data(), static_cast<int>(points.size()));
        }
        return;
    }
    // Opaque in every 32-bit format, premultiplied or not.
    const QRgb pixel = colour.rgb() | 0xff000000u;
    for (const QLine& line : lines)
        WriteSegment(*direct, line, pixel);
    for (const QPoint& point : points) {
        if (point.x() >= 0 && point.y() >= 0 && point.x() < direct->width && point.y() < direct->height)
            direct->bits[point.y() * direct->stride + point.x()] = pixel;
    }
}

} // namespace

void CCadRenderer::PaintBatches(QPainter& painter, const cad::CViewTransform& view)
{
    const std::optional<DirectPixels> direct = DirectTarget(painter, view);
    for (const LineBatch& batch : m_batches)
        PaintSolidPieces(painter, direct, QColor::fromRgb(batch.colour), batch.lines, batch.points);
    // Colours of an earlier drawing that no longer appear are dropped, so
    // the batches stay as few as the colours in use.
    std::erase_if(m_batches,
                  [](const LineBatch& batch) { return batch.lines.empty() && batch.points.empty(); });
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

void CCadRenderer::PaintPixels(QPainter& painter)
{
    std::size_t start = 0;
    while (start < m_pixels.size()) {
        std::size_t end = start;
        m_points.clear();
        while (end < m_pixels.size() && m_pixels[end] != cad::kPathBreak) {
            m_points.emplace_back(m_pixels[end].x, m_pixels[end].y);
            ++end;
        }
        if (m_points.size() == 1)
            painter.drawPoints(m_points.data(), 1);
        else if (m_points.size() > 1)
            painter.drawPolyline(m_points.data(), static_cast<int>(m_points.size()));
        m_paintedVertices += m_points.size();
        start = end + 1;
    }
}

void CCadRenderer::PaintSolid(QPainter& painter, const cad::CViewTransform& view, const QColor& colour)
{
    m_points.clear();
    m_lines.clear();
    m_paintedVertices += ForEachSolidPiece(
        m_pixels, [&](cad::PixelPoint pixel) { m_points.emplace_back(pixel.x, pixel.y); },
        [&](cad::PixelPoint from, cad::PixelPoint to) { m_lines.emplace_back(from.x, from.y, to.x, to.y); });
    PaintSolidPieces(painter, DirectTarget(painter, view), colour, m_lines, m_points);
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
