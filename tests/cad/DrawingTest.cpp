// The drawing's flat storage: layers with colour names, polylines built
// vertex by vertex or at once, bulges kept only where there are arcs,
// extents that include arcs and circles, and handles that stay valid or
// become invalid as layers and drawings are cleared.

#include "cad/Drawing.h"

#include "cad/NamedColours.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

using cad::CadColour;
using cad::CDrawing;
using cad::PolylineHandle;

// Copies a span into a vector so that EXPECT_EQ can compare a view's spans with the expected
// vectors and print both sides when they differ.
std::vector<double> Copy(std::span<const double> values)
{
    return {values.begin(), values.end()};
}

struct ColourNameCase
{
    const char* name;
    std::optional<CadColour> colour;
};

TEST(NamedColoursTest, KnownNamesAndHexGiveTheirColourOthersNothing)
{
    // Names match whatever their case, as "Red" and "WHITE" show. A '#' with six hex digits of
    // either case gives one byte per digit pair. Five digits, a sign or a non-hex letter after the
    // '#' give nothing, and so do a name that only starts like a known one and the empty string.
    const ColourNameCase cases[] = {
        {"green", CadColour{0, 255, 0}},
        {"Red", CadColour{255, 0, 0}},
        {"WHITE", CadColour{255, 255, 255}},
        {"#1a2B3c", CadColour{0x1a, 0x2b, 0x3c}},
        {"#12345", std::nullopt},
        {"#-12345", std::nullopt},
        {"#12345g", std::nullopt},
        {"greenish", std::nullopt},
        {"", std::nullopt},
    };
    // Streaming the name into each expectation shows which case failed.
    for (const ColourNameCase& c : cases)
        EXPECT_EQ(cad::ColourFromName(c.name), c.colour) << c.name;
}

TEST(DrawingTest, LayersTakeTheirColourByNameAndAnUnknownNameIsToldAndDrawnWhite)
{
    CDrawing drawing;
    const auto layer1 = drawing.AddLayer("Layer1", "green");
    const auto layer2 = drawing.AddLayer("Layer2", "red");
    // "chartreusey" is no known colour, yet the layer is still created, drawn white, and its name
    // kept for UnknownColourName.
    const auto odd = drawing.AddLayer("Odd", "chartreusey");
    EXPECT_EQ(drawing.LayerColour(layer1), (CadColour{0, 255, 0}));
    EXPECT_EQ(drawing.LayerColour(layer2), (CadColour{255, 0, 0}));
    EXPECT_EQ(drawing.LayerColour(odd), (CadColour{255, 255, 255}));
    EXPECT_EQ(drawing.UnknownColourName(), "chartreusey");
    EXPECT_EQ(drawing.FindLayer("Layer2"), layer2);
    // Adding a name again gives the same layer in the new colour.
    EXPECT_EQ(drawing.AddLayer("Layer1", "blue"), layer1);
    EXPECT_EQ(drawing.LayerColour(layer1), (CadColour{0, 0, 255}));
    // The count is four, not three: the drawing already holds one layer before any are added, and
    // adding Layer1 again creates none.
    EXPECT_EQ(drawing.LayerCount(), 4u);
}

TEST(DrawingTest, VerticesAddedOneByOneEqualAWholePolylineAndArcsAloneKeepBulges)
{
    const std::vector<double> xs{0, 1, 2, 3};
    const std::vector<double> ys{5, 6, 5, 4};
    const std::vector<double> bulges{0, 1, 0, 0};
    CDrawing drawing;
    // The three polylines share the same points. "whole" gets every bulge at once, "straight" gets
    // no bulges, and "built" goes through BeginPolyline, AddVertex and EndPolyline with the same
    // bulges as "whole".
    const PolylineHandle whole = drawing.AddPolyline(xs, ys, bulges);
    const PolylineHandle straight = drawing.AddPolyline(xs, ys);
    const PolylineHandle built = drawing.BeginPolyline();
    for (std::size_t i = 0; i < xs.size(); ++i)
        drawing.AddVertex(xs[i], ys[i], bulges[i]);
    drawing.EndPolyline();

    // Building vertex by vertex must give the same stored arrays as adding the whole polyline at
    // once.
    for (const PolylineHandle handle : {whole, built}) {
        const cad::PolylineView view = drawing.Polyline(handle);
        EXPECT_EQ(Copy(view.xs), xs);
        EXPECT_EQ(Copy(view.ys), ys);
        EXPECT_EQ(Copy(view.bulges), bulges);
        EXPECT_FALSE(view.advancesInX) << "an arc does not advance along x";
    }
    // A polyline with no arcs stores an empty bulge array, not a run of zeros.
    EXPECT_TRUE(drawing.Polyline(straight).bulges.empty());
    EXPECT_TRUE(drawing.Polyline(straight).advancesInX);
    // 12 is three polylines of four vertices each, counted across the whole drawing.
    EXPECT_EQ(drawing.VertexCount(), 12u);
}

TEST(DrawingTest, VerticesThatAreNotFiniteAreDroppedAndInvalidHandlesChangeNothing)
{
    CDrawing drawing;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const PolylineHandle polyline = drawing.BeginPolyline();
    drawing.AddVertex(0, 0);
    drawing.AddVertex(nan, 1);
    drawing.AddVertex(1, inf);
    drawing.AddVertex(2, 2, nan);
    drawing.EndPolyline();
    // The NaN x and the infinite y each drop their vertex. The NaN bulge keeps its vertex at x 2
    // and leaves the bulge array empty, so it counts as no arc.
    EXPECT_EQ(Copy(drawing.Polyline(polyline).xs), (std::vector<double>{0, 2}));
    EXPECT_TRUE(drawing.Polyline(polyline).bulges.empty());

    // A default-constructed handle refers to nothing. The setters below must ignore it, and
    // Polyline must still return an empty view for it.
    const PolylineHandle stale{};
    drawing.SetObjectColour(stale, {1, 2, 3});
    drawing.SetClosed(stale, true);
    EXPECT_FALSE(drawing.IsValid(stale));
    EXPECT_EQ(drawing.Polyline(stale).VertexCount(), 0u);
    // A circle whose centre is NaN is not stored, so the handle returned for it is invalid.
    EXPECT_FALSE(drawing.IsValid(drawing.AddCircle({nan, 0}, 1)));
}

struct AdvanceCase
{
    const char* what;
    std::vector<double> xs;
    std::vector<double> bulges;
    bool closed;
    bool advances;
};

TEST(DrawingTest, OnlyOpenPolylinesWhoseXNeverFallsAndWithoutArcsAdvanceAlongX)
{
    // A repeated x still advances, because x never falls. One fall in x, any nonzero bulge, or
    // closing the polyline (its closing segment runs from x 3 back to x 0) each rules advancing
    // out.
    const AdvanceCase cases[] = {
        {"rising x", {0, 1, 2, 3}, {}, false, true},
        {"repeated x (a vertical step)", {0, 1, 1, 2}, {}, false, true},
        {"x falls once", {0, 2, 1, 3}, {}, false, false},
        {"an arc", {0, 1, 2, 3}, {0, 0.5, 0, 0}, false, false},
        {"closed", {0, 1, 2, 3}, {}, true, false},
    };
    for (const AdvanceCase& c : cases) {
        CDrawing drawing;
        // Every y is 1, so only the x values, the bulges and closing decide each case.
        const std::vector<double> ys(c.xs.size(), 1.0);
        const PolylineHandle polyline = drawing.AddPolyline(c.xs, ys, c.bulges);
        drawing.SetClosed(polyline, c.closed);
        EXPECT_EQ(drawing.Polyline(polyline).advancesInX, c.advances) << c.what;
    }
}

TEST(DrawingTest, ClearingALayerKeepsTheOtherLayersObjectsWholeAndTheirHandlesValid)
{
    CDrawing drawing;
    const auto green = drawing.AddLayer("Layer1", "green");
    const auto red = drawing.AddLayer("Layer2", "red");
    std::vector<PolylineHandle> kept;
    std::vector<PolylineHandle> cleared;
    // Interleaved, so that clearing one layer leaves holes between the other's vertices.
    for (int i = 0; i < 4; ++i) {
        // Even i go on green and are kept, odd i go on red and are cleared, so the two layers'
        // vertices alternate in storage.
        drawing.SetCurrentLayer(i % 2 ? red : green);
        const std::vector<double> xs{i * 10.0, i * 10.0 + 1, i * 10.0 + 2};
        const std::vector<double> ys{1, 2, 3};
        // The bulge is 0.5 * i, so the kept polylines start with bulge 0 (i = 0) and 1.0 (i = 2).
        // The loop below checks that these bulges survive the clear.
        const std::vector<double> bulges{0.5 * i, 0, 0};
        (i % 2 ? cleared : kept).push_back(drawing.AddPolyline(xs, ys, bulges));
    }
    drawing.SetCurrentLayer(red);
    const auto circle = drawing.AddCircle({0, 0}, 1);

    drawing.ClearLayer(red);
    EXPECT_FALSE(drawing.IsValid(circle));
    for (const PolylineHandle handle : cleared)
        EXPECT_FALSE(drawing.IsValid(handle));
    ASSERT_EQ(drawing.PolylineCount(), 2u);
    // Two kept polylines of three vertices each remain; the six vertices of the cleared ones are
    // gone.
    EXPECT_EQ(drawing.VertexCount(), 6u);
    for (std::size_t k = 0; k < kept.size(); ++k) {
        const cad::PolylineView view = drawing.Polyline(kept[k]);
        // The start is k * 20 because the kept polylines came from i = 0 and i = 2, whose x start
        // at i * 10.
        const double start = k * 20.0;
        EXPECT_EQ(Copy(view.xs), (std::vector<double>{start, start + 1, start + 2}));
        EXPECT_EQ(view.Bulge(0), k == 0 ? 0.0 : 1.0);
    }
    // New objects after the clear do not take the old handles' places.
    const PolylineHandle added = drawing.AddPolyline(std::vector<double>{7}, std::vector<double>{7});
    EXPECT_FALSE(drawing.IsValid(cleared.front()));
    EXPECT_TRUE(drawing.IsValid(added));
}

TEST(DrawingTest, ClearingTheDrawingInvalidatesEveryHandleAndRestoresTheFirstLayer)
{
    CDrawing drawing;
    const auto layer = drawing.AddLayer("Layer1", "green");
    drawing.SetCurrentLayer(layer);
    const PolylineHandle polyline = drawing.AddPolyline(std::vector<double>{0, 1}, std::vector<double>{0, 1});
    drawing.Clear();
    // Clear invalidates layer handles as well as object handles, and leaves only the layer named
    // "0" as current.
    EXPECT_FALSE(drawing.IsValid(layer));
    EXPECT_FALSE(drawing.IsValid(polyline));
    EXPECT_EQ(drawing.LayerCount(), 1u);
    EXPECT_EQ(drawing.LayerName(drawing.CurrentLayer()), "0");
    // A layer added anew is not the old handle.
    EXPECT_NE(drawing.AddLayer("Layer1", "green"), layer);
}

TEST(DrawingTest, ExtentsHoldArcsWhereTheyBulgeCirclesAndTheClosingSegment)
{
    CDrawing drawing;
    // A half circle below the chord from (0, 0) to (2, 0): counter-clockwise from left to right.
    drawing.AddPolyline(std::vector<double>{0, 2}, std::vector<double>{0, 0}, std::vector<double>{1, 0});
    cad::WorldRect extents = drawing.Extents();
    EXPECT_DOUBLE_EQ(extents.bottom, -1.0);
    EXPECT_DOUBLE_EQ(extents.top, 0.0);
    drawing.AddCircle({10, 10}, 3);
    extents = drawing.Extents();
    // The circle centred at (10, 10) with radius 3 pushes the right and the top out to 13.
    EXPECT_DOUBLE_EQ(extents.right, 13.0);
    EXPECT_DOUBLE_EQ(extents.top, 13.0);

    CDrawing closing;
    // The closing arc from (2, 0) back to (0, 0) bulges above only when the polyline is closed.
    const PolylineHandle loop =
        closing.AddPolyline(std::vector<double>{0, 2}, std::vector<double>{0, 0}, std::vector<double>{0, 1});
    EXPECT_DOUBLE_EQ(closing.Extents().top, 0.0);
    closing.SetClosed(loop, true);
    EXPECT_DOUBLE_EQ(closing.Extents().top, 1.0);
}

TEST(DrawingTest, ObjectColoursWinOverTheLayersUntilReset)
{
    CDrawing drawing;
    drawing.SetCurrentLayer(drawing.AddLayer("Layer2", "red"));
    const PolylineHandle polyline = drawing.AddPolyline(std::vector<double>{0, 1}, std::vector<double>{0, 1});
    // With no object colour set, the polyline is drawn in the colour of the layer that was current
    // when it was added, here Layer2's red.
    EXPECT_EQ(drawing.DrawnColour(polyline), (CadColour{255, 0, 0}));
    drawing.SetObjectColour(polyline, {1, 2, 3});
    EXPECT_EQ(drawing.DrawnColour(polyline), (CadColour{1, 2, 3}));
    drawing.ResetObjectColour(polyline);
    EXPECT_EQ(drawing.DrawnColour(polyline), (CadColour{255, 0, 0}));
}

TEST(DrawingTest, EveryChangeGivesARevisionNoOtherDrawingHas)
{
    CDrawing first;
    CDrawing second;
    // Two new drawings already differ, so a revision tells drawings apart as well as changes.
    EXPECT_NE(first.Revision(), second.Revision());
    const auto before = first.Revision();
    first.AddCircle({0, 0}, 1);
    EXPECT_NE(first.Revision(), before);
}

} // namespace
