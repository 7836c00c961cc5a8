#pragma once

#include "galvo/FigureProgram.h"

#include <vector>

// The figure as the preview frame draws it: polylines in pixels of a frame
// of W x H, y downward. The frame's centre is the origin of the line
// preview, y upward, k pixels per mm; the other figures keep that scale and
// are centred in the frame by their own extent, so that the shape is seen
// whatever its start point.
struct PreviewPoint
{
    double x = 0;
    double y = 0;
};

using PreviewPolyline = std::vector<PreviewPoint>;

// k from the zoom slider (0..10): 1 at 5, 1 / (6 - z) below, z - 4 above.
double PreviewZoomFactor(int zoom);

// The path of the figure in mm, arcs as short chords, y upward.
std::vector<PreviewPolyline> FigureOutline(const FigureSettings& settings);

std::vector<PreviewPolyline> PlanFigurePreview(const FigureSettings& settings, int zoom, int width,
                                               int height);
