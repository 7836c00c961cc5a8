#pragma once

#include "cad/Drawing.h"
#include "cad/ViewTransform.h"
#include "plot/draw/PlotOverlay.h"

#include <QImage>
#include <QString>

// The plot as an image at the transform's size: the geometry as the view
// draws it, then the axes and the legend.
QImage RenderPlotImage(const cad::CDrawing& drawing, const cad::CViewTransform& view,
                       const PlotAnnotations& annotations);

// Saves it as PNG; false with the reason in error.
bool SavePlotPng(const cad::CDrawing& drawing, const cad::CViewTransform& view,
                 const PlotAnnotations& annotations, const QString& path, QString* error = nullptr);
