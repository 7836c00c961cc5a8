#pragma once

#include "cad/Drawing.h"
#include "cad/ViewTransform.h"
#include "plot/draw/PlotOverlay.h"

#include <string>

// The plot as an SVG document: the view's geometry with the axes and the
// legend on top, at the view's size.
std::string PlotToSvg(const cad::CDrawing& drawing, const cad::CViewTransform& view,
                      const PlotAnnotations& annotations);
