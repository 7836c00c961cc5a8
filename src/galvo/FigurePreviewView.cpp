/*
 * A framed widget that keeps a copy of the last figure settings and zoom and paints them in red on
 * white. It replans the figure from the current contents size on every paint, so a resize
 * re-centres it.
 */
#include "galvo/FigurePreviewView.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>

namespace {

// Coordinates far beyond the frame are held back, so that a typed-in huge
// length draws as a line leaving the frame rather than upsetting the painter.
constexpr double kFarAway = 1e6;

QPolygonF ToPolygon(const PreviewPolyline& line)
{
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(line.size()));
    for (const PreviewPoint& point : line)
        polygon << QPointF(std::clamp(point.x, -kFarAway, kFarAway),
                           std::clamp(point.y, -kFarAway, kFarAway));
    return polygon;
}

} // namespace

CFigurePreviewView::CFigurePreviewView(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("c1563"));
    setFrameShape(QFrame::Box);
    setMinimumSize(280, 200);
}

void CFigurePreviewView::ShowFigure(const FigureSettings* settings, int zoom)
{
    // A null pointer hides the figure but keeps the settings copied last.
    m_hasFigure = settings != nullptr;
    if (settings != nullptr)
        m_settings = *settings;
    m_zoom = zoom;
    update();
}

void CFigurePreviewView::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    const QRect area = contentsRect();
    QPainter painter(this);
    painter.setClipRect(area);
    painter.fillRect(area, Qt::white);
    if (!m_hasFigure)
        return;
    // Planned coordinates start at the contents' top left, inside the frame border, and the clip
    // keeps lines that leave the frame off the border.
    painter.translate(area.topLeft());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::red, 1, Qt::SolidLine));
    for (const PreviewPolyline& line : PlanFigurePreview(m_settings, m_zoom, area.width(), area.height()))
        painter.drawPolyline(ToPolygon(line));
}
