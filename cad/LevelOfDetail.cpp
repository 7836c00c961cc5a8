#include "cad/LevelOfDetail.h"

#include "cad/BulgeArc.h"

#include <algorithm>
#include <cmath>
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

// A vertex of a curve with its x moved to the left edge of its pixel column,
// so that every vertex of one column lies on one vertical line.
ScreenPoint OnColumn(ScreenPoint p)
{
    return {std::floor(p.x), p.y};
}

double SquaredDistance(PixelPoint a, PixelPoint b)
{
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    return dx * dx + dy * dy;
}

// The angle b - a folded into (-pi, pi].
double AngleBetween(double a, double b)
{
    return std::remainder(b - a, 2 * std::numbers::pi);
}

// One sub-path [first, last) simplified into out: a vertex is dropped while the
// vertices since the last kept one all lie within tolerance of one ray from
// it (the cone of directions that allow this narrows with every vertex).
void SimplifySubPath(const std::vector<PixelPoint>& path, std::size_t first, std::size_t last,
                     double tolerance, std::vector<PixelPoint>& out)
{
    out.push_back(path[first]);
    PixelPoint anchor = path[first];
    std::optional<PixelPoint> candidate;
    double coneMid = 0.0;
    double coneLow = 0.0;
    double coneHigh = 0.0;
    double reach = 0.0;
    const auto startCone = [&](PixelPoint to) {
        const double distance = std::sqrt(SquaredDistance(anchor, to));
        const double half = distance > tolerance ? std::asin(tolerance / distance) : std::numbers::pi;
        coneMid = std::atan2(static_cast<double>(to.y) - anchor.y, static_cast<double>(to.x) - anchor.x);
        coneLow = -half;
        coneHigh = half;
        reach = distance;
        candidate = to;
    };
    for (std::size_t i = first + 1; i < last; ++i) {
        const PixelPoint point = path[i];
        if (!candidate) {
            startCone(point);
            continue;
        }
        const double distance = std::sqrt(SquaredDistance(anchor, point));
        const double angle = AngleBetween(coneMid, std::atan2(static_cast<double>(point.y) - anchor.y,
                                                              static_cast<double>(point.x) - anchor.x));
        const double half = distance > tolerance ? std::asin(tolerance / distance) : std::numbers::pi;
        const bool insideCone = distance <= tolerance || (angle >= coneLow && angle <= coneHigh);
        if (insideCone && distance >= reach - tolerance) {
            coneLow = std::max(coneLow, angle - half);
            coneHigh = std::min(coneHigh, angle + half);
            reach = std::max(reach, distance);
            candidate = point;
            continue;
        }
        out.push_back(*candidate);
        anchor = *candidate;
        startCone(point);
    }
    if (candidate)
        out.push_back(*candidate);
}

void ProjectSegments(const PolylineView& path, std::size_t firstSegment, std::size_t endSegment,
                     const CViewTransform& view, std::vector<PixelPoint>& out)
{
    thread_local std::vector<ScreenPoint> arcPoints;
    CPixelPathWriter writer(view, out);
    const std::size_t n = path.VertexCount();
    writer.MoveTo(view.ToScreen(path.Vertex(firstSegment % n)));
    for (std::size_t i = firstSegment; i < endSegment; ++i) {
        const WorldPoint from = path.Vertex(i % n);
        const WorldPoint to = path.Vertex((i + 1) % n);
        const double bulge = path.Bulge(i % n);
        if (bulge == 0.0) {
            writer.LineTo(view.ToScreen(to));
            continue;
        }
        arcPoints.clear();
        AppendArcScreenPoints(from, to, bulge, view, kArcChordErrorPixels, arcPoints);
        for (const ScreenPoint& point : arcPoints)
            writer.LineTo(point);
    }
}

} // namespace

PixelPoint SnapToPixel(ScreenPoint point)
{
    // Far beyond any band a segment is clipped to; keeps the conversion defined.
    constexpr double kLimit = 1 << 24;
    return {static_cast<int>(std::floor(std::clamp(point.x, -kLimit, kLimit))),
            static_cast<int>(std::floor(std::clamp(point.y, -kLimit, kLimit)))};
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
    if (m_hasPrevious && point.x >= m_left && point.x <= m_right && point.y >= m_top && point.y <= m_bottom) {
        Emit(point, true);
        m_connected = true;
    }
}

void CPixelPathWriter::LineTo(ScreenPoint point)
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
    const auto clipped = ClipSegment(m_previous, point, m_left, m_top, m_right, m_bottom);
    if (!clipped) {
        m_connected = false;
    } else {
        const auto [t0, t1] = *clipped;
        if (t0 > 0.0 || !m_connected)
            Emit(Lerp(m_previous, point, t0), true);
        Emit(t1 < 1.0 ? Lerp(m_previous, point, t1) : point, false);
        m_connected = t1 >= 1.0;
    }
    m_previous = point;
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

void ReduceByPixelColumn(const PolylineView& curve, const CViewTransform& view, std::vector<PixelPoint>& out)
{
    out.clear();
    const VertexRange range = VisibleRangeInX(curve, view);
    if (range.first >= range.last)
        return;
    CPixelPathWriter writer(view, out);
    bool started = false;
    const auto emit = [&](double column, double y) {
        if (started) {
            writer.LineTo({column, y});
        } else {
            writer.MoveTo({column, y});
            started = true;
        }
    };
    // One pixel column at a time: its first, lowest, highest and last vertex, the
    // lowest and highest in the order the curve reached them.
    double column = 0.0;
    double firstY = 0.0;
    double lowY = 0.0;
    double highY = 0.0;
    double lastY = 0.0;
    bool lowBeforeHigh = true;
    bool hasColumn = false;
    const auto flush = [&] {
        emit(column, firstY);
        emit(column, lowBeforeHigh ? lowY : highY);
        emit(column, lowBeforeHigh ? highY : lowY);
        emit(column, lastY);
    };
    for (std::size_t i = range.first; i < range.last; ++i) {
        const ScreenPoint p = OnColumn(view.ToScreen({curve.xs[i], curve.ys[i]}));
        if (hasColumn && p.x == column) {
            // Screen y grows downwards: the lowest value on screen is the highest pixel row.
            if (p.y < lowY) {
                lowY = p.y;
                lowBeforeHigh = false;
            }
            if (p.y > highY) {
                highY = p.y;
                lowBeforeHigh = true;
            }
            lastY = p.y;
            continue;
        }
        if (hasColumn)
            flush();
        column = p.x;
        firstY = lowY = highY = lastY = p.y;
        lowBeforeHigh = true;
        hasColumn = true;
    }
    if (hasColumn)
        flush();
}

void ProjectEveryVertex(const PolylineView& curve, const CViewTransform& view, std::vector<PixelPoint>& out)
{
    out.clear();
    const VertexRange range = VisibleRangeInX(curve, view);
    if (range.first >= range.last)
        return;
    CPixelPathWriter writer(view, out);
    writer.MoveTo(OnColumn(view.ToScreen({curve.xs[range.first], curve.ys[range.first]})));
    for (std::size_t i = range.first + 1; i < range.last; ++i)
        writer.LineTo(OnColumn(view.ToScreen({curve.xs[i], curve.ys[i]})));
}

void ProjectPath(const PolylineView& path, const CViewTransform& view, std::vector<PixelPoint>& out)
{
    out.clear();
    if (path.VertexCount() == 0)
        return;
    ProjectSegments(path, 0, path.SegmentCount(), view, out);
    SimplifyPixelPath(out, 0.5);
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
    ProjectSegments(path, first, std::max(first, end), view, out);
    SimplifyPixelPath(out, 0.5);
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
