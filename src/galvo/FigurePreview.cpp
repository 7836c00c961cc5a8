/*
 * Turns figure settings into the polylines the preview frame paints. FigureOutline traces the
 * figure in mm with y upward and arcs broken into chords, and PlanFigurePreview scales that by the
 * zoom factor and maps it into frame pixels with y downward. The arc helper appends only the
 * points after the arc's start, so each caller pushes the start point first.
 */
#include "galvo/FigurePreview.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Chords for a full turn; an arc gets its share by sweep, so a half circle has 48.
constexpr int kChordsPerTurn = 96;

// A clockwise arc from `from` to `to` about `centre`; the same point twice
// is a full turn, as G02 draws it.
void AddClockwiseArc(PreviewPolyline& line, PreviewPoint from, PreviewPoint to, PreviewPoint centre)
{
    const double radius = std::hypot(from.x - centre.x, from.y - centre.y);
    const double start = std::atan2(from.y - centre.y, from.x - centre.x);
    const double end = std::atan2(to.y - centre.y, to.x - centre.x);
    // Angles decrease along a clockwise arc with y upward; a sweep at or below zero is lifted by
    // full turns, so identical end points give 2π rather than nothing.
    double sweep = start - end;
    while (sweep <= 1e-12)
        sweep += 2 * std::numbers::pi;
    // At least two chords, even for a tiny sweep.
    const int chords = std::max(2, static_cast<int>(kChordsPerTurn * sweep / (2 * std::numbers::pi)));
    for (int i = 1; i <= chords; ++i) {
        const double angle = start - sweep * i / chords;
        line.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
}

std::vector<PreviewPolyline> RunwayOutline(const FigureSettings& s)
{
    const double x0 = s.startX;
    const double y0 = s.startY;
    const double w = s.width;
    const double h = s.height;
    PreviewPolyline line{{x0, y0}};
    if (s.arcs == RunwayArcs::Vertical) {
        // Half circle over the top edge, running from angle π down to 0 about the edge's middle.
        AddClockwiseArc(line, {x0, y0}, {x0 + w, y0}, {x0 + w / 2, y0});
        line.push_back({x0 + w, y0 - h});
        AddClockwiseArc(line, {x0 + w, y0 - h}, {x0, y0 - h}, {x0 + w / 2, y0 - h});
        line.push_back({x0, y0});
    } else {
        line.push_back({x0 + w, y0});
        AddClockwiseArc(line, {x0 + w, y0}, {x0 + w, y0 - h}, {x0 + w, y0 - h / 2});
        line.push_back({x0, y0 - h});
        AddClockwiseArc(line, {x0, y0 - h}, {x0, y0}, {x0, y0 - h / 2});
    }
    return {line};
}

} // namespace

double PreviewZoomFactor(int zoom)
{
    zoom = std::clamp(zoom, 0, 10);
    // Zoom 0 gives 1/6, 4 gives 1/2, 5 gives 1, 6 gives 2 and 10 gives 6 pixels per mm.
    if (zoom < 5)
        return 1.0 / (6 - zoom);
    return zoom == 5 ? 1.0 : zoom - 4.0;
}

std::vector<PreviewPolyline> FigureOutline(const FigureSettings& s)
{
    const double x0 = s.startX;
    const double y0 = s.startY;
    switch (s.figure) {
    case Figure::Line:
        return {{{x0, y0}, {s.targetX, s.targetY}}};
    case Figure::Circle: {
        PreviewPolyline line{{x0 - s.radius, y0}};
        AddClockwiseArc(line, {x0 - s.radius, y0}, {x0 - s.radius, y0}, {x0, y0});
        return {line};
    }
    case Figure::Rectangle:
        return {{{x0, y0}, {x0 + s.width, y0}, {x0 + s.width, y0 - s.height}, {x0, y0 - s.height}, {x0, y0}}};
    case Figure::Runway:
        return RunwayOutline(s);
    }
    return {};
}

std::vector<PreviewPolyline> PlanFigurePreview(const FigureSettings& settings, int zoom, int width,
                                               int height)
{
    std::vector<PreviewPolyline> lines = FigureOutline(settings);
    const double k = PreviewZoomFactor(zoom);
    double shiftX = 0;
    double shiftY = 0;
    // A line stays in place about the frame centre; the other figures are centred on the middle of
    // their bounding box. For example, a 100 x 100 rectangle started at (50, 50) spans x 50..150
    // and y -50..50, so it shifts by (-100, 0).
    if (settings.figure != Figure::Line) {
        double left = INFINITY, right = -INFINITY, bottom = INFINITY, top = -INFINITY;
        for (const PreviewPolyline& line : lines) {
            for (const PreviewPoint& point : line) {
                left = std::min(left, point.x);
                right = std::max(right, point.x);
                bottom = std::min(bottom, point.y);
                top = std::max(top, point.y);
            }
        }
        shiftX = -(left + right) / 2;
        shiftY = -(bottom + top) / 2;
    }
    for (PreviewPolyline& line : lines) {
        for (PreviewPoint& point : line)
            point = {width / 2.0 + (point.x + shiftX) * k, height / 2.0 - (point.y + shiftY) * k};
    }
    return lines;
}
