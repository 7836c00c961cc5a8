/*
 * Builds the red labels of the I/O windows: legends in an 11-point font, and error labels that
 * wrap and start hidden, both coloured by the same palette helper.
 */
#include "io/LegendLabel.h"

namespace {

// Only the WindowText role is changed, which is the role QLabel draws its text with; the other
// roles stay as inherited.
void PaintRed(QLabel& label)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
    label.setPalette(palette);
}

} // namespace

QLabel* MakeLegendLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPointSize(11);
    label->setFont(font);
    PaintRed(*label);
    return label;
}

QLabel* MakeErrorLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    PaintRed(*label);
    label->setWordWrap(true);
    label->hide();
    return label;
}
