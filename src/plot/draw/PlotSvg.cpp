/*
 * Exports the plot as SVG: the drawing's own SVG for the view comes first, then a group of overlay
 * elements laid out with a fixed 7 by 14 pixel character cell. That group is spliced in before the
 * closing tag, so it follows the geometry and paints over it.
 */
#include "plot/draw/PlotSvg.h"

#include "cad/SvgExport.h"

#include <charconv>

namespace {

constexpr double kCharWidth = 7;
constexpr double kLineHeight = 14;

// Writes one decimal without regard to the locale; a value too long for 32 chars becomes "0".
std::string Number(double value)
{
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1);
    return error == std::errc() ? std::string(text, end) : "0";
}

std::string Colour(cad::CadColour colour)
{
    return "rgb(" + std::to_string(colour.red) + "," + std::to_string(colour.green) + "," +
           std::to_string(colour.blue) + ")";
}

// Replaces the four characters that would end text content or a double-quoted attribute early.
std::string Escaped(const std::string& text)
{
    std::string out;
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
        default:
            out += c;
        }
    }
    return out;
}

std::string OverlaySvg(const PlotOverlay& overlay)
{
    std::string svg = "<g id=\"plot-overlay\" font-family=\"sans-serif\" font-size=\"12\">\n";
    // Boxes, then lines, then texts: later elements paint over earlier ones, so the legend box
    // lies under its swatches and text.
    for (const OverlayBox& box : overlay.boxes)
        svg += "<rect x=\"" + Number(box.topLeft.x) + "\" y=\"" + Number(box.topLeft.y) + "\" width=\"" +
               Number(box.width) + "\" height=\"" + Number(box.height) + "\" fill=\"" + Colour(box.fill) +
               "\" stroke=\"" + Colour(box.border) + "\"/>\n";
    for (const OverlayLine& line : overlay.lines)
        svg += "<line x1=\"" + Number(line.from.x) + "\" y1=\"" + Number(line.from.y) + "\" x2=\"" +
               Number(line.to.x) + "\" y2=\"" + Number(line.to.y) + "\" stroke=\"" + Colour(line.colour) +
               "\"/>\n";
    for (const OverlayText& text : overlay.texts) {
        // TopCentre centres the text horizontally and hangs it below its point; the other anchors
        // centre it vertically on its point.
        const char* anchor = text.anchor == TextAnchor::TopCentre     ? "middle"
                             : text.anchor == TextAnchor::MiddleRight ? "end"
                                                                      : "start";
        const char* baseline = text.anchor == TextAnchor::TopCentre ? "hanging" : "central";
        svg += "<text x=\"" + Number(text.at.x) + "\" y=\"" + Number(text.at.y) + "\" text-anchor=\"" +
               anchor + "\" dominant-baseline=\"" + baseline + "\" fill=\"" + Colour(text.colour) + "\">" +
               Escaped(text.text) + "</text>\n";
    }
    svg += "</g>\n";
    return svg;
}

} // namespace

std::string PlotToSvg(const cad::CDrawing& drawing, const cad::CViewTransform& view,
                      const PlotAnnotations& annotations)
{
    std::string svg = cad::DrawingToSvg(drawing, view);
    const std::string overlay = OverlaySvg(BuildPlotOverlay(annotations, view, kCharWidth, kLineHeight));
    // The last closing tag is used; without one, the overlay is simply appended.
    const std::size_t close = svg.rfind("</svg>");
    if (close == std::string::npos)
        return svg + overlay;
    svg.insert(close, overlay);
    return svg;
}
