// Picking among many vertices and the distance command: the index finds what
// a search of every vertex and segment finds, arcs are measured as arcs,
// hidden layers are not picked, and a stale index answers nothing.

#include "cad/DistanceMeasurement.h"
#include "cad/Drawing.h"
#include "cad/SpatialIndex.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

using cad::CDrawing;
using cad::CSpatialIndex;
using cad::WorldPoint;

// Thirty polylines of 700 random vertices in the square from -1000 to 1000, indexed once in SetUp.
// A test that changes the drawing must call Build again, since the index answers only for the
// revision it was built for.
class SpatialIndexTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::mt19937 random(11);
        std::uniform_real_distribution<double> coordinate(-1000, 1000);
        for (int p = 0; p < 30; ++p) {
            std::vector<double> xs(700);
            std::vector<double> ys(xs.size());
            for (std::size_t i = 0; i < xs.size(); ++i) {
                xs[i] = coordinate(random);
                ys[i] = coordinate(random);
            }
            polylines.push_back(drawing.AddPolyline(xs, ys));
        }
        index.Build(drawing);
    }

    // The nearest vertex by looking at every one.
    std::pair<std::size_t, double> BruteForceNearest(WorldPoint point) const
    {
        // The winner is coded as polyline position times 10000 plus vertex index, which stays
        // unique while polylines hold fewer than 10000 vertices: vertex 42 of polyline 3 is 30042.
        // The strict comparison keeps the first of equally near vertices.
        std::pair<std::size_t, double> best{0, 1e300};
        for (std::size_t p = 0; p < polylines.size(); ++p) {
            const cad::PolylineView view = drawing.Polyline(polylines[p]);
            for (std::size_t i = 0; i < view.VertexCount(); ++i) {
                const double distance = std::hypot(view.xs[i] - point.x, view.ys[i] - point.y);
                if (distance < best.second)
                    best = {p * 10000 + i, distance};
            }
        }
        return best;
    }

    CDrawing drawing;
    std::vector<cad::PolylineHandle> polylines;
    CSpatialIndex index;
};

TEST_F(SpatialIndexTest, TheNearestVertexIsTheOneASearchOfEveryVertexFinds)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<double> coordinate(-1500, 1500);
    for (int q = 0; q < 200; ++q) {
        const WorldPoint point{coordinate(random), coordinate(random)};
        const auto hit = index.NearestVertex(drawing, point);
        ASSERT_TRUE(hit);
        const auto [expected, distance] = BruteForceNearest(point);
        std::size_t polylineIndex = 0;
        // The hit names its polyline by handle; its position in polylines gives the same code as
        // the search of every vertex.
        while (!(polylines[polylineIndex] == hit->polyline))
            ++polylineIndex;
        EXPECT_EQ(polylineIndex * 10000 + hit->vertex, expected);
        EXPECT_DOUBLE_EQ(hit->distance, distance);
    }
}

TEST_F(SpatialIndexTest, NothingFartherThanTheLimitHiddenOrStaleIsPicked)
{
    const WorldPoint farAway{5000, 5000};
    // No coordinate exceeds 1000, so (5000, 5000) is at least about 5657 from every vertex: a
    // limit of 100 leaves no hit, while no limit finds one.
    EXPECT_FALSE(index.NearestVertex(drawing, farAway, 100.0));
    EXPECT_TRUE(index.NearestVertex(drawing, farAway));

    const WorldPoint onVertex = drawing.Polyline(polylines[3]).Vertex(42);
    // The polylines were added on the current layer, so hiding it must hide even a point lying
    // exactly on a vertex.
    drawing.SetLayerVisible(drawing.CurrentLayer(), false);
    EXPECT_FALSE(index.NearestVertex(drawing, onVertex)) << "the layer is hidden";
    drawing.SetLayerVisible(drawing.CurrentLayer(), true);

    // Adding a circle makes the index stale; until Build runs again it returns nothing even for an
    // exact vertex hit, and afterwards it finds vertex 42 at distance 0.
    drawing.AddCircle({0, 0}, 1);
    EXPECT_FALSE(index.IsBuiltFor(drawing));
    EXPECT_FALSE(index.NearestVertex(drawing, onVertex)) << "built for an older revision";
    index.Build(drawing);
    const auto hit = index.NearestVertex(drawing, onVertex);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->vertex, 42u);
    EXPECT_EQ(hit->distance, 0.0);
}

struct SegmentCase
{
    const char* what;
    WorldPoint query;
    std::size_t firstVertex;
    WorldPoint nearest;
};

TEST(SegmentPickingTest, TheNearestSegmentFollowsArcsAndTheClosingSegment)
{
    CDrawing drawing;
    // (0,0) -> (10,0) straight, (10,0) -> (10,10) a half circle bulging to the right
    // (counter-clockwise), (10,10) -> (0,10) straight, and closed back to (0,0).
    const auto polyline =
        drawing.AddPolyline(std::vector<double>{0, 10, 10, 0}, std::vector<double>{0, 0, 10, 10},
                            std::vector<double>{0, 1, 0, 0});
    // Closing adds segment 3 from (0, 10) back to (0, 0); the bulge of 1 makes segment 1 a half
    // circle with centre (10, 5) and radius 5.
    drawing.SetClosed(polyline, true);
    CSpatialIndex index;
    index.Build(drawing);
    // Each arc case tells arc from chord: (17, 5) is 2 from the arc but 7 from the chord x = 10,
    // and (14, 5) is 1 from the far point (15, 5) but 4 from the chord.
    const SegmentCase cases[] = {
        {"below the first segment", {4, -2}, 0, {4, 0}},
        {"right of the arc's far point", {17, 5}, 1, {15, 5}},
        {"inside the arc, near its far point", {14, 5}, 1, {15, 5}},
        {"left of the closing segment", {-3, 6}, 3, {0, 6}},
    };
    for (const SegmentCase& c : cases) {
        const auto hit = index.NearestSegment(drawing, c.query);
        ASSERT_TRUE(hit) << c.what;
        EXPECT_EQ(hit->firstVertex, c.firstVertex) << c.what;
        EXPECT_NEAR(hit->nearestPoint.x, c.nearest.x, 1e-9) << c.what;
        EXPECT_NEAR(hit->nearestPoint.y, c.nearest.y, 1e-9) << c.what;
    }
}

// Picks before Start return nothing. After it, the first pick of a pair is held as pending and
// Preview measures to it, (1, 2) to (1, 5) giving 3; the second pick (4, 6) returns dx 3, dy 4 and
// distance 5.
TEST(DistanceMeasurementTest, PairsOfPicksGiveDistancesUntilTheCommandEnds)
{
    cad::CDistanceMeasurement measurement;
    EXPECT_FALSE(measurement.Pick({0, 0})) << "not started";
    measurement.Start();
    EXPECT_FALSE(measurement.Pick({1, 2}));
    ASSERT_TRUE(measurement.PendingPoint());
    const auto preview = measurement.Preview({1, 5});
    ASSERT_TRUE(preview);
    EXPECT_DOUBLE_EQ(preview->distance, 3.0);
    const auto first = measurement.Pick({4, 6});
    ASSERT_TRUE(first);
    EXPECT_DOUBLE_EQ(first->distance, 5.0);
    EXPECT_DOUBLE_EQ(first->dx, 3.0);
    EXPECT_DOUBLE_EQ(first->dy, 4.0);
    // The next pair starts afresh.
    EXPECT_FALSE(measurement.Pick({0, 0}));
    EXPECT_TRUE(measurement.PendingPoint());
    // End clears the running state, the pending point and the last result, and later picks return
    // nothing.
    measurement.End();
    EXPECT_FALSE(measurement.IsRunning());
    EXPECT_FALSE(measurement.PendingPoint());
    EXPECT_FALSE(measurement.LastResult());
    EXPECT_FALSE(measurement.Pick({3, 3}));
}

} // namespace
