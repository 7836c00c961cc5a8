/*
 * Factory functions build line edits, buttons, radio buttons and status lines, each named "c<id>"
 * by NameOf. FocusControl uses the same naming to find a line edit by the id it was created with.
 */
#include "laser/DialogControls.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace LaserDialog {
namespace {

QString NameOf(int id)
{
    // Id 1745 gives the name "c1745".
    return QStringLiteral("c%1").arg(id);
}

} // namespace

QLineEdit* Edit(QWidget* parent, int id, bool readOnly)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(NameOf(id));
    edit->setReadOnly(readOnly);
    // Each edit is at least ten zeros wide in its own font.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
    // A read-only edit takes focus only by clicking, so Tab skips it while its text can still be
    // selected.
    if (readOnly)
        edit->setFocusPolicy(Qt::ClickFocus);
    return edit;
}

QPushButton* Button(QWidget* parent, const QString& text, int id)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(NameOf(id));
    // With autoDefault off, the button does not become the dialog's default button when it has
    // focus.
    button->setAutoDefault(false);
    return button;
}

QRadioButton* Radio(QWidget* parent, const QString& text, int id)
{
    auto* radio = new QRadioButton(text, parent);
    radio->setObjectName(NameOf(id));
    return radio;
}

QLabel* StatusLine(QWidget* parent, int id)
{
    auto* label = new QLabel(parent);
    label->setObjectName(NameOf(id));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Two line spacings plus 4 pixels keep room for two lines of text before any message arrives.
    label->setMinimumHeight(label->fontMetrics().lineSpacing() * 2 + 4);
    return label;
}

void FocusControl(QWidget* window, int id)
{
    // Only line edits are searched, so an id that belongs to another kind of control, or to no
    // control, does nothing.
    if (auto* edit = window->findChild<QLineEdit*>(NameOf(id))) {
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
    }
}

} // namespace LaserDialog
