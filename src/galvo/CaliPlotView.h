#pragma once

#include "galvo/CaliPlot.h"

#include <QFrame>
#include <QImage>

class CGalvoCaliGraphicsLogic;
class QPainter;

// The drawing frame (1611) of the calibration analysis: black, a white cross
// through the middle, the nominal grid in green and the table grid in red.
class CCaliPlotView : public QFrame
{
    Q_OBJECT

public:
    explicit CCaliPlotView(const CGalvoCaliGraphicsLogic& logic, QWidget* parent = nullptr);

    // The drawing at the frame's current size, as a picture of its own.
    QImage Render() const;

    static void Paint(QPainter& painter, const CaliPlotPlan& plan);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const CGalvoCaliGraphicsLogic& m_logic;
};
