#include "compensation/ErrorPlotView.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

CErrorPlotView::CErrorPlotView(QWidget* parent) : QWidget(parent)
{
    setMinimumHeight(160);
}

void CErrorPlotView::SetCurves(ErrorCurves curves)
{
    m_curves = std::move(curves);
    update();
}

void CErrorPlotView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(52, 10, -10, -28);
    painter.setPen(Qt::gray);
    painter.drawRect(area);

    double minX = 0, maxX = 0, minY = -1, maxY = 1;
    bool first = true;
    for (const auto* set : {&m_curves.before, &m_curves.after})
        for (const auto& curve : *set)
            for (const ErrorPoint& p : curve) {
                minX = first ? p.position : std::min(minX, p.position);
                maxX = first ? p.position : std::max(maxX, p.position);
                minY = std::min(minY, p.error);
                maxY = std::max(maxY, p.error);
                first = false;
            }
    if (first) {
        painter.drawText(area, Qt::AlignCenter, tr("No measurement loaded"));
        return;
    }
    if (maxX == minX)
        maxX = minX + 1;
    auto map = [&](double x, double y) {
        return QPointF(area.left() + (x - minX) / (maxX - minX) * area.width(),
                       area.bottom() - (y - minY) / (maxY - minY) * area.height());
    };
    painter.setPen(QPen(Qt::lightGray, 1, Qt::DashLine));
    painter.drawLine(map(minX, 0), map(maxX, 0));
    painter.setPen(Qt::black);
    const QFontMetrics metrics(font());
    painter.drawText(QRectF(0, area.top() - 6, 48, 14), Qt::AlignRight, QString::number(maxY, 'f', 1));
    painter.drawText(QRectF(0, area.bottom() - 8, 48, 14), Qt::AlignRight, QString::number(minY, 'f', 1));
    painter.drawText(QRectF(area.left(), area.bottom() + 2, 80, metrics.height()), Qt::AlignLeft,
                     QString::number(minX, 'f', 1));
    painter.drawText(QRectF(area.right() - 80, area.bottom() + 2, 80, metrics.height()), Qt::AlignRight,
                     QString::number(maxX, 'f', 1));
    painter.drawText(QRectF(area.left(), area.bottom() + 2, area.width(), metrics.height()), Qt::AlignHCenter,
                     tr("Position (mm) / error (um)"));

    const QColor beforeColours[] = {QColor(0, 90, 200), QColor(0, 160, 200), QColor(90, 60, 200)};
    auto drawSet = [&](const std::vector<std::vector<ErrorPoint>>& set, bool after) {
        for (std::size_t run = 0; run < set.size(); ++run) {
            QPainterPath path;
            for (std::size_t i = 0; i < set[run].size(); ++i) {
                const QPointF point = map(set[run][i].position, set[run][i].error);
                i == 0 ? path.moveTo(point) : path.lineTo(point);
            }
            painter.setPen(QPen(after ? QColor(220, 40, 40) : beforeColours[run % 3], after ? 1.5 : 1.2));
            painter.drawPath(path);
        }
    };
    drawSet(m_curves.before, false);
    drawSet(m_curves.after, true);

    const QString labels[] = {tr("Measured error"), tr("Error after compensation")};
    const QColor colours[] = {beforeColours[0], QColor(220, 40, 40)};
    for (int i = 0; i < 2; ++i) {
        const QPointF at(area.left() + 8, area.top() + 8 + i * (metrics.height() + 2));
        painter.setPen(QPen(colours[i], 2));
        painter.drawLine(at + QPointF(0, metrics.height() / 2.0), at + QPointF(18, metrics.height() / 2.0));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(at + QPointF(24, 0), QSizeF(area.width() - 32, metrics.height())),
                         Qt::AlignLeft | Qt::AlignVCenter, labels[i]);
    }
}
