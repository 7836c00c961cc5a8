#pragma once

#include "cad/CadView.h"
#include "compensation/CompensationPlot.h"
#include "plot/draw/PlotOverlay.h"

// The measured error against position (every run) and the error the table
// leaves, in the vector view: position in mm across, error in micrometres up,
// scaled independently so that both fill the view; wheel zoom, pan and fit as
// in the plot window, with value ticks that follow the zoom and a legend that
// carries the peak-to-peak of each curve.
class CErrorPlotView : public CCadView
{
    Q_OBJECT

public:
    explicit CErrorPlotView(QWidget* parent = nullptr);

    void SetCurves(ErrorCurves curves);
    const ErrorCurves& Curves() const { return m_curves; }
    // What the legend and the axis say for the curves shown.
    const PlotAnnotations& Annotations() const { return m_annotations; }
    QSize sizeHint() const override { return {420, 220}; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FitCurves();
    void UpdateAnnotations();
    void PaintOverlay(QPainter& painter, const cad::CViewTransform& view);

    ErrorCurves m_curves;
    PlotAnnotations m_annotations;
    cad::LayerHandle m_beforeLayer;
    cad::LayerHandle m_afterLayer;
};
