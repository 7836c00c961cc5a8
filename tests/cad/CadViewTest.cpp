// The view as a widget, rendered offscreen.

#include "cad/CadView.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

TEST(CadViewTest, RendersACircleOfTheDrawing)
{
    CCadView view;
    view.resize(200, 200);
    view.Drawing().AddCircle({0, 0}, 50);
    view.ZoomToRect({-100, -100, 100, 100});
    QImage image(200, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    view.RenderTo(painter, image.size());
    painter.end();
    EXPECT_EQ(image.pixelColor(150, 100), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(100, 100), QColor(Qt::black));
}

} // namespace
