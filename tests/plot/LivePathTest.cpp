// The live path of a test run: pieces that join, the laser lines, and points
// the drawing cannot take.
#include "plot/draw/LivePath.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

using Piece = std::vector<cad::WorldPoint>;
using Pieces = std::vector<Piece>;

struct Point
{
    double x, y;
    bool laser1, laser2;
};

struct LiveCase
{
    const char* name;
    std::vector<std::vector<Point>> flushes; // the points added before each flush
    Pieces path;
    Pieces laser1;
    Pieces laser2;
};

// Collects the vertices of each polyline drawn in the given colour, in the order Polylines()
// returns them, so a case can list its expected pieces per colour.
Pieces PiecesIn(const cad::CDrawing& drawing, cad::CadColour colour)
{
    Pieces pieces;
    for (const cad::PolylineHandle handle : drawing.Polylines()) {
        if (drawing.DrawnColour(handle) != colour)
            continue;
        const cad::PolylineView line = drawing.Polyline(handle);
        Piece piece;
        for (std::size_t i = 0; i < line.VertexCount(); ++i)
            piece.push_back(line.Vertex(i));
        pieces.push_back(piece);
    }
    return pieces;
}

class LivePathDrawing : public testing::TestWithParam<LiveCase>
{
};

// Each flush draws only the points added since the previous flush, starting each piece from the
// last point drawn before it. Every polyline must end up on the layer passed to Flush.
TEST_P(LivePathDrawing, EachFlushAddsOnlyTheNewPointsJoinedToTheLastOnes)
{
    const LiveCase& c = GetParam();
    cad::CDrawing drawing;
    const cad::LayerHandle layer = drawing.AddLayer("Layer1", "green");
    CLivePath path;
    for (const std::vector<Point>& points : c.flushes) {
        for (const Point& p : points)
            path.Add(p.x, p.y, p.laser1, p.laser2);
        path.Flush(drawing, layer);
    }
    EXPECT_EQ(PiecesIn(drawing, CLivePath::kPathColour), c.path);
    EXPECT_EQ(PiecesIn(drawing, CLivePath::kLaser1Colour), c.laser1);
    EXPECT_EQ(PiecesIn(drawing, CLivePath::kLaser2Colour), c.laser2);
    for (const cad::PolylineHandle handle : drawing.Polylines())
        EXPECT_EQ(drawing.Polyline(handle).layer, layer);
}

// An infinite coordinate is enough to make a point not finite.
constexpr double kInf = std::numeric_limits<double>::infinity();

// Traced through the first case: the first flush draws the path and laser 1 from (0,0) to (1,0),
// but laser 2 only at (1,0), its first point. The third point joins laser 2 to its own last point,
// (1,0). The fourth point joins laser 1 from (1,0) to (2,1), passing over (1,1), where laser 1 was
// off.
INSTANTIATE_TEST_SUITE_P(
    Cases, LivePathDrawing,
    testing::Values(
        LiveCase{"PiecesJoinAndEachLaserLineHasItsOwnJoints",
                 {{{0, 0, true, false}, {1, 0, true, true}}, {{1, 1, false, true}}, {{2, 1, true, false}}},
                 {{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}, {{1, 1}, {2, 1}}},
                 {{{0, 0}, {1, 0}}, {{1, 0}, {2, 1}}},
                 {{{1, 0}}, {{1, 0}, {1, 1}}}},
        LiveCase{"AFlushWithoutNewPointsAddsNothing", {{{0, 0, false, false}}, {}, {}}, {{{0, 0}}}, {}, {}},
        LiveCase{"APointThatIsNotFiniteIsNeitherDrawnNorAJoint",
                 {{{0, 0, false, false}, {kInf, 1, false, false}}, {{2, 0, false, false}}},
                 {{{0, 0}}, {{0, 0}, {2, 0}}},
                 {},
                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A flush to a layer from a cleared drawing returns false and keeps its points, which are drawn on
// the next flush to a live layer. Reset drops the joint and the count, so (5,5) forms a piece on
// its own and PointCount is 1.
TEST(LivePath, PointsWaitWhileTheLayerIsGoneAndResetForgetsTheJoint)
{
    cad::CDrawing drawing;
    const cad::LayerHandle stale = drawing.AddLayer("Layer1", "green");
    drawing.Clear(); // a plot put another drawing in the view
    CLivePath path;
    path.Add(1, 1, false, false);
    EXPECT_FALSE(path.Flush(drawing, stale));
    EXPECT_EQ(drawing.PolylineCount(), 0u);
    const cad::LayerHandle layer = drawing.AddLayer("Layer1", "green");
    EXPECT_TRUE(path.Flush(drawing, layer));
    EXPECT_EQ(PiecesIn(drawing, CLivePath::kPathColour), (Pieces{{{1, 1}}}));

    path.Reset();
    drawing.ClearLayer(layer);
    path.Add(5, 5, false, false);
    path.Flush(drawing, layer);
    EXPECT_EQ(PiecesIn(drawing, CLivePath::kPathColour), (Pieces{{{5, 5}}})) << "a new run starts afresh";
    EXPECT_EQ(path.PointCount(), 1u);
}

} // namespace
