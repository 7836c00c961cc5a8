#pragma once

#include "compensation/CompensationPlot.h"

#include <QWidget>

// The measured error against position (one colour per run) and the error
// the table leaves, drawn on a shared scale with the zero line.
class CErrorPlotView : public QWidget
{
    Q_OBJECT

public:
    explicit CErrorPlotView(QWidget* parent = nullptr);

    void SetCurves(ErrorCurves curves);
    const ErrorCurves& Curves() const { return m_curves; }
    QSize sizeHint() const override { return {420, 220}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ErrorCurves m_curves;
};
