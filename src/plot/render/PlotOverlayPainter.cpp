/*
 * Paints the plot's axes and legend on a QPainter from a list of boxes, lines and texts that
 * BuildPlotOverlay lays out. PaintPlotOverlay first measures the painter's font to get a character
 * width and a line height, and passes these with the annotations and the view transform to
 * BuildPlotOverlay. It then draws the boxes first, the lines over them, and the texts last, so
 * that fills do not cover labels. The painter's state is saved and restored around the drawing, so
 * the caller's pen and brush are kept.
 */
#include "plot/render/PlotOverlayPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QString>

namespace {

QColor ToQColor(cad::CadColour colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

void PaintText(QPainter& painter, const OverlayText& text)
{
    const QString label = QString::fromStdString(text.text);
    const QFontMetricsF metrics(painter.font());
    const double width = metrics.horizontalAdvance(label);
    QPointF at(text.at.x, text.at.y);
    // drawText places the left end of the baseline at the point, so each anchor moves that point.
    // TopCentre moves left by half the width and down by the ascent. The middle anchors move down
    // by (ascent - descent) / 2, which centres the glyphs on the point: with ascent 12 and descent
    // 4, the baseline sits 4 px below it.
    switch (text.anchor) {
    case TextAnchor::TopCentre:
        at += QPointF(-width / 2, metrics.ascent());
        break;
    case TextAnchor::MiddleRight:
        at += QPointF(-width, (metrics.ascent() - metrics.descent()) / 2);
        break;
    case TextAnchor::MiddleLeft:
        at += QPointF(0, (metrics.ascent() - metrics.descent()) / 2);
        break;
    }
    painter.setPen(ToQColor(text.colour));
    painter.drawText(at, label);
}

} // namespace

void PaintPlotOverlay(QPainter& painter, const PlotAnnotations& annotations, const cad::CViewTransform& view)
{
    const QFontMetricsF metrics(painter.font());
    // The widest digit and the line height of the font in use, so that the
    // legend box fits its texts in either language.
    double charWidth = metrics.horizontalAdvance(QLatin1Char('0'));
    // The width used is the largest of the digit's width and each label's average width per
    // character. For example, a 10-character label 80 px wide gives 8. Empty labels are skipped so
    // that there is no division by zero.
    for (const std::string* label :
         {&annotations.curve1Label, &annotations.curve2Label, &annotations.horizontalLabel}) {
        const QString text = QString::fromStdString(*label);
        if (!label->empty())
            charWidth =
                std::max(charWidth, metrics.horizontalAdvance(text) / static_cast<double>(label->size()));
    }
    const PlotOverlay overlay = BuildPlotOverlay(annotations, view, charWidth, metrics.height());
    // Pen and brush are changed for every item, so the caller's state is saved here and restored
    // at the end.
    painter.save();
    for (const OverlayBox& box : overlay.boxes) {
        painter.setPen(ToQColor(box.border));
        painter.setBrush(ToQColor(box.fill));
        painter.drawRect(QRectF(box.topLeft.x, box.topLeft.y, box.width, box.height));
    }
    painter.setBrush(Qt::NoBrush);
    for (const OverlayLine& line : overlay.lines) {
        painter.setPen(ToQColor(line.colour));
        painter.drawLine(QPointF(line.from.x, line.from.y), QPointF(line.to.x, line.to.y));
    }
    for (const OverlayText& text : overlay.texts)
        PaintText(painter, text);
    painter.restore();
}
