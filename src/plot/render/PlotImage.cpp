/*
 * Renders a drawing through CCadRenderer into an RGB32 image the size of the view transform,
 * paints the plot overlay on top, and can write the result as PNG.
 */
#include "plot/render/PlotImage.h"

#include "cad/CadRenderer.h"
#include "plot/render/PlotOverlayPainter.h"

#include <QImageWriter>
#include <QPainter>

QImage RenderPlotImage(const cad::CDrawing& drawing, const cad::CViewTransform& view,
                       const PlotAnnotations& annotations)
{
    QImage image(view.Width(), view.Height(), QImage::Format_RGB32);
    QPainter painter(&image);
    CCadRenderer renderer;
    renderer.Render(painter, drawing, view, CadRenderOptions{});
    // The overlay is painted after the geometry, so the axes and legend sit on top.
    PaintPlotOverlay(painter, annotations, view);
    // The painter is ended before the image is returned.
    painter.end();
    return image;
}

bool SavePlotPng(const cad::CDrawing& drawing, const cad::CViewTransform& view,
                 const PlotAnnotations& annotations, const QString& path, QString* error)
{
    // The PNG format is forced whatever the path's suffix.
    QImageWriter writer(path, "png");
    if (writer.write(RenderPlotImage(drawing, view, annotations)))
        return true;
    // error is optional; the reason is written only when it is given.
    if (error != nullptr)
        *error = writer.errorString();
    return false;
}
