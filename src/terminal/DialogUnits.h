#pragma once

#include <QSize>

class QWidget;

// The size in pixels of a dialog layout given in dialog units: a quarter of
// the average character width across, an eighth of the character height
// down, in the dialog's own font.
QSize DialogUnitsToPixels(const QWidget& dialog, int widthUnits, int heightUnits);
