/*
 * Shows the before and after error curves as polylines on two drawing layers. An overlay paints
 * the axis label and the peak-to-peak legend, or a placeholder when there are no points. SetCurves
 * stores the curves, redraws both layers, refreshes the labels and fits the view. Resizing refits
 * the view, and a language change rebuilds the labels.
 */
#include "compensation/ErrorPlotView.h"

#include "plot/draw/PlotDrawing.h"
#include "plot/render/PlotOverlayPainter.h"

#include <QEvent>
#include <QPainter>
#include <span>

namespace {

void DrawRuns(cad::CDrawing& drawing, cad::LayerHandle layer,
              const std::vector<std::vector<ErrorPoint>>& runs)
{
    // Clearing first makes a new measurement replace the old runs instead of adding to them.
    drawing.ClearLayer(layer);
    drawing.SetCurrentLayer(layer);
    for (const auto& run : runs) {
        // Empty runs are skipped, so no polyline ever has zero points.
        if (run.empty())
            continue;
        std::vector<double> xs;
        std::vector<double> ys;
        xs.reserve(run.size());
        ys.reserve(run.size());
        for (const ErrorPoint& point : run) {
            xs.push_back(point.position);
            ys.push_back(point.error);
        }
        // X is the position in mm and y the error in um, matching the view's non-uniform scale.
        drawing.AddPolyline(std::span<const double>(xs), std::span<const double>(ys));
    }
}

bool HasPoints(const ErrorCurves& curves)
{
    // Any non-empty run in either set counts as having points.
    for (const auto* set : {&curves.before, &curves.after})
        for (const auto& run : *set)
            if (!run.empty())
                return true;
    return false;
}

} // namespace

CErrorPlotView::CErrorPlotView(QWidget* parent) : CCadView(parent)
{
    setMinimumHeight(160);
    // Millimetres across and micrometres up: a common scale would flatten the error to a line.
    SetUniformScale(false);
    // The same colours as the plot window's two curves, so the legend helper names them.
    m_beforeLayer = Drawing().AddLayer("Before", "green");
    m_afterLayer = Drawing().AddLayer("After", "red");
    SetOverlayPainter(
        [this](QPainter& painter, const cad::CViewTransform& view) { PaintOverlay(painter, view); });
    // Run here so that the labels exist before the first paint, with both peak values at 0.
    UpdateAnnotations();
}

void CErrorPlotView::SetCurves(ErrorCurves curves)
{
    m_curves = std::move(curves);
    // The curves are stored before drawing, because UpdateAnnotations reads their peak values.
    DrawRuns(Drawing(), m_beforeLayer, m_curves.before);
    DrawRuns(Drawing(), m_afterLayer, m_curves.after);
    UpdateAnnotations();
    Redraw();
    FitCurves();
}

void CErrorPlotView::FitCurves()
{
    // With no points the zoom stays as it is, rather than fitting an empty drawing.
    if (HasPoints(m_curves))
        ZoomToRect(PlotZoomRect(Drawing()));
}

void CErrorPlotView::resizeEvent(QResizeEvent* event)
{
    CCadView::resizeEvent(event);
    // A new size shows the whole measurement again rather than a stretched part of it.
    FitCurves();
}

void CErrorPlotView::changeEvent(QEvent* event)
{
    CCadView::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        UpdateAnnotations();
        update();
    }
}

void CErrorPlotView::UpdateAnnotations()
{
    m_annotations.horizontalLabel = tr("Position [mm]").toStdString();
    m_annotations.curve1Label =
        tr("Before [um], peak-to-peak %1").arg(m_curves.peakToPeakBefore, 0, 'f', 1).toStdString();
    m_annotations.curve2Label =
        tr("After [um], peak-to-peak %1").arg(m_curves.peakToPeakAfter, 0, 'f', 1).toStdString();
    // A factor of 1, because positions are already in mm.
    m_annotations.horizontalFactor = 1;
}

void CErrorPlotView::PaintOverlay(QPainter& painter, const cad::CViewTransform& view)
{
    if (HasPoints(m_curves)) {
        PaintPlotOverlay(painter, m_annotations, view);
        return;
    }
    painter.setPen(Qt::lightGray);
    // The placeholder is centred over the whole view.
    painter.drawText(QRectF(0, 0, view.Width(), view.Height()), Qt::AlignCenter, tr("No measurement loaded"));
}
