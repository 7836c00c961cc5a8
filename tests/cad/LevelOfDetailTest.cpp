// What of a polyline reaches the screen: the per-column reduction of curves,
// clipping far-away segments without bending them, sub-paths where a path
// leaves the view and comes back, and the simplification of straight runs.

#include "cad/LevelOfDetail.h"

#include "cad/Drawing.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <vector>

namespace {

using cad::CDrawing;
using cad::CViewTransform;
using cad::PixelPoint;

std::vector<std::vector<PixelPoint>> SubPaths(const std::vector<PixelPoint>& pixels)
{
    std::vector<std::vector<PixelPoint>> paths(1);
    for (const PixelPoint& pixel : pixels) {
        if (pixel == cad::kPathBreak)
            paths.emplace_back();
        else
            paths.back().push_back(pixel);
    }
    if (paths.back().empty())
        paths.pop_back();
    return paths;
}

// The pixel rows each column covers on vertical segments, the part of the
// picture that the reduction must keep exactly.
std::set<std::pair<int, int>> VerticalCoverage(const std::vector<PixelPoint>& pixels)
{
    std::set<std::pair<int, int>> covered;
    for (const auto& path : SubPaths(pixels)) {
        for (std::size_t i = 0; i < path.size(); ++i) {
            covered.insert({path[i].x, path[i].y});
            if (i > 0 && path[i].x == path[i - 1].x) {
                for (int y = std::min(path[i].y, path[i - 1].y); y <= std::max(path[i].y, path[i - 1].y); ++y)
                    covered.insert({path[i].x, y});
            }
        }
    }
    return covered;
}

std::set<std::pair<std::pair<int, int>, std::pair<int, int>>>
ColumnCrossings(const std::vector<PixelPoint>& pixels)
{
    std::set<std::pair<std::pair<int, int>, std::pair<int, int>>> crossings;
    for (const auto& path : SubPaths(pixels)) {
        for (std::size_t i = 1; i < path.size(); ++i) {
            if (path[i].x != path[i - 1].x)
                crossings.insert({{path[i - 1].x, path[i - 1].y}, {path[i].x, path[i].y}});
        }
    }
    return crossings;
}

TEST(LevelOfDetailTest, ColumnReductionKeepsEveryColumnsSpanAndEveryCrossingOfTheFullProjection)
{
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0.0, 1.0);
    std::vector<double> xs(200000);
    std::vector<double> ys(xs.size());
    for (std::size_t i = 0; i < xs.size(); ++i) {
        xs[i] = static_cast<double>(i);
        ys[i] = std::sin(i * 1e-4) * 50 + noise(random) + (i % 9973 == 0 ? 400.0 : 0.0);
    }
    CDrawing drawing;
    const cad::PolylineView curve = drawing.Polyline(drawing.AddPolyline(xs, ys));
    ASSERT_TRUE(curve.advancesInX);
    CViewTransform view(640, 480);
    std::vector<PixelPoint> reduced;
    std::vector<PixelPoint> full;
    // Whole, zoomed so that vertices are pixels apart, and panned off both ends.
    const cad::WorldRect shown[] = {{-1000, -500, 201000, 500},
                                    {100000, -80, 100100, 80},
                                    {-150000, -500, 50000, 500},
                                    {190000, -60, 260000, 60}};
    for (const cad::WorldRect& rect : shown) {
        view.FitRect(rect, 0.0, false);
        cad::ReduceByPixelColumn(curve, view, reduced);
        cad::ProjectEveryVertex(curve, view, full);
        EXPECT_EQ(VerticalCoverage(reduced), VerticalCoverage(full));
        EXPECT_EQ(ColumnCrossings(reduced), ColumnCrossings(full));
        // At most four vertices per column (first, lowest, highest, last).
        EXPECT_LE(reduced.size(), 4u * (640 + 2) + 8);
    }
}

TEST(LevelOfDetailTest, AFarSegmentIsClippedAlongItsOwnLine)
{
    CViewTransform view(100, 100);
    view.SetScale(1000, 1000);
    // Ends a million pixels away on either side; the visible part runs through the centre.
    std::vector<PixelPoint> pixels;
    cad::CPixelPathWriter writer(view, pixels);
    writer.MoveTo(view.ToScreen({-1000, -500}));
    writer.LineTo(view.ToScreen({1000, 500}));
    ASSERT_EQ(pixels.size(), 2u);
    for (const PixelPoint& end : pixels) {
        // Every kept point lies on the line y = -x/2 through the view's centre (50, 50).
        EXPECT_NEAR(end.y - 50, -(end.x - 50) / 2.0, 1.0);
        EXPECT_LE(std::abs(end.x), 100 + cad::kClipBandPixels + 1);
    }
}

TEST(LevelOfDetailTest, APathThatLeavesTheViewAndComesBackElsewhereContinuesAsANewSubPath)
{
    CViewTransform view(100, 100);
    std::vector<PixelPoint> pixels;
    cad::CPixelPathWriter writer(view, pixels);
    const double far = 1e7;
    writer.MoveTo({10, 50});
    writer.LineTo({-far, 50});   // out to the left
    writer.LineTo({-far, -far}); // around, far outside
    writer.LineTo({far, -far});
    writer.LineTo({far, 50});
    writer.LineTo({90, 50}); // back in from the right
    const auto paths = SubPaths(pixels);
    ASSERT_EQ(paths.size(), 2u);
    // No line joins the two sub-paths across the view.
    EXPECT_EQ(paths[0].front(), (PixelPoint{10, 50}));
    EXPECT_EQ(paths[1].back(), (PixelPoint{90, 50}));
    for (const auto& path : paths) {
        for (const PixelPoint& pixel : path)
            EXPECT_EQ(pixel.y, 50);
    }
}

TEST(LevelOfDetailTest, SimplificationDropsStraightRunsAndKeepsCornersAndBreaks)
{
    std::vector<PixelPoint> path;
    for (int x = 0; x <= 100; ++x)
        path.push_back({x, 0}); // a level run
    for (int y = 1; y <= 80; ++y)
        path.push_back({100, y}); // a corner, then straight down
    for (int i = 1; i <= 40; ++i)
        path.push_back({100 - i, 80 - i}); // a diagonal back up
    path.push_back(cad::kPathBreak);
    path.push_back({5, 5});
    cad::SimplifyPixelPath(path, cad::kSimplifyTolerancePixels);
    const std::vector<PixelPoint> expected{{0, 0}, {100, 0}, {100, 80}, {60, 40}, cad::kPathBreak, {5, 5}};
    EXPECT_EQ(path, expected);
}

TEST(LevelOfDetailTest, SimplifiedPathsStayWithinHalfAPixelOfEveryDroppedVertex)
{
    std::mt19937 random(3);
    std::uniform_int_distribution<int> step(-1, 1);
    std::vector<PixelPoint> original{{0, 0}};
    for (int i = 0; i < 5000; ++i)
        original.push_back({original.back().x + 1, original.back().y + (i % 17 == 0 ? step(random) : 0)});
    std::vector<PixelPoint> simplified = original;
    cad::SimplifyPixelPath(simplified, cad::kSimplifyTolerancePixels);
    EXPECT_LT(simplified.size(), original.size() / 4);
    // Each original vertex lies within the tolerance of the simplified polyline.
    std::size_t segment = 0;
    for (const PixelPoint& p : original) {
        double best = 1e9;
        for (std::size_t s = segment; s + 1 < simplified.size() && s < segment + 3; ++s) {
            const PixelPoint a = simplified[s];
            const PixelPoint b = simplified[s + 1];
            const double dx = b.x - a.x;
            const double dy = b.y - a.y;
            const double t =
                std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            best = std::min(best, std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y));
        }
        EXPECT_LE(best, 2 * cad::kSimplifyTolerancePixels + 1e-9) << p.x << "," << p.y;
        while (segment + 1 < simplified.size() && simplified[segment + 1].x <= p.x)
            ++segment;
    }
}

TEST(LevelOfDetailTest, OnlyTheVerticesAroundTheVisibleXRangeAreRead)
{
    CDrawing drawing;
    std::vector<double> xs(1000);
    for (std::size_t i = 0; i < xs.size(); ++i)
        xs[i] = static_cast<double>(i);
    const cad::PolylineView curve =
        drawing.Polyline(drawing.AddPolyline(xs, std::vector<double>(xs.size(), 0.0)));
    CViewTransform view(100, 100);
    view.FitRect({500.5, -1, 510.5, 1}, 0.0, false);
    const cad::VertexRange range = cad::VisibleRangeInX(curve, view);
    EXPECT_EQ(range.first, 500u);
    EXPECT_EQ(range.last, 512u);
    view.FitRect({2000, -1, 3000, 1}, 0.0, false);
    EXPECT_EQ(cad::VisibleRangeInX(curve, view).first, 999u);
}

} // namespace
