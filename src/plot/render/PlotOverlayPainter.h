#pragma once

#include "plot/draw/PlotOverlay.h"

class QPainter;

// Paints the axes and the legend with the painter's font.
void PaintPlotOverlay(QPainter& painter, const PlotAnnotations& annotations, const cad::CViewTransform& view);
