#pragma once

// Coarser copies of one long path for views zoomed out: each level drops the
// vertices that stay within its tolerance (in drawing units) of a straight
// run and keeps arcs that bulge more than that, so a frame showing the whole
// path reads thousands of vertices instead of millions. Levels are made the
// first time a view needs them.

#include "cad/CadTypes.h"
#include "cad/Drawing.h"

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace cad {

class CPathLevels
{
public:
    // For path as it is now; the path's arrays must outlive this object.
    explicit CPathLevels(const PolylineView& path);

    // The coarsest level whose vertices stray at most maxErrorPixels at
    // pixelsPerUnit from the path (the path itself when none does), and the
    // extents of its chunks of segments.
    struct Level
    {
        PolylineView path;
        std::span<const WorldRect> chunkBounds;
    };
    Level ForScale(double pixelsPerUnit, double maxErrorPixels);

    // The tolerance of level k (k >= 1) in drawing units.
    double Tolerance(std::size_t level) const;
    static constexpr std::size_t kLevels = 24;

private:
    struct Built
    {
        std::vector<double> xs;
        std::vector<double> ys;
        std::vector<double> bulges;
        std::vector<WorldRect> chunkBounds;
        PolylineView view;
    };
    static std::unique_ptr<Built> Build(const PolylineView& path, double tolerance);

    PolylineView m_path;
    std::vector<WorldRect> m_pathChunks;
    double m_finestTolerance = 0.0;
    std::vector<std::unique_ptr<Built>> m_levels;
};

} // namespace cad
