// The coarser levels of a long path: a level chosen for a zoom strays at
// most the allowed pixels from the path, keeps the arcs that show, reads far
// fewer vertices zoomed out, and is the path itself zoomed in.

#include "cad/PathLevels.h"

#include "cad/Drawing.h"
#include "cad/SpatialIndex.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using cad::CDrawing;

// Rows of short moves with small arcs, joined by half-circle turns.
cad::PolylineHandle AddMachiningPath(CDrawing& drawing)
{
    std::vector<double> xs;
    std::vector<double> ys;
    std::vector<double> bulges;
    for (int row = 0; row < 40; ++row) {
        for (int k = 0; k < 500; ++k) {
            const double along = k * 0.4;
            xs.push_back(row % 2 == 0 ? along : 199.6 - along);
            ys.push_back(row * 2.0 + 0.05 * std::sin(along * 0.3));
            bulges.push_back(k == 499 ? (row % 2 == 0 ? 1.0 : -1.0) : (k % 10 == 5 ? 0.15 : 0.0));
        }
    }
    return drawing.AddPolyline(xs, ys, bulges);
}

TEST(PathLevelsTest, ALevelStraysAtMostTheAllowedPixelsAndReadsFewerVerticesZoomedOut)
{
    CDrawing drawing;
    const cad::PolylineView path = drawing.Polyline(AddMachiningPath(drawing));
    cad::CPathLevels levels(path);
    std::size_t previousCount = 0;
    for (const double pixelsPerUnit : {200.0, 20.0, 2.0, 0.2}) {
        const cad::CPathLevels::Level level = levels.ForScale(pixelsPerUnit, 0.5);
        ASSERT_GE(level.path.VertexCount(), 2u);
        if (previousCount != 0) {
            EXPECT_LE(level.path.VertexCount(), previousCount) << pixelsPerUnit;
        }
        previousCount = level.path.VertexCount();

        // Every vertex of the path lies within half a pixel of the level.
        CDrawing coarse;
        coarse.AddPolyline(level.path.xs, level.path.ys, level.path.bulges);
        cad::CSpatialIndex index;
        index.Build(coarse);
        double worst = 0.0;
        for (std::size_t i = 0; i < path.VertexCount(); ++i) {
            const auto hit = index.NearestSegment(coarse, path.Vertex(i));
            ASSERT_TRUE(hit);
            worst = std::max(worst, hit->distance);
        }
        EXPECT_LE(worst * pixelsPerUnit, 0.5) << pixelsPerUnit << " px per unit";
    }
    EXPECT_LT(levels.ForScale(2.0, 0.5).path.VertexCount(), path.VertexCount() / 20);
}

TEST(PathLevelsTest, TheTurnsThatShowStayArcsAndAZoomedInViewReadsThePathItself)
{
    CDrawing drawing;
    const cad::PolylineView path = drawing.Polyline(AddMachiningPath(drawing));
    cad::CPathLevels levels(path);
    // At 20 px per unit a turn of radius 1 is 20 px: it must stay an arc.
    const cad::CPathLevels::Level level = levels.ForScale(20.0, 0.5);
    std::size_t turns = 0;
    for (const double bulge : level.path.bulges)
        turns += std::abs(bulge) == 1.0;
    EXPECT_EQ(turns, 39u);
    EXPECT_EQ(level.chunkBounds.size(), (level.path.SegmentCount() + 255) / 256);

    const cad::CPathLevels::Level finest = levels.ForScale(1e6, 0.5);
    EXPECT_EQ(finest.path.xs.data(), path.xs.data());
}

} // namespace
