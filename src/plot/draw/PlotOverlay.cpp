/*
 * Turns the view's visible world rectangle into screen-pixel items: ticks and labels along the
 * bottom and left edges, and a legend box at the top right. NiceTicks picks round values,
 * TickLabel formats them with a digit count taken from the step, and BuildPlotOverlay adds the x
 * axis, then the y axis, then the legend.
 */
#include "plot/draw/PlotOverlay.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr cad::CadColour kAxisColour{200, 200, 200};
constexpr cad::CadColour kLegendFill{20, 20, 20};
// Ticks only at the edges: lines across the view would hide a curve that
// runs along a tick value.
constexpr double kTickLength = 6;
constexpr double kPixelsPerXTick = 110;
constexpr double kPixelsPerYTick = 60;
constexpr std::size_t kMaxTicks = 64;

// Rounds span/count to 1, 2, 5 or 10 times a power of ten: span 10 over 4 gives raw 2.5, fraction
// 2.5, step 2; span 0.37 over 5 gives raw 0.074, power 0.01, fraction 7.4, step 0.05.
double TickStep(double span, int count)
{
    const double raw = span / std::max(count, 1);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double fraction = raw / power;
    const double nice = fraction < 1.5 ? 1 : fraction < 3.5 ? 2 : fraction < 7.5 ? 5 : 10;
    return nice * power;
}

// Bytes times charWidth, so a multi-byte character counts as several characters.
double TextWidth(const std::string& text, double charWidth)
{
    return static_cast<double>(text.size()) * charWidth;
}

void AddXAxis(PlotOverlay& overlay, const PlotAnnotations& annotations, const cad::CViewTransform& view,
              double lineHeight)
{
    const cad::WorldRect visible = view.VisibleRect();
    // A zero factor counts as 1; min and max keep the range ordered when the factor is negative.
    const double factor = annotations.horizontalFactor != 0 ? annotations.horizontalFactor : 1;
    const double lo = visible.left / factor;
    const double hi = visible.right / factor;
    const auto ticks =
        NiceTicks(std::min(lo, hi), std::max(lo, hi), static_cast<int>(view.Width() / kPixelsPerXTick));
    // All labels share the step of the first two ticks, so they share one digit count; a lone tick
    // gets step 0 and a whole-number label.
    const double step = ticks.size() > 1 ? ticks[1] - ticks[0] : 0;
    // The axis lies on the last pixel row; each label's top sits one line height above its tick's
    // top.
    const double bottom = view.Height() - 1;
    for (const double value : ticks) {
        const double x = view.ToScreen({value * factor, 0}).x;
        overlay.lines.push_back({{x, bottom - kTickLength}, {x, bottom}, kAxisColour});
        overlay.texts.push_back({{x, bottom - kTickLength - lineHeight},
                                 TickLabel(value, step),
                                 TextAnchor::TopCentre,
                                 kAxisColour});
    }
    overlay.lines.push_back({{0, bottom}, {static_cast<double>(view.Width()), bottom}, kAxisColour});
}

void AddYAxis(PlotOverlay& overlay, const cad::CViewTransform& view, double charWidth, double lineHeight)
{
    const cad::WorldRect visible = view.VisibleRect();
    const auto ticks =
        NiceTicks(visible.bottom, visible.top, static_cast<int>(view.Height() / kPixelsPerYTick));
    const double step = ticks.size() > 1 ? ticks[1] - ticks[0] : 0;
    for (const double value : ticks) {
        const double y = view.ToScreen({0, value}).y;
        overlay.lines.push_back({{0, y}, {kTickLength, y}, kAxisColour});
        // Near the bottom the time labels have the place.
        if (y > view.Height() - 2 * lineHeight)
            continue;
        overlay.texts.push_back(
            {{kTickLength + charWidth / 2, y}, TickLabel(value, step), TextAnchor::MiddleLeft, kAxisColour});
    }
    overlay.lines.push_back({{0, 0}, {0, static_cast<double>(view.Height())}, kAxisColour});
}

void AddLegend(PlotOverlay& overlay, const PlotAnnotations& annotations, const cad::CViewTransform& view,
               double charWidth, double lineHeight)
{
    struct Row
    {
        const std::string* text;
        cad::CadColour colour;
        bool swatch;
    };
    // Rows point into annotations, which outlive this call; curve 1 always gets a row, and the
    // horizontal label's row has no swatch.
    std::vector<Row> rows{{&annotations.curve1Label, kCurve1Colour, true}};
    if (!annotations.curve2Label.empty())
        rows.push_back({&annotations.curve2Label, kCurve2Colour, true});
    if (!annotations.horizontalLabel.empty())
        rows.push_back({&annotations.horizontalLabel, kAxisColour, false});
    const double swatchWidth = 3 * charWidth;
    double textWidth = 0;
    for (const Row& row : rows)
        textWidth = std::max(textWidth, TextWidth(*row.text, charWidth));
    const double padding = charWidth;
    // With charWidth 7, lineHeight 14 and a 14-character longest label, width is 7+21+7+98+7 = 140
    // and row height is 18.2; two rows give a height of 7+36.4+3.5 = 46.9.
    const double width = padding + swatchWidth + padding + textWidth + padding;
    const double rowHeight = lineHeight * 1.3;
    const double height = padding + rowHeight * static_cast<double>(rows.size()) + padding / 2;
    const cad::ScreenPoint corner{view.Width() - width - 2 * padding, 2 * padding};
    overlay.boxes.push_back({corner, width, height, kLegendFill, kAxisColour});
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double y = corner.y + padding + rowHeight * (static_cast<double>(i) + 0.5);
        const double x = corner.x + padding;
        if (rows[i].swatch) {
            overlay.lines.push_back({{x, y}, {x + swatchWidth, y}, rows[i].colour});
            // A second line one pixel lower makes the swatch two pixels thick.
            overlay.lines.push_back({{x, y + 1}, {x + swatchWidth, y + 1}, rows[i].colour});
        }
        overlay.texts.push_back(
            {{x + swatchWidth + padding, y}, *rows[i].text, TextAnchor::MiddleLeft, rows[i].colour});
    }
}

} // namespace

std::vector<double> NiceTicks(double lo, double hi, int count)
{
    std::vector<double> ticks;
    // The result is empty for non-finite bounds, an empty or reversed range, or a count below 1.
    if (!std::isfinite(lo) || !std::isfinite(hi) || !(hi > lo) || count < 1)
        return ticks;
    const double step = TickStep(hi - lo, count);
    if (!(step > 0) || !std::isfinite(step))
        return ticks;
    // With lo 0.3, hi 9.7 and count 4, the step is 2, first is 1 and last is 4, giving ticks 2, 4,
    // 6, 8.
    const double first = std::ceil(lo / step);
    const double last = std::floor(hi / step);
    if (!(last - first < static_cast<double>(kMaxTicks)))
        return ticks;
    for (double k = first; k <= last; k += 1)
        ticks.push_back(k * step == 0 ? 0.0 : k * step); // no "-0"
    return ticks;
}

std::string TickLabel(double value, double step)
{
    int digits = 0;
    if (step > 0 && std::isfinite(step))
        digits = std::clamp(static_cast<int>(-std::floor(std::log10(step) + 1e-9)), 0, 9);
    char text[64];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, digits);
    // to_chars does not depend on the locale; a value whose fixed form overflows 64 chars, such as
    // 1e70, gives an empty label.
    return error == std::errc() ? std::string(text, end) : std::string();
}

PlotOverlay BuildPlotOverlay(const PlotAnnotations& annotations, const cad::CViewTransform& view,
                             double charWidth, double lineHeight)
{
    PlotOverlay overlay;
    AddXAxis(overlay, annotations, view, lineHeight);
    AddYAxis(overlay, view, charWidth, lineHeight);
    AddLegend(overlay, annotations, view, charWidth, lineHeight);
    return overlay;
}
