// The error plot in the vector view, rendered offscreen: each curve lies
// where its data puts it (through the view's own transform, also after a
// zoom), nothing is drawn without a measurement, and the legend carries the
// peak-to-peak figures.
#include "compensation/ErrorPlotView.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

ErrorCurves FlatCurves(double beforeError, double afterError)
{
    ErrorCurves curves;
    curves.before.push_back({{0.0, beforeError}, {50.0, beforeError}, {100.0, beforeError}});
    curves.after.push_back({{0.0, afterError}, {50.0, afterError}, {100.0, afterError}});
    curves.peakToPeakBefore = 12.34;
    curves.peakToPeakAfter = 0.56;
    return curves;
}

class ErrorPlotViewTest : public ::testing::Test
{
protected:
    ErrorPlotViewTest() { view.resize(400, 240); }

    QImage Render()
    {
        QImage image(view.size(), QImage::Format_RGB32);
        QPainter painter(&image);
        view.RenderTo(painter, view.size());
        return image;
    }
    // Whether a pixel of the colour lies within two pixels of where the view puts (x, y).
    bool DrawnNear(const QImage& image, double x, double y, QColor colour) const
    {
        const QPoint at = view.WorldToView({x, y}).toPoint();
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const QPoint p = at + QPoint(dx, dy);
                if (image.rect().contains(p) && IsLike(image.pixelColor(p), colour))
                    return true;
            }
        return false;
    }
    static bool IsLike(QColor pixel, QColor colour)
    {
        return std::abs(pixel.red() - colour.red()) < 60 && std::abs(pixel.green() - colour.green()) < 60 &&
               std::abs(pixel.blue() - colour.blue()) < 60;
    }
    static int CountLike(const QImage& image, QColor colour)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += IsLike(image.pixelColor(x, y), colour) ? 1 : 0;
        return count;
    }

    CErrorPlotView view;
    const QColor before{0, 255, 0};
    const QColor after{255, 0, 0};
};

TEST_F(ErrorPlotViewTest, DrawsEachCurveWhereItsDataLies)
{
    view.SetCurves(FlatCurves(8.0, -2.0));
    const QImage image = Render();
    for (const double x : {20.0, 50.0, 80.0}) {
        EXPECT_TRUE(DrawnNear(image, x, 8.0, before)) << x;
        EXPECT_TRUE(DrawnNear(image, x, -2.0, after)) << x;
        // Neither curve is drawn at the other's height.
        EXPECT_FALSE(DrawnNear(image, x, 8.0, after)) << x;
        EXPECT_FALSE(DrawnNear(image, x, -2.0, before)) << x;
    }
    // Micrometres up are not squeezed by millimetres across: the two lines stand well apart.
    EXPECT_GT(view.WorldToView({50.0, -2.0}).y() - view.WorldToView({50.0, 8.0}).y(), 100.0);
}

TEST_F(ErrorPlotViewTest, CurvesFollowTheZoom)
{
    view.SetCurves(FlatCurves(8.0, -2.0));
    const double apart = view.WorldToView({50.0, -2.0}).y() - view.WorldToView({50.0, 8.0}).y();
    const QPointF pivot = view.WorldToView({50.0, 8.0});
    view.ZoomAbout(pivot, 2.0);
    // The line under the cursor stays where it was; the other one moves twice as far away.
    EXPECT_NEAR(view.WorldToView({50.0, 8.0}).y(), pivot.y(), 1.0);
    EXPECT_NEAR(view.WorldToView({50.0, -2.0}).y() - pivot.y(), 2 * apart, 2.0);
    QImage image = Render();
    EXPECT_TRUE(DrawnNear(image, 50.0, 8.0, before));
    view.ZoomAbout(pivot, 0.25);
    image = Render();
    EXPECT_TRUE(DrawnNear(image, 50.0, 8.0, before));
    EXPECT_TRUE(DrawnNear(image, 50.0, -2.0, after));
}

TEST_F(ErrorPlotViewTest, NoCurvesWithoutAMeasurement)
{
    view.SetCurves(FlatCurves(8.0, -2.0));
    view.SetCurves({});
    const QImage image = Render();
    EXPECT_EQ(CountLike(image, before), 0);
    EXPECT_EQ(CountLike(image, after), 0);
}

TEST_F(ErrorPlotViewTest, LegendNamesBothCurvesWithTheirPeakToPeak)
{
    view.SetCurves(FlatCurves(8.0, -2.0));
    const PlotAnnotations& annotations = view.Annotations();
    EXPECT_NE(annotations.curve1Label.find("Before [um]"), std::string::npos);
    EXPECT_NE(annotations.curve1Label.find("12.3"), std::string::npos);
    EXPECT_NE(annotations.curve2Label.find("After [um]"), std::string::npos);
    EXPECT_NE(annotations.curve2Label.find("0.6"), std::string::npos);
}

} // namespace
