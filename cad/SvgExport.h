#pragma once

// The visible geometry of a view as an SVG document: one group per visible
// layer, polylines as paths (arcs as SVG arcs, long runs simplified at the
// pixel size of the export), circles as circles, in the view's pixels.

#include "cad/CadTypes.h"
#include "cad/Drawing.h"
#include "cad/ViewTransform.h"

#include <optional>
#include <string>

namespace cad {

struct SvgOptions
{
    CadColour background{0, 0, 0};
    double lineWidth = 1.0; // pixels
    std::optional<PolylineHandle> highlighted;
    CadColour highlightColour{255, 255, 0};
};

// The SVG text (UTF-8, numbers independent of the locale).
std::string DrawingToSvg(const CDrawing& drawing, const CViewTransform& view, const SvgOptions& options = {});

} // namespace cad
