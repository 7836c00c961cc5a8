#pragma once

#include <QLabel>

// The red legend and error texts of the I/O windows; legends in a larger
// 11-point font so that they read as the window's key.
QLabel* MakeLegendLabel(const QString& text, QWidget* parent);
QLabel* MakeErrorLabel(QWidget* parent);
