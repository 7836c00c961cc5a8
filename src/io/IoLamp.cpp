/*
 * Paints one round input lamp with a radial highlight. It is red for a signal and green for none,
 * and it is washed to a pale tint while the lamp shows a held word.
 */
#include "io/IoLamp.h"

#include <QPainter>
#include <QRadialGradient>

CIoLamp::CIoLamp(QWidget* parent) : QWidget(parent)
{
    // 16 px lamp plus a 2 px margin each side.
    setFixedSize(sizeHint());
}

QColor CIoLamp::SignalColour()
{
    return {230, 30, 30};
}

QColor CIoLamp::NoSignalColour()
{
    return {30, 170, 60};
}

void CIoLamp::SetLit(bool signal, bool held)
{
    // Repaints only on a real change, since the lamps are set on every poll.
    if (signal == m_signal && held == m_held)
        return;
    m_signal = signal;
    m_held = held;
    update();
}

void CIoLamp::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor colour = m_signal ? SignalColour() : NoSignalColour();
    if (m_held)
        colour = QColor::fromHsv(colour.hsvHue(), colour.hsvSaturation() / 4, 200);
    const QRectF circle(2, 2, kDiameter, kDiameter);
    QRadialGradient shine(circle.center() - QPointF(3, 3), kDiameter / 1.5);
    shine.setColorAt(0, colour.lighter(170));
    shine.setColorAt(1, colour);
    painter.setPen(QPen(colour.darker(160), 1));
    painter.setBrush(shine);
    painter.drawEllipse(circle);
}
