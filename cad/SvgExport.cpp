/*
 * Writes an SVG document of a view: a background rectangle, then one group per visible layer
 * carrying the layer's name, colour and line width, then an optional highlighted polyline at three
 * times the width in its own group. Polylines are projected through a transform kSubPixels times
 * finer than the view and written as M/L path data converted back to view pixels, while circles go
 * through the view itself. Numbers are written with std::to_chars, so the text does not depend on
 * the locale. One pixel vector serves as scratch for every polyline.
 */
#include "cad/SvgExport.h"

#include "cad/LevelOfDetail.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace cad {
namespace {

// Paths are reduced on a grid this many times finer than the export's pixels,
// so the document keeps a quarter pixel of precision and a bounded size.
constexpr int kSubPixels = 4;

void AppendNumber(std::string& out, double value)
{
    char buffer[64];
    // Uses fixed notation with two decimals; a value that does not fit the buffer is written as 0.
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    if (error != std::errc{}) {
        out += '0';
        return;
    }
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    // "12.50" -> "12.5", "3.00" -> "3": shorter documents, same numbers.
    while (text.ends_with('0'))
        text.remove_suffix(1);
    if (text.ends_with('.'))
        text.remove_suffix(1);
    // A small negative value such as -0.001 prints as "-0.00" and trims to "-0".
    if (text == "-0")
        text = "0";
    out += text;
}

void AppendColour(std::string& out, CadColour colour)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    out += '#';
    // Each channel becomes two lowercase hex digits, so red 200 (0xc8) is written "c8".
    for (const std::uint8_t channel : {colour.red, colour.green, colour.blue}) {
        out += kDigits[channel >> 4];
        out += kDigits[channel & 0xf];
    }
}

void AppendEscaped(std::string& out, std::string_view text)
{
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            // Control characters are not allowed in XML 1.0.
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t')
                out += c;
        }
    }
}

// Gives the SVG dash pattern for a style. Solid, and any value not listed, give null, so no
// dasharray attribute is written.
const char* DashArray(LineStyle style)
{
    switch (style) {
    case LineStyle::Dashed:
        return "6 4";
    case LineStyle::Dotted:
        return "1 3";
    case LineStyle::Solid:
        break;
    }
    return nullptr;
}

// The path data of pixel sub-paths on the fine grid, in export pixels.
void AppendPathData(std::string& out, const std::vector<PixelPoint>& pixels)
{
    bool startOfSubPath = true;
    bool first = true;
    for (const PixelPoint& pixel : pixels) {
        // A kPathBreak starts a new sub-path, so the next point is written with M instead of L.
        if (pixel == kPathBreak) {
            startOfSubPath = true;
            continue;
        }
        if (!first)
            out += ' ';
        out += startOfSubPath ? 'M' : 'L';
        // Fine-grid pixel x becomes (x + 0.5) / kSubPixels view pixels, the centre of that fine
        // pixel, so fine pixel 9 becomes 2.375.
        AppendNumber(out, (pixel.x + 0.5) / kSubPixels);
        out += ' ';
        AppendNumber(out, (pixel.y + 0.5) / kSubPixels);
        startOfSubPath = false;
        first = false;
    }
}

void AppendPolyline(std::string& out, const PolylineView& polyline, const CViewTransform& fine,
                    const std::optional<CadColour>& stroke, double width, std::vector<PixelPoint>& pixels)
{
    // Polylines flagged advancesInX go through ReduceByPixelColumn and others through ProjectPath;
    // both fill pixels on the fine grid, and an empty result writes no element.
    if (polyline.advancesInX)
        ReduceByPixelColumn(polyline, fine, pixels);
    else
        ProjectPath(polyline, fine, pixels);
    if (pixels.empty())
        return;
    out += "<path d=\"";
    AppendPathData(out, pixels);
    out += '"';
    if (stroke) {
        out += " stroke=\"";
        AppendColour(out, *stroke);
        out += '"';
    }
    // A width of 1.0 is left out, so the path takes its group's stroke-width, or SVG's default of
    // 1 in the highlight group.
    if (width != 1.0) {
        out += " stroke-width=\"";
        AppendNumber(out, width);
        out += '"';
    }
    if (const char* dashes = DashArray(polyline.style)) {
        out += " stroke-dasharray=\"";
        out += dashes;
        out += '"';
    }
    out += "/>\n";
}

void AppendCircle(std::string& out, const CircleView& circle, const CViewTransform& view)
{
    const ScreenPoint centre = view.ToScreen(circle.centre);
    const double rx = circle.radius * view.PixelsPerUnitX();
    const double ry = circle.radius * view.PixelsPerUnitY();
    // Scales equal within a relative 1e-9 give a circle; axes scaled apart give an ellipse with a
    // radius per axis.
    const bool round = std::abs(rx - ry) < 1e-9 * std::max(1.0, rx);
    out += round ? "<circle cx=\"" : "<ellipse cx=\"";
    AppendNumber(out, centre.x);
    out += "\" cy=\"";
    AppendNumber(out, centre.y);
    if (round) {
        out += "\" r=\"";
        AppendNumber(out, rx);
    } else {
        out += "\" rx=\"";
        AppendNumber(out, rx);
        out += "\" ry=\"";
        AppendNumber(out, ry);
    }
    out += '"';
    // Without its own colour, the circle takes the stroke of its layer group.
    if (circle.colour) {
        out += " stroke=\"";
        AppendColour(out, *circle.colour);
        out += '"';
    }
    out += "/>\n";
}

} // namespace

std::string DrawingToSvg(const CDrawing& drawing, const CViewTransform& view, const SvgOptions& options)
{
    // Shows the same world rectangle at kSubPixels times the size on each axis. It is non-uniform,
    // so each axis keeps its own scale multiplied by kSubPixels.
    const CViewTransform fine = view.ForSize(view.Width() * kSubPixels, view.Height() * kSubPixels, false);
    const WorldRect visible = view.VisibleRect();
    std::vector<PixelPoint> pixels;
    std::string out;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"";
    out += std::to_string(view.Width());
    out += "\" height=\"";
    out += std::to_string(view.Height());
    out += "\" viewBox=\"0 0 " + std::to_string(view.Width()) + ' ' + std::to_string(view.Height()) + "\">\n";
    out += "<rect width=\"100%\" height=\"100%\" fill=\"";
    AppendColour(out, options.background);
    out += "\"/>\n";

    // Both lists are fetched once and every visible layer scans them, so elements come out grouped
    // in the order of drawing.Layers().
    const std::vector<PolylineHandle> polylines = drawing.Polylines();
    const std::vector<CircleHandle> circles = drawing.Circles();
    for (const LayerHandle layer : drawing.Layers()) {
        if (!drawing.IsLayerVisible(layer))
            continue;
        out += "<g data-layer=\"";
        AppendEscaped(out, drawing.LayerName(layer));
        out += "\" fill=\"none\" stroke=\"";
        AppendColour(out, drawing.LayerColour(layer));
        out += "\" stroke-width=\"";
        AppendNumber(out, options.lineWidth);
        out += "\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
        for (const PolylineHandle handle : polylines) {
            const PolylineView polyline = drawing.Polyline(handle);
            // Polylines whose bounds miss the visible rectangle are skipped, and a polyline's own
            // colour, if set, overrides the group's stroke.
            if (polyline.layer == layer && polyline.bounds.Intersects(visible))
                AppendPolyline(out, polyline, fine, polyline.colour, options.lineWidth, pixels);
        }
        for (const CircleHandle handle : circles) {
            const CircleView circle = drawing.Circle(handle);
            // The circle's bounding square in world units, used for the same visibility test.
            const WorldRect bounds{circle.centre.x - circle.radius, circle.centre.y - circle.radius,
                                   circle.centre.x + circle.radius, circle.centre.y + circle.radius};
            if (circle.layer == layer && bounds.Intersects(visible))
                AppendCircle(out, circle, view);
        }
        out += "</g>\n";
    }
    // Written after all layers so it paints on top. The handle is checked with IsValid first, and
    // the layer's visibility is not consulted.
    if (options.highlighted && drawing.IsValid(*options.highlighted)) {
        out += "<g fill=\"none\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
        AppendPolyline(out, drawing.Polyline(*options.highlighted), fine, options.highlightColour,
                       options.lineWidth * 3, pixels);
        out += "</g>\n";
    }
    out += "</svg>\n";
    return out;
}

} // namespace cad
