/*
 * Renders a CNC file to a PNG offscreen. The text is read and turned into path geometry, either by
 * the standard G-code reader or by the marker-segment builder. The paths are laid into a CAD
 * drawing, fitted into a fixed 1600 by 1200 view and painted with CCadRenderer using default
 * options.
 */
#include "tools/VekCncPicture.h"

#include "cad/CadRenderer.h"
#include "cad/Drawing.h"
#include "cad/ViewTransform.h"
#include "cnc/CncText.h"
#include "cnc/DrawPlan.h"
#include "cnc/PathDrawing.h"
#include "cnc/StandardGcode.h"

#include <QImage>
#include <QPainter>
#include <QString>

namespace vekcnc {

bool WritePicture(const std::string& file, bool standard, const std::string& png, std::string& error)
{
    CncText text;
    if (CncText::ReadFile(file, text) != CncText::ReadResult::Read) {
        error = file + ": cannot be read";
        return false;
    }
    PathGeometry geometry;
    if (standard) {
        geometry = ReadStandardGcode(text).geometry;
    } else {
        // These are the same three flags the report passes for the marker reading, so the picture
        // and the report work from the same paths.
        BuildPathGeometry(text, {true, true, false}, geometry);
    }
    cad::CDrawing drawing;
    CPathDrawing paths;
    paths.Build(std::move(geometry), drawing);

    constexpr int kWidth = 1600;
    constexpr int kHeight = 1200;
    cad::CViewTransform view(kWidth, kHeight);
    const cad::WorldRect extents = drawing.Extents();
    // An empty drawing has no extents to fit, so a square from -1 to 1 is fitted instead; 0.05 is
    // the margin passed to the fit.
    view.FitRect(extents.IsEmpty() ? cad::WorldRect{-1, -1, 1, 1} : extents, 0.05, true);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    CCadRenderer renderer;
    renderer.Render(painter, drawing, view, CadRenderOptions{});
    // Ending the painter finishes the painting on the image before it is saved.
    painter.end();
    if (!image.save(QString::fromStdString(png), "PNG")) {
        error = png + ": cannot be written";
        return false;
    }
    return true;
}

} // namespace vekcnc
