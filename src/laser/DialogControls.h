#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// The controls of the laser windows, named "c<id>" after their control ids
// so that tests and the logic's focus requests find them.
namespace LaserDialog {

QLineEdit* Edit(QWidget* parent, int id, bool readOnly = false);
QPushButton* Button(QWidget* parent, const QString& text, int id);
QRadioButton* Radio(QWidget* parent, const QString& text, int id);
// A status line that wraps and keeps room for two lines, so that a long
// message neither cuts off nor makes the window jump.
QLabel* StatusLine(QWidget* parent, int id);
// Puts the cursor in the control with this id, its text selected.
void FocusControl(QWidget* window, int id);

} // namespace LaserDialog
