#pragma once

#include "cad/CadTypes.h"
#include "cad/ViewTransform.h"

#include <string>
#include <vector>

// What the plot paints over its curves, as plain items that a QPainter and
// the SVG export both draw: the axes along the left and bottom edges with
// value ticks that follow the zoom, and the legend naming each curve with
// its unit. Along a time axis the tick values are times (the drawing's x
// over the time factor).

struct PlotAnnotations
{
    std::string horizontalLabel; // "Time [ms]"
    std::string curve1Label;     // "#1 CmdPos [mm]"
    std::string curve2Label;     // empty without curve 2
    double horizontalFactor = 1; // drawing units per value along x
};

enum class TextAnchor
{
    TopCentre,
    MiddleRight,
    MiddleLeft,
};

struct OverlayLine
{
    cad::ScreenPoint from;
    cad::ScreenPoint to;
    cad::CadColour colour;
};

struct OverlayText
{
    cad::ScreenPoint at;
    std::string text;
    TextAnchor anchor = TextAnchor::MiddleLeft;
    cad::CadColour colour;
};

struct OverlayBox
{
    cad::ScreenPoint topLeft;
    double width = 0;
    double height = 0;
    cad::CadColour fill;
    cad::CadColour border;
};

struct PlotOverlay
{
    std::vector<OverlayBox> boxes; // drawn first
    std::vector<OverlayLine> lines;
    std::vector<OverlayText> texts;
};

inline constexpr cad::CadColour kCurve1Colour{0, 255, 0};
inline constexpr cad::CadColour kCurve2Colour{255, 0, 0};

// Tick values at 1, 2 or 5 times a power of ten, about count of them
// between lo and hi (both included when they fall on a tick).
std::vector<double> NiceTicks(double lo, double hi, int count);
// A tick label with the digits its step needs, with a point in any locale.
std::string TickLabel(double value, double step);

// charWidth, lineHeight: the size of the overlay's font in pixels.
PlotOverlay BuildPlotOverlay(const PlotAnnotations& annotations, const cad::CViewTransform& view,
                             double charWidth, double lineHeight);
