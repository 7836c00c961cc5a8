/*
 * Integer pixels: for example, 100 units across at average character width 7 give 175.
 */
#include "terminal/DialogUnits.h"

#include <QFontMetrics>
#include <QWidget>

QSize DialogUnitsToPixels(const QWidget& dialog, int widthUnits, int heightUnits)
{
    const QFontMetrics metrics = dialog.fontMetrics();
    return QSize(widthUnits * metrics.averageCharWidth() / 4, heightUnits * metrics.height() / 8);
}
