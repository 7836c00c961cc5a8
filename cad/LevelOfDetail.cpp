#include "cad/LevelOfDetail.h"

#include "cad/BulgeArc.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>

namespace cad {
namespace {

// The parameter range [t0, t1] of the segment a->b inside the rectangle, if any (Liang-Barsky).
std::optional<std::pair<double, double>> ClipSegment(ScreenPoint a, ScreenPoint b, double left, double top,
                                                     double right, double bottom)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - left, right - a.x, a.y - top, bottom - a.y};
    double t0 = 0.0;
    double t1 = 1.0;
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0.0) {
            if (q[k] < 0.0)
                return std::nullopt;
            continue;
        }
        const double r = q[k] / p[k];
        if (p[k] < 0.0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1)
            return std::nullopt;
    }
    return std::make_pair(t0, t1);
}

ScreenPoint Lerp(ScreenPoint a, ScreenPoint b, double t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

bool IsFinite(ScreenPoint p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// One sub-path [first, last) simplified into out: from each kept vertex, the
// following vertices are dropped while they stay within tolerance of the
// line towards the first of them and keep moving along it (a strip, tested
// with integer cross and dot products). The kept segment ends within the
// tolerance of that line, so no dropped vertex strays more than twice the
// tolerance from what is drawn.
void SimplifySubPath(const std::vector<PixelPoint>& path, std::size_t first, std::size_t last,
                     double tolerance, std::vector<PixelPoint>& out)
{
    out.push_back(path[first]);
    PixelPoint anchor = path[first];
    std::size_t i = first + 1;
    while (i < last) {
        const double vx = static_cast<double>(path[i].x) - anchor.x;
        const double vy = static_cast<double>(path[i].y) - anchor.y;
        const double lengthSquared = vx * vx + vy * vy;
        const double length = std::sqrt(lengthSquared);
        const double crossLimit = tolerance * tolerance * lengthSquared;
        double farthest = lengthSquared; // dot product with v of the farthest vertex so far
        std::size_t kept = i;
        for (std::size_t j = i + 1; j < last; ++j) {
            const double wx = static_cast<double>(path[j].x) - anchor.x;
            const double wy = static_cast<double>(path[j].y) - anchor.y;
            const double cross = vx * wy - vy * wx;
            const double along = vx * wx + vy * wy;
            if (cross * cross > crossLimit || along < farthest - tolerance * length)
                break;
            farthest = std::max(farthest, along);
            kept = j;
        }
        out.push_back(path[kept]);
        anchor = path[kept];
        i = kept + 1;
    }
}

// Whether the arc's chord box, grown by bulge times chord on every side (which
// holds the arc whatever its sweep), misses the view.
bool ArcBesideView(ScreenPoint from, ScreenPoint to, double grow, const CViewTransform& view)
{
    return std::max(from.x, to.x) + grow < 0 || std::min(from.x, to.x) - grow > view.Width() ||
           std::max(from.y, to.y) + grow < 0 || std::min(from.y, to.y) - grow > view.Height();
}

// Writes the segments [firstSegment, endSegment) after the writer stands on
// the first segment's start. Segment i runs from vertex i to vertex i + 1, the
// closing one of a closed polyline (i = n - 1) back to vertex 0.
void ProjectSegments(const PolylineView& path, std::size_t firstSegment, std::size_t endSegment,
                     const CViewTransform& view, CPixelPathWriter& writer)
{
    thread_local std::vector<ScreenPoint> arcPoints;
    const std::size_t n = path.VertexCount();
    if (n == 0 || firstSegment >= endSegment)
        return;
    const double maxScale = std::max(view.PixelsPerUnitX(), view.PixelsPerUnitY());
    const bool withArcs = !path.bulges.empty();
    WorldPoint from = path.Vertex(firstSegment);
    ScreenPoint fromScreen = view.ToScreen(from);
    for (std::size_t i = firstSegment; i < endSegment; ++i) {
        const std::size_t next = i + 1 < n ? i + 1 : 0;
        const WorldPoint to{path.xs[next], path.ys[next]};
        const ScreenPoint toScreen = view.ToScreen(to);
        const double bulge = withArcs ? path.bulges[i] : 0.0;
        if (bulge != 0.0) {
            const double dx = to.x - from.x;
            const double dy = to.y - from.y;
            const double chordPixels = std::sqrt(dx * dx + dy * dy) * maxScale;
            // The arc strays |bulge| * chord / 2 from its chord.
            const double sagittaPixels = std::abs(bulge) * chordPixels / 2;
            if (sagittaPixels > kArcChordErrorPixels &&
                !ArcBesideView(fromScreen, toScreen, std::abs(bulge) * chordPixels, view)) {
                arcPoints.clear();
                AppendArcScreenPoints(from, to, bulge, view, kArcChordErrorPixels, arcPoints);
                for (const ScreenPoint& point : arcPoints)
                    writer.LineTo(point);
                from = to;
                fromScreen = toScreen;
                continue;
            }
        }
        writer.LineTo(toScreen);
        from = to;
        fromScreen = toScreen;
    }
}

} // namespace

PixelPoint SnapToPixel(ScreenPoint point)
{
    // Far beyond any band a segment is clipped to; keeps the conversion defined.
    constexpr double kLimit = 1 << 24;
    return {FloorToInt(std::clamp(point.x, -kLimit, kLimit)),
            FloorToInt(std::clamp(point.y, -kLimit, kLimit))};
}

CPixelPathWriter::CPixelPathWriter(const CViewTransform& view, std::vector<PixelPoint>& out)
    : m_out(out), m_left(-kClipBandPixels), m_top(-kClipBandPixels), m_right(view.Width() + kClipBandPixels),
      m_bottom(view.Height() + kClipBandPixels)
{
}

void CPixelPathWriter::MoveTo(ScreenPoint point)
{
    m_hasPrevious = IsFinite(point);
    m_previous = point;
    m_connected = false;
    if (m_hasPrevious && InBand(point)) {
        Emit(point, true);
        m_connected = true;
    }
}

void CPixelPathWriter::LineToFromOutside(ScreenPoint point)
{
    if (!m_hasPrevious) {
        MoveTo(point);
        return;
    }
    if (!IsFinite(point)) {
        m_hasPrevious = false;
        m_connected = false;
        return;
    }
    const ScreenPoint previous = m_previous;
    m_previous = point;
    // Most of the rest lie wholly beside the band.
    if ((previous.x < m_left && point.x < m_left) || (previous.x > m_right && point.x > m_right) ||
        (previous.y < m_top && point.y < m_top) || (previous.y > m_bottom && point.y > m_bottom)) {
        m_connected = false;
        return;
    }
    const auto clipped = ClipSegment(previous, point, m_left, m_top, m_right, m_bottom);
    if (!clipped) {
        m_connected = false;
        return;
    }
    const auto [t0, t1] = *clipped;
    if (t0 > 0.0 || !m_connected)
        Emit(Lerp(previous, point, t0), true);
    Emit(t1 < 1.0 ? Lerp(previous, point, t1) : point, false);
    m_connected = t1 >= 1.0;
}

void CPixelPathWriter::Emit(ScreenPoint point, bool startsSubPath)
{
    const PixelPoint pixel = SnapToPixel(point);
    if (startsSubPath && !m_out.empty() && m_out.back() != kPathBreak) {
        if (m_out.back() == pixel)
            return; // the new sub-path starts where the last one ended: one path
        m_out.push_back(kPathBreak);
    }
    if (!m_out.empty() && m_out.back() == pixel)
        return;
    m_out.push_back(pixel);
}

VertexRange VisibleRangeInX(const PolylineView& curve, const CViewTransform& view)
{
    const WorldRect visible = view.VisibleRect();
    const auto begin = curve.xs.begin();
    const std::size_t firstInside =
        static_cast<std::size_t>(std::lower_bound(begin, curve.xs.end(), visible.left) - begin);
    const std::size_t pastInside =
        static_cast<std::size_t>(std::upper_bound(begin, curve.xs.end(), visible.right) - begin);
    return {firstInside > 0 ? firstInside - 1 : 0, std::min(curve.xs.size(), pastInside + 1)};
}

std::vector<BlockExtremes> SummariseBlocks(const PolylineView& curve)
{
    std::vector<BlockExtremes> blocks;
    const std::size_t n = curve.VertexCount();
    blocks.reserve((n + kVerticesPerBlock - 1) / kVerticesPerBlock);
    for (std::size_t first = 0; first < n; first += kVerticesPerBlock) {
        BlockExtremes block{curve.ys[first], curve.ys[first], first, first};
        const std::size_t end = std::min(n, first + kVerticesPerBlock);
        for (std::size_t i = first + 1; i < end; ++i) {
            if (curve.ys[i] < block.lowest) {
                block.lowest = curve.ys[i];
                block.lowestAt = i;
            }
            if (curve.ys[i] > block.highest) {
                block.highest = curve.ys[i];
                block.highestAt = i;
            }
        }
        blocks.push_back(block);
    }
    return blocks;
}

namespace {

// The pixel column of each vertex of a curve, and the runs of vertices that
// share one.
class CColumnFinder
{
public:
    CColumnFinder(const PolylineView& curve, const CViewTransform& view)
        : m_xs(curve.xs), m_centre(view.Centre().x), m_scale(view.PixelsPerUnitX()),
          m_half(view.Width() / 2.0)
    {
    }

    int ColumnOf(std::size_t i) const
    {
        // Clamped: the vertices just outside the view may lie any distance away.
        constexpr double kLimit = 1 << 30;
        return FloorToInt(std::clamp(m_half + (m_xs[i] - m_centre) * m_scale, -kLimit, kLimit));
    }

    // The first vertex after i in another column, or last: galloping, so that a
    // column of one vertex costs one look and one of a million a few dozen.
    std::size_t EndOfColumn(std::size_t i, std::size_t last) const
    {
        const int column = ColumnOf(i);
        std::size_t inside = i;
        std::size_t step = 1;
        while (inside + step < last && ColumnOf(inside + step) == column) {
            inside += step;
            step *= 2;
        }
        std::size_t outside = std::min(last, inside + step);
        while (outside - inside > 1) {
            const std::size_t middle = inside + (outside - inside) / 2;
            if (ColumnOf(middle) == column)
                inside = middle;
            else
                outside = middle;
        }
        return outside;
    }

private:
    std::span<const double> m_xs;
    double m_centre;
    double m_scale;
    double m_half;
};

// The lowest and highest y of vertices [first, end), with their first indices.
BlockExtremes ExtremesOf(const PolylineView& curve, std::size_t first, std::size_t end,
                         std::span<const BlockExtremes> blocks)
{
    BlockExtremes extremes{curve.ys[first], curve.ys[first], first, first};
    const auto take = [&](double lowest, std::size_t lowestAt, double highest, std::size_t highestAt) {
        if (lowest < extremes.lowest) {
            extremes.lowest = lowest;
            extremes.lowestAt = lowestAt;
        }
        if (highest > extremes.highest) {
            extremes.highest = highest;
            extremes.highestAt = highestAt;
        }
    };
    std::size_t i = first + 1;
    if (!blocks.empty()) {
        const std::size_t firstWholeBlock = (i + kVerticesPerBlock - 1) / kVerticesPerBlock;
        const std::size_t endWholeBlock = end / kVerticesPerBlock;
        if (firstWholeBlock < endWholeBlock) {
            for (; i < firstWholeBlock * kVerticesPerBlock; ++i)
                take(curve.ys[i], i, curve.ys[i], i);
            for (std::size_t b = firstWholeBlock; b < endWholeBlock; ++b)
                take(blocks[b].lowest, blocks[b].lowestAt, blocks[b].highest, blocks[b].highestAt);
            i = endWholeBlock * kVerticesPerBlock;
        }
    }
    for (; i < end; ++i)
        take(curve.ys[i], i, curve.ys[i], i);
    return extremes;
}

} // namespace

void ReduceByPixelColumn(const PolylineView& curve, const CViewTransform& view, std::vector<PixelPoint>& out,
                         std::span<const BlockExtremes> blocks)
{
    out.clear();
    const VertexRange range = VisibleRangeInX(curve, view);
    if (range.first >= range.last)
        return;
    if (blocks.size() != (curve.VertexCount() + kVerticesPerBlock - 1) / kVerticesPerBlock)
        blocks = {};
    const CColumnFinder columns(curve, view);
    CPixelPathWriter writer(view, out);
    bool started = false;
    const auto emit = [&](double column, double y) {
        const ScreenPoint point{column, view.ToScreen({0.0, y}).y};
        if (started) {
            writer.LineTo(point);
        } else {
            writer.MoveTo(point);
            started = true;
        }
    };
    // One pixel column at a time: its first, highest, lowest and last vertex, the
    // highest and lowest in the order the curve first reached them.
    for (std::size_t i = range.first; i < range.last;) {
        const std::size_t end = columns.EndOfColumn(i, range.last);
        const double column = columns.ColumnOf(i);
        emit(column, curve.ys[i]);
        if (end - i > 1) {
            const BlockExtremes extremes = ExtremesOf(curve, i, end, blocks);
            const bool highestFirst = extremes.highestAt <= extremes.lowestAt;
            emit(column, highestFirst ? extremes.highest : extremes.lowest);
            emit(column, highestFirst ? extremes.lowest : extremes.highest);
            emit(column, curve.ys[end - 1]);
        }
        i = end;
    }
}

void ProjectEveryVertex(const PolylineView& curve, const CViewTransform& view, std::vector<PixelPoint>& out)
{
    out.clear();
    const VertexRange range = VisibleRangeInX(curve, view);
    if (range.first >= range.last)
        return;
    const CColumnFinder columns(curve, view);
    CPixelPathWriter writer(view, out);
    const auto onColumn = [&](std::size_t i) {
        return ScreenPoint{static_cast<double>(columns.ColumnOf(i)), view.ToScreen({0.0, curve.ys[i]}).y};
    };
    writer.MoveTo(onColumn(range.first));
    for (std::size_t i = range.first + 1; i < range.last; ++i)
        writer.LineTo(onColumn(i));
}

std::vector<WorldRect> ChunkBounds(const PolylineView& path)
{
    std::vector<WorldRect> chunks;
    const std::size_t n = path.VertexCount();
    const std::size_t segments = path.SegmentCount();
    for (std::size_t first = 0; first < segments; first += kSegmentsPerChunk) {
        WorldRect bounds;
        const std::size_t end = std::min(segments, first + kSegmentsPerChunk);
        bounds.Include(path.Vertex(first));
        for (std::size_t i = first; i < end; ++i) {
            const WorldPoint to = path.Vertex((i + 1) % n);
            if (path.Bulge(i) != 0.0)
                bounds.Include(ArcExtents(path.Vertex(i), to, path.Bulge(i)));
            else
                bounds.Include(to);
        }
        chunks.push_back(bounds);
    }
    return chunks;
}

void ProjectPath(const PolylineView& path, const CViewTransform& view, std::vector<PixelPoint>& out,
                 std::span<const WorldRect> chunkBounds)
{
    out.clear();
    const std::size_t n = path.VertexCount();
    if (n == 0)
        return;
    const std::size_t segments = path.SegmentCount();
    CPixelPathWriter writer(view, out);
    writer.MoveTo(view.ToScreen(path.Vertex(0)));
    if (chunkBounds.size() != (segments + kSegmentsPerChunk - 1) / kSegmentsPerChunk) {
        ProjectSegments(path, 0, segments, view, writer);
    } else {
        // Two pixels around the view, so that a chunk that only touches its edge is drawn.
        WorldRect near = view.VisibleRect();
        const double padX = 2 / view.PixelsPerUnitX();
        const double padY = 2 / view.PixelsPerUnitY();
        near = {near.left - padX, near.bottom - padY, near.right + padX, near.top + padY};
        for (std::size_t chunk = 0; chunk < chunkBounds.size(); ++chunk) {
            const std::size_t first = chunk * kSegmentsPerChunk;
            const std::size_t end = std::min(segments, first + kSegmentsPerChunk);
            if (chunkBounds[chunk].Intersects(near))
                ProjectSegments(path, first, end, view, writer);
            else
                writer.MoveTo(view.ToScreen(path.Vertex(end % n)));
        }
    }
    SimplifyPixelPath(out, kSimplifyTolerancePixels);
}

void ProjectVertexRange(const PolylineView& path, std::size_t first, std::size_t last,
                        const CViewTransform& view, std::vector<PixelPoint>& out)
{
    out.clear();
    const std::size_t n = path.VertexCount();
    if (n == 0 || first >= n)
        return;
    // The closing segment of a closed polyline ends at vertex n (vertex 0 again).
    const std::size_t end = std::min(last, path.closed ? n : n - 1);
    CPixelPathWriter writer(view, out);
    writer.MoveTo(view.ToScreen(path.Vertex(first)));
    ProjectSegments(path, first, std::max(first, end), view, writer);
    SimplifyPixelPath(out, kSimplifyTolerancePixels);
}

void SimplifyPixelPath(std::vector<PixelPoint>& path, double tolerancePixels)
{
    thread_local std::vector<PixelPoint> simplified;
    simplified.clear();
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t end = start;
        while (end < path.size() && path[end] != kPathBreak)
            ++end;
        if (end > start) {
            if (!simplified.empty())
                simplified.push_back(kPathBreak);
            SimplifySubPath(path, start, end, tolerancePixels, simplified);
        }
        start = end + 1;
    }
    path.swap(simplified);
}

} // namespace cad
