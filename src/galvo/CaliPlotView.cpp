/*
 * A framed widget that draws the calibration plan its logic object computes. Render paints it into
 * an image, and paintEvent paints it onto the widget translated into the contents rectangle; both
 * use the same Paint routine. Paint clears the frame to black, and for each planned table draws
 * white centre axes, then green nominal plus signs, then red table plus signs, so red lies on top.
 */
#include "galvo/CaliPlotView.h"

#include "galvo/GalvoCaliGraphicsLogic.h"

#include <QPainter>
#include <QPen>

namespace {

void PaintMarkers(QPainter& painter, const std::vector<CaliMarker>& markers, const QColor& colour)
{
    painter.setPen(QPen(colour, 1, Qt::SolidLine));
    QVector<QLine> strokes;
    strokes.reserve(static_cast<qsizetype>(markers.size() * 2));
    // Each stroke leaves its end pixel unset, as a move-to and line-to do.
    for (const CaliMarker& marker : markers) {
        // With arm 5, each stroke covers x-5 through x+4, so the plus sign is 10 pixels across.
        strokes.append(QLine(marker.x - kCaliMarkerArm, marker.y, marker.x + kCaliMarkerArm - 1, marker.y));
        strokes.append(QLine(marker.x, marker.y - kCaliMarkerArm, marker.x, marker.y + kCaliMarkerArm - 1));
    }
    painter.drawLines(strokes);
}

} // namespace

CCaliPlotView::CCaliPlotView(const CGalvoCaliGraphicsLogic& logic, QWidget* parent)
    : QFrame(parent), m_logic(logic)
{
    setObjectName(QStringLiteral("c1611"));
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setMinimumSize(240, 180);
    // Paint fills the whole contents area black, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CCaliPlotView::Paint(QPainter& painter, const CaliPlotPlan& plan)
{
    painter.fillRect(QRect(0, 0, plan.width, plan.height), Qt::black);
    for (const CaliTablePlot& table : plan.tables) {
        // The axes are redrawn for each table along the same lines; with no tables the frame stays
        // plain black.
        painter.setPen(QPen(Qt::white, 1, Qt::SolidLine));
        painter.drawLine(0, plan.height / 2, plan.width - 1, plan.height / 2);
        painter.drawLine(plan.width / 2, 0, plan.width / 2, plan.height - 1);
        PaintMarkers(painter, table.nominal, QColor(0, 255, 0));
        PaintMarkers(painter, table.table, QColor(255, 0, 0));
    }
}

QImage CCaliPlotView::Render() const
{
    const QSize size = contentsRect().size();
    // QImage needs a non-zero size, so the image is at least 1x1; the plan still gets the real
    // size, and a zero size yields an empty plan.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    Paint(painter, m_logic.Plan(size.width(), size.height()));
    return image;
}

void CCaliPlotView::paintEvent(QPaintEvent* event)
{
    // The frame border is drawn first. The clip then keeps markers near the edges from drawing
    // over it.
    QFrame::paintEvent(event);
    const QRect area = contentsRect();
    QPainter painter(this);
    painter.setClipRect(area);
    painter.translate(area.topLeft());
    Paint(painter, m_logic.Plan(area.width(), area.height()));
}
