// The view as a user drives it, rendered offscreen: arcs land on the pixels
// they should, the reduced drawing of a huge curve paints what every vertex
// paints, the wheel zooms about the cursor, dragging pans, clicks pick, the
// right button zooms to a rectangle, the distance command measures until
// Escape, and the SVG export is a document that holds the geometry.

#include "cad/CadView.h"

#include "app/core/UiLanguage.h"
#include "cad/CadRenderer.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <QXmlStreamReader>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

using cad::WorldPoint;
using cad::WorldRect;

// SetUp shows a 400 x 300 view and waits until it is exposed, so its size and transform are
// settled before a test zooms; tests that resize afterwards rely on the view rezooming.
class CadViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view.resize(400, 300);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    QImage Render()
    {
        // Rendering through RenderTo into an offscreen RGB32 image the size of the view keeps the
        // pixel checks independent of the screen.
        QImage image(view.size(), QImage::Format_RGB32);
        QPainter painter(&image);
        view.RenderTo(painter, image.size());
        return image;
    }

    void Mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        // Events are delivered synchronously with sendEvent, with the global position taken from
        // mapToGlobal and no modifiers.
        QMouseEvent event(type, at, view.mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&view, &event);
    }

    void Click(QPointF at)
    {
        Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }

    void Drag(QPointF from, QPointF to, Qt::MouseButton button)
    {
        Mouse(QEvent::MouseButtonPress, from, button, button);
        // Four moves at quarter steps between press and release, so the drag handlers see
        // intermediate positions and the last move lands exactly on the target.
        for (int step = 1; step <= 4; ++step)
            Mouse(QEvent::MouseMove, from + (to - from) * step / 4.0, Qt::NoButton, button);
        Mouse(QEvent::MouseButtonRelease, to, button, Qt::NoButton);
    }

    void Wheel(QPointF at, int angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The vertical angle delta is the wheel amount, where 120 is one notch; the pixel delta is
        // left empty.
        QWheelEvent event(at, view.mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view, &event);
    }

    CCadView view;
};

bool IsInk(const QImage& image, int x, int y)
{
    // The background is black, so any other colour counts as ink; positions outside the image
    // never do.
    return image.rect().contains(x, y) && image.pixelColor(x, y) != QColor(Qt::black);
}

bool InkNear(const QImage& image, QPoint at)
{
    // A tolerance of one pixel each way absorbs the rounding between the exact point and the
    // rasterized arc.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (IsInk(image, at.x() + dx, at.y() + dy))
                return true;
        }
    }
    return false;
}

TEST_F(CadViewTest, ABulgeOfOneDrawsAHalfCircleThroughTheExpectedPixels)
{
    view.resize(200, 200);
    // From (-50, 0) to (50, 0) counter-clockwise: the lower half of a circle of radius 50.
    view.Drawing().AddPolyline(std::vector<double>{-50, 50}, std::vector<double>{0, 0},
                               std::vector<double>{1, 0});
    view.ZoomToRect({-100, -100, 100, 100});
    const QImage image = Render();
    // At 200 x 200 pixels showing -100..100, one unit is one pixel and the origin is pixel (100,
    // 100), with y flipped. At 270 degrees, for example, the expected pixel is (floor(100 + 0),
    // floor(100 + 50)) = (100, 150).
    for (int degree = 180; degree <= 360; degree += 3) {
        const double angle = degree * std::numbers::pi / 180;
        const QPoint expected(static_cast<int>(std::floor(100 + 50 * std::cos(angle))),
                              static_cast<int>(std::floor(100 - 50 * std::sin(angle))));
        EXPECT_TRUE(InkNear(image, expected)) << degree << " degrees";
    }
    // Nothing but the arc: no chord, no upper half, nothing away from the circle.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (IsInk(image, x, y)) {
                // Row 99 or below keeps all ink in the lower half on screen, allowing one row for
                // the line reaching the end points.
                EXPECT_GE(y, 99) << x << "," << y;
                // Pixel centres, at +0.5, must lie within 1.5 pixels of the radius of 50, which
                // allows for line width and rounding.
                EXPECT_NEAR(std::hypot(x + 0.5 - 100, y + 0.5 - 100), 50.0, 1.5) << x << "," << y;
            }
        }
    }
}

TEST_F(CadViewTest, TheReducedDrawingOfASpikyMillionPointSignalPaintsTheSamePixelsAsEveryVertex)
{
    view.resize(1000, 600);
    // The fixed seed gives the same signal on every run. Every 997th sample gets a spike of up to
    // 400, so lone single-sample peaks test that the reduction keeps extremes.
    std::mt19937 random(1);
    std::normal_distribution<double> noise(0.0, 3.0);
    std::uniform_real_distribution<double> spike(-400.0, 400.0);
    std::vector<double> xs(1'000'000);
    std::vector<double> ys(xs.size());
    for (std::size_t i = 0; i < xs.size(); ++i) {
        // A million samples 0.001 apart span x 0..1000; across 1000 pixels, that is a thousand
        // vertices per column in the first view.
        xs[i] = i * 0.001;
        ys[i] = 100 * std::sin(i * 2e-5) + noise(random) + (i % 997 == 0 ? spike(random) : 0.0);
    }
    view.Drawing().AddPolyline(xs, ys);
    const WorldRect views[] = {
        {0, -500, 1000, 500},     // the whole signal, a thousand vertices a column
        {412.3, -150, 414.1, 80}, // zoomed until vertices are pixels apart
        {-300, -600, 200, 400},   // the start off the left edge
        {990.5, -20, 1003, 30},   // the end off the right edge, spikes off the top and bottom
    };
    // With non-uniform scale, ZoomToRect maps each rect exactly onto the image in both axes, so
    // each column covers one thousandth of the rect's width.
    view.SetUniformScale(false);
    for (const WorldRect& rect : views) {
        view.ZoomToRect(rect);
        view.SetLevelOfDetail(true);
        const QImage reduced = Render();
        const std::size_t reducedVertices = view.LastPaintedVertexCount();
        view.SetLevelOfDetail(false);
        const QImage full = Render();
        // The limit is four vertices per column over 1000 columns plus eight more; the second
        // check only requires that the reduction never paints more vertices than the full drawing.
        EXPECT_LE(reducedVertices, 4u * 1000 + 8) << "at most four vertices a column";
        EXPECT_LE(reducedVertices, view.LastPaintedVertexCount());
        std::size_t differing = 0;
        for (int y = 0; y < full.height(); ++y) {
            for (int x = 0; x < full.width(); ++x)
                differing += reduced.pixel(x, y) != full.pixel(x, y);
        }
        // The reduced drawing must match the full one pixel for pixel, not merely resemble it.
        EXPECT_EQ(differing, 0u);
    }
}

// Thousands of short polylines, as a CNC path is drawn: zig-zags a pixel or
// two high, steps along diagonals, half circles, polylines inside one pixel,
// a dashed one among them, in two colours that do not cross. Batched per
// colour (segments between neighbouring pixels handed over as points) they
// must paint what one draw call per polyline paints, at every zoom.
TEST(CadRendererBatchTest, ManySmallPolylinesPaintTheSamePixelsBatchedAsOneByOne)
{
    cad::CDrawing drawing;
    std::mt19937 random(7);
    std::uniform_real_distribution<double> jitter(-0.4, 0.4);
    for (int row = 0; row < 40; ++row) {
        for (int column = 0; column < 60; ++column) {
            // Polylines start 3 units apart with up to 0.4 of jitter and span 2.2 units (12
            // vertices 0.2 apart), so neighbours in a row never touch. Rows 20 and up are lifted
            // by 10 and drawn red, the others green, so the two colours never cross.
            const double x0 = column * 3.0 + jitter(random);
            const double y0 = row * 2.5 + (row >= 20 ? 10.0 : 0.0);
            std::vector<double> xs, ys, bulges;
            for (int v = 0; v < 12; ++v) {
                xs.push_back(x0 + v * 0.2);
                // Every third vertex, offset by the column, is raised 0.3 to make zig-zags; odd
                // rows also climb 0.15 per vertex, reaching 1.65, which stays under the 2.5 row
                // spacing.
                ys.push_back(y0 + ((v + column) % 3 == 0 ? 0.3 : 0.0) + (row % 2 ? v * 0.15 : 0.0));
                // In every seventh column, vertices 1, 5 and 9 get a bulge of 1, which makes a
                // half circle from each of them to the next vertex.
                bulges.push_back(column % 7 == 0 && v % 4 == 1 ? 1.0 : 0.0);
            }
            const cad::PolylineHandle handle = drawing.AddPolyline(xs, ys, bulges);
            drawing.SetObjectColour(handle,
                                    row >= 20 ? cad::CadColour{255, 0, 0} : cad::CadColour{0, 255, 0});
            if (row == 5 && column == 5)
                drawing.SetStyle(handle, cad::LineStyle::Dashed);
        }
    }
    for (int dot = 0; dot < 200; ++dot) {
        // Each of these polylines spans 0.002 units, which even at 13.7 pixels per unit is about
        // 0.03 pixel, so it falls inside one pixel.
        const double x = dot * 0.9;
        drawing.AddPolyline(std::vector<double>{x, x + 0.001, x + 0.002},
                            std::vector<double>{-3, -3.001, -3});
    }
    // The non-integer last scale puts vertices off pixel boundaries.
    const double scales[] = {0.5, 2.0, 5.0, 13.7};
    for (const double scale : scales) {
        cad::CViewTransform view(400, 300);
        view.SetCentre({90, 50});
        view.SetScale(scale, scale);
        // Batched points are written into images of 32-bit pixels straight and
        // go through the painter otherwise (here: when it clips).
        const auto render = [&](bool batch, QImage::Format format, bool clipped, bool parallel = false) {
            QImage image(400, 300, format);
            QPainter painter(&image);
            if (clipped)
                painter.setClipRect(image.rect());
            CadRenderOptions options;
            options.batchLines = batch;
            if (parallel)
                options.parallelFromVertices = 0;
            CCadRenderer renderer;
            renderer.Render(painter, drawing, view, options);
            painter.end();
            // Converting to RGB32 lets images rendered into different formats be compared pixel by
            // pixel.
            return image.convertToFormat(QImage::Format_RGB32);
        };
        // Solid paths are written into images of 32-bit pixels straight and go
        // through the painter otherwise (here: when it clips); batched or not,
        // one target paints the same pixels.
        const struct
        {
            QImage::Format format;
            bool clipped;
        } targets[] = {{QImage::Format_RGB32, false},
                       {QImage::Format_ARGB32_Premultiplied, false},
                       {QImage::Format_RGB32, true}};
        for (const auto& target : targets) {
            const QImage oneByOne = render(false, target.format, target.clipped);
            const QImage batched = render(true, target.format, target.clipped);
            std::size_t differing = 0;
            std::size_t ink = 0;
            for (int y = 0; y < batched.height(); ++y) {
                for (int x = 0; x < batched.width(); ++x) {
                    differing += batched.pixel(x, y) != oneByOne.pixel(x, y);
                    ink += oneByOne.pixel(x, y) != QColor(Qt::black).rgb();
                }
            }
            const std::string where = "at " + std::to_string(scale) + " pixels a unit, format " +
                                      std::to_string(target.format) + (target.clipped ? ", clipped" : "");
            // Counting ink guards against both renders painting nothing, which would also make
            // them equal.
            EXPECT_GT(ink, 1000u) << where;
            EXPECT_EQ(differing, 0u) << where;
            // Projected half on a worker, one by one or batched, nothing changes.
            for (const bool batch : {false, true}) {
                const QImage parallel = render(batch, target.format, target.clipped, true);
                std::size_t differingInParallel = 0;
                for (int y = 0; y < parallel.height(); ++y) {
                    for (int x = 0; x < parallel.width(); ++x)
                        differingInParallel += parallel.pixel(x, y) != oneByOne.pixel(x, y);
                }
                EXPECT_EQ(differingInParallel, 0u) << where << (batch ? ", batched" : "") << ", in parallel";
            }
        }
    }
}

// Long segments written straight into an image: one pixel per step along the
// major axis, the other coordinate the nearest to the true line (halves
// round up), the ends included, and only what lies in the image, however far
// beside it a segment reaches.
TEST(CadRendererBatchTest, LongSegmentsPaintThePixelNearestTheirLineAtEveryStep)
{
    constexpr int kWidth = 400;
    constexpr int kHeight = 300;
    struct Segment
    {
        int x0, y0, x1, y1;
    };
    const Segment segments[] = {
        {10, 10, 390, 37},       // shallow, falling on the screen
        {5, 290, 37, 3},         // steep, rising
        {380, 250, 20, 251},     // right to left
        {200, 20, 200, 280},     // vertical
        {-3000, 100, 3000, 161}, // far beyond both sides
        {150, -2500, 170, 2900}, // far beyond top and bottom
        {30, 40, 32, 270},       // nearly vertical
    };
    cad::CDrawing drawing;
    // A pixel (px, py) is the world point (px + 0.5, kHeight - py - 0.5) at one unit a pixel.
    const auto world = [](int px, int py) { return WorldPoint{px + 0.5, kHeight - py - 0.5}; };
    for (const Segment& segment : segments) {
        const WorldPoint a = world(segment.x0, segment.y0);
        const WorldPoint b = world(segment.x1, segment.y1);
        drawing.AddPolyline(std::vector<double>{a.x, b.x}, std::vector<double>{a.y, b.y});
    }
    cad::CViewTransform view(kWidth, kHeight);
    // Centring on the image's middle at one unit per pixel maps the world point (px + 0.5, kHeight
    // - py - 0.5) onto the centre of pixel (px, py).
    view.SetCentre({kWidth / 2.0, kHeight / 2.0});
    view.SetScale(1, 1);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    CCadRenderer renderer;
    renderer.Render(painter, drawing, view, CadRenderOptions{});
    painter.end();

    std::vector<bool> expected(static_cast<std::size_t>(kWidth * kHeight), false);
    // Points outside the image are dropped, so the far-reaching segments only expect their visible
    // part.
    const auto expect = [&](long long x, long long y) {
        if (x >= 0 && y >= 0 && x < kWidth && y < kHeight)
            expected[static_cast<std::size_t>(y * kWidth + x)] = true;
    };
    for (const Segment& s : segments) {
        // This reference steps one pixel at a time along the major axis; when |dy| equals |dx| the
        // segment counts as shallow.
        const bool steep = std::abs(s.y1 - s.y0) > std::abs(s.x1 - s.x0);
        const double u0 = steep ? s.y0 : s.x0, u1 = steep ? s.y1 : s.x1;
        const double v0 = steep ? s.x0 : s.y0, v1 = steep ? s.x1 : s.y1;
        for (double u = std::min(u0, u1); u <= std::max(u0, u1); ++u) {
            // floor(v + 0.5) rounds halves up. For the first segment, at u = 24: v = 10 + 14 * 27
            // / 380 ≈ 10.995, so the pixel is row 11.
            const auto v = static_cast<long long>(std::floor(v0 + (u - u0) * (v1 - v0) / (u1 - u0) + 0.5));
            expect(steep ? v : static_cast<long long>(u), steep ? static_cast<long long>(u) : v);
        }
    }
    std::size_t differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool inked = image.pixel(x, y) != QColor(Qt::black).rgb();
            // Every mismatch is counted, but only the first ten are reported one by one.
            if (inked != expected[static_cast<std::size_t>(y * kWidth + x)] && differing++ < 10)
                ADD_FAILURE() << "pixel " << x << "," << y << (inked ? " painted" : " left out");
        }
    }
    EXPECT_EQ(differing, 0u);
}

TEST_F(CadViewTest, TheWheelZoomsAboutTheCursorKeepingThePointUnderIt)
{
    view.Drawing().AddCircle({0, 0}, 10);
    view.ZoomToFit();
    QSignalSpy changed(&view, &CCadView::visibleRectChanged);
    const QPointF cursors[] = {{10, 10}, {200, 150}, {399, 17}};
    // -60 is half a notch, so the point under the cursor must also stay fixed for fractional
    // steps.
    for (const int angle : {120, -120, 360, -60}) {
        for (const QPointF at : cursors) {
            const WorldPoint before = view.ViewToWorld(at);
            Wheel(at, angle);
            const QPointF after = view.WorldToView(before);
            EXPECT_NEAR(after.x(), at.x(), 1e-6) << angle;
            EXPECT_NEAR(after.y(), at.y(), 1e-6) << angle;
        }
    }
    // Four angles at three cursors give twelve wheel steps, each emitting exactly one change.
    EXPECT_EQ(changed.count(), 12);
    // Zooming in shows less.
    const double before = view.VisibleWorldRect().Width();
    Wheel({200, 150}, 120);
    // One notch of 120 narrows the visible width by a factor of 1.25.
    EXPECT_NEAR(view.VisibleWorldRect().Width(), before / 1.25, 1e-9 * before);
}

TEST_F(CadViewTest, WithAxesApartCtrlAndShiftWheelZoomOneAxisEach)
{
    // With axes apart, Ctrl+wheel scales only x and Shift+wheel only y; the -120 Shift step zooms
    // out, so the height grows by 1.25.
    view.SetUniformScale(false);
    view.ZoomToRect({0, 0, 100, 10});
    const WorldRect start = view.VisibleWorldRect();
    Wheel({100, 100}, 120, Qt::ControlModifier);
    EXPECT_NEAR(view.VisibleWorldRect().Width(), start.Width() / 1.25, 1e-9);
    EXPECT_NEAR(view.VisibleWorldRect().Height(), start.Height(), 1e-9);
    Wheel({100, 100}, -120, Qt::ShiftModifier);
    EXPECT_NEAR(view.VisibleWorldRect().Height(), start.Height() * 1.25, 1e-9);
}

TEST_F(CadViewTest, DraggingPansWithoutPickingAndAClickPicksThePointUnderTheCursor)
{
    view.ZoomToRect({0, 0, 400, 300});
    QSignalSpy picked(&view, &CCadView::pointPicked);
    QSignalSpy moved(&view, &CCadView::cursorMoved);
    const WorldPoint grabbed = view.ViewToWorld({100, 100});
    // After the drag, the grabbed world point sits under the release position, and the press has
    // moved too far to count as a click.
    Drag({100, 100}, {160, 70}, Qt::LeftButton);
    const QPointF now = view.WorldToView(grabbed);
    EXPECT_NEAR(now.x(), 160, 1e-9);
    EXPECT_NEAR(now.y(), 70, 1e-9);
    EXPECT_EQ(picked.count(), 0);
    ASSERT_GE(moved.count(), 1);
    // cursorMoved carries world coordinates; the last one is the grabbed point, because the cursor
    // ends where that point was dragged to.
    const QPointF lastCursor = moved.last().at(0).toPointF();
    EXPECT_NEAR(lastCursor.x(), grabbed.x, 1e-9);
    EXPECT_NEAR(lastCursor.y(), grabbed.y, 1e-9);

    // The middle button pans too, and never picks.
    Drag({160, 70}, {100, 100}, Qt::MiddleButton);
    EXPECT_NEAR(view.WorldToView(grabbed).x(), 100, 1e-9);
    EXPECT_EQ(picked.count(), 0);

    // A small wobble is still a click.
    Mouse(QEvent::MouseButtonPress, {50, 60}, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, {51, 61}, Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, {51, 61}, Qt::LeftButton, Qt::NoButton);
    // A move of one pixel each way stays a click, and the pick is reported at the release
    // position.
    ASSERT_EQ(picked.count(), 1);
    const WorldPoint expected = view.ViewToWorld({51, 61});
    EXPECT_NEAR(picked.first().at(0).toPointF().x(), expected.x, 1e-9);
    EXPECT_NEAR(picked.first().at(0).toPointF().y(), expected.y, 1e-9);
}

TEST_F(CadViewTest, DraggingWithTheRightButtonZoomsToThatRectangle)
{
    view.ZoomToRect({0, 0, 400, 300});
    const WorldRect wanted = WorldRect::FromCorners(view.ViewToWorld({40, 30}), view.ViewToWorld({120, 90}));
    Drag({40, 30}, {120, 90}, Qt::RightButton);
    const WorldRect shown = view.VisibleWorldRect();
    EXPECT_NEAR(shown.left, wanted.left, 1e-9);
    EXPECT_NEAR(shown.right, wanted.right, 1e-9);
    EXPECT_NEAR(shown.bottom, wanted.bottom, 1e-9);
    EXPECT_NEAR(shown.top, wanted.top, 1e-9);
    // A right click without a drag changes nothing.
    Drag({40, 30}, {41, 31}, Qt::RightButton);
    // A one-pixel right drag is not a zoom rectangle, so the visible rect must stay exactly equal.
    EXPECT_EQ(view.VisibleWorldRect(), shown);
}

TEST_F(CadViewTest, PickingFindsTheNearestVertexAmongManyAndNothingBeyondTheRadius)
{
    std::mt19937 random(9);
    std::uniform_real_distribution<double> coordinate(0, 1000);
    std::vector<double> xs(20000);
    std::vector<double> ys(xs.size());
    for (std::size_t i = 0; i < xs.size(); ++i) {
        xs[i] = coordinate(random);
        ys[i] = coordinate(random);
    }
    const cad::PolylineHandle polyline = view.Drawing().AddPolyline(xs, ys);
    // Zooming into a 40 x 30 part of the 1000 x 1000 cloud leaves most vertices off screen; the
    // answer is checked against a brute-force search over all 20000.
    view.ZoomToRect({500, 500, 540, 530});
    for (const QPointF at : {QPointF(10, 10), QPointF(200, 150), QPointF(333, 222)}) {
        const WorldPoint world = view.ViewToWorld(at);
        std::size_t nearest = 0;
        for (std::size_t i = 1; i < xs.size(); ++i) {
            if (std::hypot(xs[i] - world.x, ys[i] - world.y) <
                std::hypot(xs[nearest] - world.x, ys[nearest] - world.y))
                nearest = i;
        }
        // A radius of 1000 pixels reaches the nearest vertex from these cursors; then 0.99 of that
        // vertex's exact pixel distance must find nothing.
        const auto hit = view.NearestVertex(at, 1000);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->polyline, polyline);
        EXPECT_EQ(hit->vertex, nearest);
        const double pixels = QLineF(at, view.WorldToView(hit->point)).length();
        EXPECT_FALSE(view.NearestVertex(at, pixels * 0.99));
    }
}

TEST_F(CadViewTest, TheDistanceCommandMeasuresPairsSnappedToVerticesUntilEscape)
{
    view.Drawing().AddPolyline(std::vector<double>{10, 40, 40}, std::vector<double>{10, 10, 50});
    view.ZoomToRect({0, 0, 80, 60});
    QSignalSpy measured(&view, &CCadView::distanceMeasured);
    QSignalSpy ended(&view, &CCadView::commandEnded);
    view.StartDistanceMeasurement();
    ASSERT_TRUE(view.IsMeasuring());
    // A few pixels off the vertices: the picks snap onto (10, 10) and (40, 50).
    Click(view.WorldToView({10, 10}) + QPointF(2, -3));
    Click(view.WorldToView({40, 50}) + QPointF(-3, 1));
    ASSERT_EQ(measured.count(), 1);
    // Argument 0 of the signal is the first point and argument 2 the distance.
    EXPECT_DOUBLE_EQ(measured.first().at(2).toDouble(), 50.0);
    EXPECT_EQ(measured.first().at(0).toPointF(), QPointF(10, 10));
    ASSERT_TRUE(view.LastMeasuredDistance());
    EXPECT_DOUBLE_EQ(view.LastMeasuredDistance()->dy, 40.0);

    // Away from any vertex a pick is where the cursor is.
    const QPointF open = view.WorldToView({60, 30});
    Click(open);
    Click(open + QPointF(30, 0));
    ASSERT_EQ(measured.count(), 2);
    // With no vertex nearby, the two picks are 30 pixels apart, so the distance is 30 divided by
    // the pixels per unit along x.
    EXPECT_NEAR(measured.last().at(2).toDouble(), 30 / view.Transform().PixelsPerUnitX(), 1e-9);

    // Escape ends the command; later clicks pick but do not measure.
    Click(open);
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_FALSE(view.IsMeasuring());
    EXPECT_EQ(ended.count(), 1);
    Click(open);
    Click(open + QPointF(20, 20));
    EXPECT_EQ(measured.count(), 2);
    // Escape with no command running is left to the window around the view.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&view, &escape);
    // An escape that is not accepted propagates to the parent widget.
    EXPECT_FALSE(escape.isAccepted());
    EXPECT_EQ(ended.count(), 1);
}

TEST_F(CadViewTest, ColoursLayersHighlightAndArrowsShowAsSet)
{
    cad::CDrawing& drawing = view.Drawing();
    const auto green = drawing.AddLayer("Layer1", "green");
    const auto red = drawing.AddLayer("Layer2", "red");
    drawing.SetCurrentLayer(green);
    const auto top = drawing.AddPolyline(std::vector<double>{0, 100}, std::vector<double>{60, 60});
    const auto middle = drawing.AddPolyline(std::vector<double>{0, 50, 100}, std::vector<double>{40, 40, 40});
    // An object's own colour overrides its layer's colour.
    drawing.SetObjectColour(middle, {0, 0, 255});
    drawing.SetCurrentLayer(red);
    drawing.AddPolyline(std::vector<double>{0, 100}, std::vector<double>{20, 20});
    view.ZoomToRect({0, 0, 100, 75});
    // Each lookup renders afresh so it sees the current state; floor takes the pixel that contains
    // the world point.
    const auto at = [&](double x, double y) {
        const QPointF p = view.WorldToView({x, y});
        return Render().pixelColor(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
    };
    EXPECT_EQ(at(30, 60), QColor(0, 255, 0)) << "the layer's colour";
    EXPECT_EQ(at(30, 40), QColor(0, 0, 255)) << "the object's own colour";
    EXPECT_EQ(at(30, 20), QColor(255, 0, 0));
    drawing.SetLayerVisible(red, false);
    EXPECT_EQ(at(30, 20), QColor(Qt::black)) << "a hidden layer";

    // Vertices 1 to 2 of the middle polyline span x 50..100, so x 75 shows the yellow highlight
    // and x 25 keeps the object's blue.
    view.HighlightVertexRange(middle, 1, 2);
    EXPECT_EQ(at(75, 40), QColor(255, 255, 0)) << "inside the highlighted range";
    EXPECT_EQ(at(25, 40), QColor(0, 0, 255)) << "outside it";
    // The whole top polyline is shown in the same yellow.
    view.HighlightPolyline(top);
    EXPECT_EQ(at(25, 40), QColor(0, 0, 255));
    EXPECT_EQ(at(10, 60), QColor(255, 255, 0));
    view.ClearHighlight();
    EXPECT_EQ(at(10, 60), QColor(0, 255, 0));

    // An arrow head sits on the middle of a long segment, pointing along it: wide
    // behind the middle, narrow ahead of it.
    const QPointF centre = view.WorldToView({50, 60});
    // The probes sit 3 pixels behind and 4 pixels ahead of the middle, 2 pixels above the line;
    // the top line runs left to right, so the head is wide behind and narrow ahead.
    const QPoint beside(static_cast<int>(centre.x()) - 3, static_cast<int>(centre.y()) - 2);
    const QPoint ahead(static_cast<int>(centre.x()) + 4, static_cast<int>(centre.y()) - 2);
    EXPECT_FALSE(IsInk(Render(), beside.x(), beside.y()));
    view.SetDirectionArrowsShown(true);
    EXPECT_TRUE(IsInk(Render(), beside.x(), beside.y()));
    EXPECT_FALSE(IsInk(Render(), ahead.x(), ahead.y()));
}

TEST_F(CadViewTest, RenderingAtAnotherSizeShowsTheSamePartWithTheOverlayPaintedLast)
{
    view.Drawing().AddPolyline(std::vector<double>{0, 10}, std::vector<double>{0, 10});
    view.ZoomToRect({0, 0, 10, 10});
    cad::CViewTransform seen;
    int calls = 0;
    // The overlay receives the painter and the transform of this render, which is 800 pixels wide.
    view.SetOverlayPainter([&](QPainter& painter, const cad::CViewTransform& transform) {
        seen = transform;
        ++calls;
        // Paints over the geometry: a white mark on the drawing's middle.
        const cad::ScreenPoint middle = transform.ToScreen({5, 5});
        painter.fillRect(QRectF(middle.x - 2, middle.y - 2, 4, 4), Qt::white);
    });
    QImage large(800, 600, QImage::Format_RGB32);
    QPainter painter(&large);
    view.RenderTo(painter, large.size());
    painter.end();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen.Width(), 800);
    const WorldRect shown = view.VisibleWorldRect();
    const WorldRect rendered = seen.VisibleRect();
    EXPECT_NEAR(rendered.Centre().x, shown.Centre().x, 1e-9);
    EXPECT_NEAR(rendered.Centre().y, shown.Centre().y, 1e-9);
    // The larger image keeps the same centre and shows at least the vertical span the view shows.
    EXPECT_LE(rendered.bottom, shown.bottom + 1e-9);
    EXPECT_GE(rendered.top, shown.top - 1e-9);
    const cad::ScreenPoint middle = seen.ToScreen({5, 5});
    // The white mark sits where the diagonal passes through (5, 5), so it is only white if the
    // overlay painted after the geometry.
    EXPECT_EQ(large.pixelColor(static_cast<int>(middle.x), static_cast<int>(middle.y)), QColor(Qt::white));
}

TEST_F(CadViewTest, TheSvgExportIsAWellFormedDocumentThatHoldsTheVisibleGeometry)
{
    cad::CDrawing& drawing = view.Drawing();
    // The layer name contains &, < and quotes, so the export has to escape them for the document
    // to parse.
    drawing.SetCurrentLayer(drawing.AddLayer("Feed & <rapid> \"moves\"", "green"));
    // A bulge of 0.4 on the second vertex turns the segment from (90, 10) to (90, 70) into an arc.
    const auto path = drawing.AddPolyline(std::vector<double>{10, 90, 90}, std::vector<double>{10, 10, 70},
                                          std::vector<double>{0, 0.4, 0});
    drawing.SetStyle(path, cad::LineStyle::Dashed);
    drawing.SetCurrentLayer(drawing.AddLayer("Circles", "red"));
    drawing.AddCircle({50, 40}, 20);
    drawing.AddCircle({5000, 5000}, 1); // outside the view
    view.ZoomToRect({0, 0, 100, 75});

    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath("view.svg");
    ASSERT_TRUE(view.SaveSvg(file));
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&saved);
    QStringList layers;
    QStringList pathData;
    int circles = 0;
    double radius = 0;
    // Only start elements are examined: g carries the layer name, every path must be dashed, and a
    // circle gives its radius and centre in view pixels.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto attributes = xml.attributes();
        if (xml.name() == u"g")
            layers << attributes.value("data-layer").toString();
        if (xml.name() == u"path") {
            pathData << attributes.value("d").toString();
            EXPECT_FALSE(attributes.value("stroke-dasharray").isEmpty());
        }
        if (xml.name() == u"circle") {
            ++circles;
            radius = attributes.value("r").toDouble();
            const QPointF centre = view.WorldToView({50, 40});
            EXPECT_NEAR(attributes.value("cx").toDouble(), centre.x(), 0.01);
            EXPECT_NEAR(attributes.value("cy").toDouble(), centre.y(), 0.01);
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(layers.contains("Feed & <rapid> \"moves\"")) << layers.join('|').toStdString();
    // Only one circle is exported; the one at (5000, 5000) lies outside the view and is left out.
    EXPECT_EQ(circles, 1);
    EXPECT_NEAR(radius, 20 * view.Transform().PixelsPerUnitX(), 0.01);
    ASSERT_EQ(pathData.size(), 1);
    // The path starts and ends on its end vertices, within the export's quarter pixel.
    const QStringList numbers = pathData.front().split(QRegularExpression("[ ML]+"), Qt::SkipEmptyParts);
    ASSERT_GE(numbers.size(), 6);
    const QPointF start = view.WorldToView({10, 10});
    const QPointF end = view.WorldToView({90, 70});
    EXPECT_NEAR(numbers[0].toDouble(), start.x(), 0.25);
    EXPECT_NEAR(numbers[1].toDouble(), start.y(), 0.25);
    EXPECT_NEAR(numbers[numbers.size() - 2].toDouble(), end.x(), 0.25);
    EXPECT_NEAR(numbers.last().toDouble(), end.y(), 0.25);
    // The arc is tessellated: many more points than the three vertices.
    EXPECT_GT(numbers.size(), 20);

    QString error;
    // Saving into a folder that does not exist fails, and the error names the path.
    EXPECT_FALSE(view.SaveSvg(QDir(folder.path()).filePath("missing/folder/view.svg"), &error));
    EXPECT_TRUE(error.contains("missing/folder")) << error.toStdString();
}

TEST(CadViewHiddenTest, AViewResizedBeforeItIsShownZoomsForItsNewSize)
{
    // A hidden widget gets its resize event only when shown; a window that lays
    // out and zooms its view before showing it still sees the rectangle it asked for.
    CCadView hidden;
    // The 30 x 10 rect has the widget's 3:1 aspect, so it fits exactly without padding on either
    // axis.
    hidden.resize(300, 100);
    hidden.ZoomToRect({0, 0, 30, 10});
    const WorldRect shown = hidden.VisibleWorldRect();
    EXPECT_NEAR(shown.left, 0, 1e-9);
    EXPECT_NEAR(shown.right, 30, 1e-9);
    EXPECT_NEAR(shown.bottom, 0, 1e-9);
    EXPECT_NEAR(shown.top, 10, 1e-9);
    EXPECT_NEAR(hidden.AspectRatio(), 3.0, 1e-9);
}

// A drawing such as the plot and CNC windows make, with the distance command's
// label showing; with VERUDA_PNG_DIR set, saved there in both languages.
TEST_F(CadViewTest, TheViewRendersCurvesPathsAndTheMeasurementInBothLanguages)
{
    for (const UiLanguage language : {UiLanguage::English, UiLanguage::SimplifiedChinese}) {
        // The language is installed process-wide; English is restored after the loop for the tests
        // that follow.
        ASSERT_TRUE(InstallUiLanguage(static_cast<int>(language)));
        CCadView shown;
        shown.resize(900, 560);
        cad::CDrawing& drawing = shown.Drawing();
        drawing.SetCurrentLayer(drawing.AddLayer("Layer1", "green"));
        std::vector<double> xs(20000);
        std::vector<double> ys(xs.size());
        for (std::size_t i = 0; i < xs.size(); ++i) {
            xs[i] = i * 0.01;
            // (i / 400) % 2 flips the offset between +2 and -2 every 400 samples, laying a square
            // wave over the sine.
            ys[i] = 40 * std::sin(i * 0.0008) + ((i / 400) % 2 ? 2.0 : -2.0);
        }
        drawing.AddPolyline(xs, ys);
        drawing.SetCurrentLayer(drawing.AddLayer("Layer2", "red"));
        for (std::size_t i = 0; i < xs.size(); ++i)
            ys[i] = 40 * std::sin(i * 0.0008 - 0.3);
        drawing.AddPolyline(xs, ys);
        drawing.SetCurrentLayer(drawing.AddLayer("Path", "cyan"));
        const auto rapid = drawing.AddPolyline(std::vector<double>{0, 30}, std::vector<double>{-60, -45});
        drawing.SetStyle(rapid, cad::LineStyle::Dashed);
        drawing.SetObjectColour(rapid, {128, 128, 255});
        const auto feed =
            drawing.AddPolyline(std::vector<double>{30, 90, 90, 30}, std::vector<double>{-45, -45, -75, -75},
                                std::vector<double>{0, -1, 0, 0});
        drawing.SetClosed(feed, true);
        drawing.AddCircle({150, -60}, 15);
        shown.SetDirectionArrowsShown(true);
        shown.HighlightVertexRange(feed, 2, 3);
        shown.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
        shown.ZoomToFit();
        shown.StartDistanceMeasurement();
        const QPointF from = shown.WorldToView({30, -45});
        const QPointF to = shown.WorldToView({150, -45});
        // The first press-release picks the start point and the second measures, which leaves the
        // distance label on screen for the grab.
        for (const QPointF at : {from, to}) {
            QMouseEvent press(QEvent::MouseButtonPress, at, shown.mapToGlobal(at), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&shown, &press);
            QMouseEvent release(QEvent::MouseButtonRelease, at, shown.mapToGlobal(at), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(&shown, &release);
        }
        ASSERT_TRUE(shown.LastMeasuredDistance());
        const QImage image = shown.grab().toImage();
        EXPECT_EQ(image.size(), QSize(900, 560));
        const QString folder = qEnvironmentVariable("VERUDA_PNG_DIR");
        // The images are saved only when the variable names a folder; otherwise the test just
        // checks the size of the grab.
        if (!folder.isEmpty()) {
            const QString name = language == UiLanguage::English ? "CadView_en.png" : "CadView_zh_CN.png";
            EXPECT_TRUE(image.save(QDir(folder).filePath(name)));
        }
    }
    InstallUiLanguage(static_cast<int>(UiLanguage::English));
}

} // namespace
