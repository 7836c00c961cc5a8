#include "cad/PathLevels.h"

#include "cad/LevelOfDetail.h"

#include <algorithm>
#include <cmath>

namespace cad {
namespace {

// Each level's tolerance is this many times the one before.
constexpr double kLevelFactor = 2.0;
// A level keeps vertices within half its tolerance of a strip's line, so that
// the kept segment, dropped vertices and chorded arcs stay within 1.5 times it.
constexpr double kStripShare = 0.5;
constexpr double kErrorPerTolerance = 1.5;

double Sagitta(WorldPoint from, WorldPoint to, double bulge)
{
    return std::abs(bulge) * std::hypot(to.x - from.x, to.y - from.y) / 2;
}

} // namespace

CPathLevels::CPathLevels(const PolylineView& path) : m_path(path), m_pathChunks(ChunkBounds(path))
{
    const WorldRect bounds = path.bounds;
    const double size = std::max(bounds.Width(), bounds.Height());
    // The finest level is a millionth of the path's size: finer levels would
    // drop almost nothing.
    m_finestTolerance = size > 0 ? size * 1e-6 : 0.0;
    m_levels.resize(kLevels);
}

double CPathLevels::Tolerance(std::size_t level) const
{
    return m_finestTolerance * std::pow(kLevelFactor, static_cast<double>(level) - 1);
}

CPathLevels::Level CPathLevels::ForScale(double pixelsPerUnit, double maxErrorPixels)
{
    if (m_finestTolerance > 0 && pixelsPerUnit > 0) {
        for (std::size_t level = kLevels; level >= 1; --level) {
            if (kErrorPerTolerance * Tolerance(level) * pixelsPerUnit > maxErrorPixels)
                continue;
            std::unique_ptr<Built>& built = m_levels[level - 1];
            if (!built)
                built = Build(m_path, Tolerance(level));
            return {built->view, built->chunkBounds};
        }
    }
    return {m_path, m_pathChunks};
}

std::unique_ptr<CPathLevels::Built> CPathLevels::Build(const PolylineView& path, double tolerance)
{
    auto built = std::make_unique<Built>();
    const std::size_t n = path.VertexCount();
    const double halfWidth = tolerance * kStripShare;
    const auto bigArc = [&](std::size_t segment) {
        const double bulge = path.Bulge(segment);
        return bulge != 0.0 &&
               Sagitta(path.Vertex(segment), path.Vertex((segment + 1) % n), bulge) > halfWidth;
    };
    const auto keep = [&](std::size_t vertex) {
        built->xs.push_back(path.xs[vertex]);
        built->ys.push_back(path.ys[vertex]);
        built->bulges.push_back(0.0);
    };
    if (n > 0)
        keep(0);
    // The open segments 0..n-2 walk from vertex to vertex; a closed path's
    // closing segment is its last vertex's bulge.
    std::size_t anchor = 0;
    while (anchor + 1 < n) {
        if (bigArc(anchor)) {
            built->bulges.back() = path.Bulge(anchor);
            keep(anchor + 1);
            ++anchor;
            continue;
        }
        const WorldPoint a = path.Vertex(anchor);
        const double vx = path.xs[anchor + 1] - a.x;
        const double vy = path.ys[anchor + 1] - a.y;
        const double length = std::hypot(vx, vy);
        double farthest = length * length;
        std::size_t kept = anchor + 1;
        for (std::size_t j = anchor + 2; j < n && !bigArc(j - 1); ++j) {
            const double wx = path.xs[j] - a.x;
            const double wy = path.ys[j] - a.y;
            const double cross = vx * wy - vy * wx;
            const double along = vx * wx + vy * wy;
            // Within the strip (|cross| / length <= halfWidth) and moving along it.
            if (std::abs(cross) > halfWidth * length || along < farthest - halfWidth * length ||
                length == 0.0)
                break;
            farthest = std::max(farthest, along);
            kept = j;
        }
        keep(kept);
        anchor = kept;
    }
    if (path.closed && n > 1 && bigArc(n - 1))
        built->bulges.back() = path.Bulge(n - 1);
    const bool withArcs =
        std::any_of(built->bulges.begin(), built->bulges.end(), [](double b) { return b != 0; });
    if (!withArcs)
        built->bulges.clear();
    built->view = path;
    built->view.xs = built->xs;
    built->view.ys = built->ys;
    built->view.bulges = built->bulges;
    built->chunkBounds = ChunkBounds(built->view);
    return built;
}

} // namespace cad
