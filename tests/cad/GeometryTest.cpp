// Arcs from bulges and their tessellation, and the view transform: zoom about
// a point keeps that point, fitting shows a rectangle whole, other sizes show
// the same part of the drawing.

#include "cad/BulgeArc.h"
#include "cad/ViewTransform.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace {

using cad::CViewTransform;
using cad::ScreenPoint;
using cad::WorldPoint;
using cad::WorldRect;

// Shorthand for the angles that build the bulge cases below.
constexpr double kPi = std::numbers::pi;

struct BulgeCase
{
    const char* what;
    WorldPoint from;
    WorldPoint to;
    double bulge;
    WorldPoint centre;
    double radius;
    WorldPoint middle; // the arc's point halfway along its sweep
};

TEST(BulgeArcTest, ABulgeGivesTheArcItsSignAndSizeDescribe)
{
    // A bulge is the tangent of a quarter of the arc's sweep. For a quarter circle that is tan(90°
    // / 4) = tan(pi / 8). Its reciprocal, tan(3pi / 8), is the bulge for a three-quarter sweep,
    // and the minus sign there makes the arc clockwise.
    const double quarter = std::tan(kPi / 8);
    const BulgeCase cases[] = {
        {"half circle counter-clockwise, below a rightward chord", {0, 0}, {2, 0}, 1, {1, 0}, 1, {1, -1}},
        {"half circle clockwise, above", {0, 0}, {2, 0}, -1, {1, 0}, 1, {1, 1}},
        {"quarter circle counter-clockwise",
         {1, 0},
         {0, 1},
         quarter,
         {0, 0},
         1,
         {std::sqrt(0.5), std::sqrt(0.5)}},
        {"three quarters clockwise",
         {1, 0},
         {0, 1},
         -1 / quarter,
         {0, 0},
         1,
         {-std::sqrt(0.5), -std::sqrt(0.5)}},
    };
    for (const BulgeCase& c : cases) {
        const cad::BulgeArc arc = cad::ArcFromBulge(c.from, c.to, c.bulge);
        EXPECT_NEAR(arc.centre.x, c.centre.x, 1e-12) << c.what;
        EXPECT_NEAR(arc.centre.y, c.centre.y, 1e-12) << c.what;
        EXPECT_NEAR(arc.radius, c.radius, 1e-12) << c.what;
        // PointOnArc takes a fraction of the sweep: 0.5 must give the case's middle point and 1.0
        // the chord's end.
        const WorldPoint middle = cad::PointOnArc(arc, 0.5);
        EXPECT_NEAR(middle.x, c.middle.x, 1e-12) << c.what;
        EXPECT_NEAR(middle.y, c.middle.y, 1e-12) << c.what;
        const WorldPoint end = cad::PointOnArc(arc, 1.0);
        EXPECT_NEAR(end.x, c.to.x, 1e-12) << c.what;
        EXPECT_NEAR(end.y, c.to.y, 1e-12) << c.what;
    }
    // A zero bulge, or a start equal to the end, gives radius 0.
    EXPECT_EQ(cad::ArcFromBulge({0, 0}, {1, 0}, 0).radius, 0.0);
    EXPECT_EQ(cad::ArcFromBulge({1, 1}, {1, 1}, 1).radius, 0.0);
}

TEST(BulgeArcTest, ArcExtentsReachOnlyTheQuadrantPointsOnTheSweep)
{
    // Three quarters clockwise from (1, 0) to (0, 1): through (0, -1) and (-1, 0), not (1, 1)'s side.
    const WorldRect extents = cad::ArcExtents({1, 0}, {0, 1}, -1 / std::tan(kPi / 8));
    // Left and bottom reach -1 because the sweep passes (-1, 0) and (0, -1). Right and top are 1
    // because the endpoints (1, 0) and (0, 1) lie there.
    EXPECT_DOUBLE_EQ(extents.left, -1);
    EXPECT_DOUBLE_EQ(extents.bottom, -1);
    EXPECT_DOUBLE_EQ(extents.right, 1);
    EXPECT_DOUBLE_EQ(extents.top, 1);
    const WorldRect quarter = cad::ArcExtents({1, 0}, {0, 1}, std::tan(kPi / 8));
    // The counter-clockwise quarter stays in the first quadrant, so its box starts at 0, not at
    // the circle's -1.
    EXPECT_DOUBLE_EQ(quarter.left, 0);
    EXPECT_DOUBLE_EQ(quarter.bottom, 0);
}

TEST(BulgeArcTest, TessellatedArcsStayWithinTheChordErrorOnTheScreenAtEveryZoom)
{
    // Scales from 0.01 to 2e6 pixels per unit make the unit-radius arc range from a hundredth of a
    // pixel to two million pixels across the screen.
    for (const double pixelsPerUnit : {0.01, 1.0, 37.0, 5000.0, 2e6}) {
        CViewTransform view(800, 600);
        view.SetScale(pixelsPerUnit, pixelsPerUnit);
        // The list is seeded with the start point; the call appends the rest and must end exactly
        // at the end point.
        std::vector<ScreenPoint> points{view.ToScreen({-1, 0})};
        // 0.25 is the allowed gap, in pixels, between the arc and each chord.
        cad::AppendArcScreenPoints({-1, 0}, {1, 0}, 1.0, view, 0.25, points);
        ASSERT_GE(points.size(), 2u);
        EXPECT_EQ(points.back(), view.ToScreen({1, 0}));
        const ScreenPoint centre = view.ToScreen({0, 0});
        const double radius = pixelsPerUnit;
        for (std::size_t i = 1; i < points.size(); ++i) {
            // The arc strays most from a chord at the chord's middle.
            const ScreenPoint middle{(points[i - 1].x + points[i].x) / 2,
                                     (points[i - 1].y + points[i].y) / 2};
            // The error is the screen radius minus the distance from the circle's centre to the
            // chord's middle. The extra 1e-6 * radius tolerance absorbs rounding at the largest
            // scales.
            const double error = radius - std::hypot(middle.x - centre.x, middle.y - centre.y);
            EXPECT_LE(error, 0.25 + 1e-6 * radius) << pixelsPerUnit << " px per unit, chord " << i;
        }
        // Tiny arcs cost one chord, not a fixed number.
        if (radius < 0.25) {
            EXPECT_EQ(points.size(), 2u);
        }
    }
}

TEST(ViewTransformTest, ZoomingAboutAPointKeepsTheWorldPointUnderIt)
{
    const ScreenPoint anchors[] = {{0, 0}, {123.5, 77.25}, {799, 599}, {400, 300}};
    // Factors above and below 1, down to 1e-3, are applied to a view fitted around world y 1000 to
    // 1040, far from the origin.
    for (const double factor : {1.25, 0.8, 7.0, 1e-3}) {
        for (const ScreenPoint anchor : anchors) {
            CViewTransform view(800, 600);
            view.FitRect({-3, 1000, 50, 1040}, 0.05, true);
            const WorldPoint before = view.ToWorld(anchor);
            view.ZoomAbout(anchor, factor);
            const ScreenPoint after = view.ToScreen(before);
            EXPECT_NEAR(after.x, anchor.x, 1e-6) << factor;
            EXPECT_NEAR(after.y, anchor.y, 1e-6) << factor;
            // Scaling x and y by reciprocal factors must keep the anchor fixed as well.
            view.ZoomAboutX(anchor, factor);
            view.ZoomAboutY(anchor, 1 / factor);
            EXPECT_NEAR(view.ToScreen(before).x, anchor.x, 1e-6);
            EXPECT_NEAR(view.ToScreen(before).y, anchor.y, 1e-6);
        }
    }
}

TEST(ViewTransformTest, FittingShowsTheRectangleWholeAndCentred)
{
    CViewTransform view(800, 400);
    const WorldRect wide{0, 0, 100, 10};
    // With one scale for both axes, the 100 by 10 rectangle on 800 pixels is limited by its width
    // (8 px per unit). It spans the full width, and the 50 units of height are centred on y 5.
    view.FitRect(wide, 0.0, true);
    WorldRect visible = view.VisibleRect();
    EXPECT_NEAR(visible.left, 0, 1e-9);
    EXPECT_NEAR(visible.right, 100, 1e-9);
    EXPECT_NEAR(visible.Centre().y, 5, 1e-9);
    EXPECT_DOUBLE_EQ(view.PixelsPerUnitX(), view.PixelsPerUnitY());

    // With separate scales the height is fitted too, so the bottom and top match exactly.
    view.FitRect(wide, 0.0, false);
    visible = view.VisibleRect();
    EXPECT_NEAR(visible.bottom, 0, 1e-9);
    EXPECT_NEAR(visible.top, 10, 1e-9);

    // A single point or a level line keeps a usable scale.
    view.FitRect({5, 5, 5, 5}, 0.05, true);
    EXPECT_NEAR(view.VisibleRect().Centre().x, 5, 1e-9);
    EXPECT_GT(view.PixelsPerUnitX(), 0);
    view.FitRect({0, 3, 10, 3}, 0.0, true);
    EXPECT_NEAR(view.VisibleRect().Width(), 10, 1e-9);
}

TEST(ViewTransformTest, AnotherSizeShowsTheSamePartOfTheDrawing)
{
    CViewTransform view(640, 480);
    view.FitRect({-10, -5, 30, 25}, 0.0, false);
    const WorldRect visible = view.VisibleRect();
    // Without one scale for both axes, ForSize maps the same world rectangle onto the new size.
    const WorldRect larger = view.ForSize(1920, 1080, false).VisibleRect();
    EXPECT_NEAR(larger.left, visible.left, 1e-9);
    EXPECT_NEAR(larger.right, visible.right, 1e-9);
    EXPECT_NEAR(larger.bottom, visible.bottom, 1e-9);
    EXPECT_NEAR(larger.top, visible.top, 1e-9);
    // With one scale for both axes, the other size shows at least the same part.
    const WorldRect uniform = view.ForSize(1920, 1080, true).VisibleRect();
    EXPECT_LE(uniform.left, visible.left + 1e-9);
    EXPECT_GE(uniform.right, visible.right - 1e-9);
    EXPECT_LE(uniform.bottom, visible.bottom + 1e-9);
    EXPECT_GE(uniform.top, visible.top - 1e-9);
}

TEST(ViewTransformTest, PanningMovesThePictureWithTheDrag)
{
    CViewTransform view(200, 100);
    const WorldPoint point{3, 4};
    const ScreenPoint before = view.ToScreen(point);
    // A drag of 15 pixels along x and -7 along y moves each point's screen position by exactly
    // that much.
    view.PanByPixels(15, -7);
    EXPECT_DOUBLE_EQ(view.ToScreen(point).x, before.x + 15);
    EXPECT_DOUBLE_EQ(view.ToScreen(point).y, before.y - 7);
}

} // namespace
