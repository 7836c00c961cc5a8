/*
 * Builds the modal new-program dialog: a number field that starts at "100", a choice between text
 * and a generated figure, and one accepting button. Ask runs it with exec and then reads Choice.
 * Choice reports whether the dialog was accepted, the field's text and whether the figure option
 * was checked.
 */
#include "programs/list/NewProgramDlg.h"

#include "programs/list/ProgramListTexts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <climits>

namespace {

// Looks up a text of the program list's catalogue by id; every visible label of the dialog comes
// from it.
QString Text(int id)
{
    return ProgramListTexts().Text(id);
}

} // namespace

CNewProgramDlg::CNewProgramDlg(QWidget* parent, bool offerGraphic)
    : QDialog(parent), m_number(new QLineEdit(QStringLiteral("100"), this)),
      m_text(new QRadioButton(Text(ListText::kProgramText), this)),
      m_graphic(new QRadioButton(Text(ListText::kVectorGraphic), this))
{
    setObjectName(QStringLiteral("CNewProgramDlg"));
    setProperty("dialogId", 494);
    setWindowTitle(Text(ListText::kNewProgramTitle));
    // Program numbers are never negative: the list gives negative item data
    // to its fixed items.
    m_number->setValidator(new QIntValidator(0, INT_MAX, m_number));
    m_number->setProperty("controlId", 1509);
    m_text->setProperty("controlId", 1548);
    m_graphic->setProperty("controlId", 1549);
    m_text->setChecked(true);
    // Text starts checked, so when the figure is not offered, text is the only choice the user
    // has.
    m_graphic->setEnabled(offerGraphic);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* determine = buttons->addButton(Text(ListText::kDetermine), QDialogButtonBox::AcceptRole);
    determine->setDefault(true);
    // Only acceptance is connected. Closing the dialog any other way leaves result() at Rejected,
    // and Choice then reports that it was not accepted.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* form = new QFormLayout;
    form->addRow(Text(ListText::kProgramNumber), m_number);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_text);
    layout->addWidget(m_graphic);
    layout->addWidget(buttons);
}

NewProgramChoice CNewProgramDlg::Choice() const
{
    // The number comes back as the field's raw text. The validator keeps typed input to digits
    // within 0..INT_MAX, but the text can still be empty.
    return NewProgramChoice{result() == QDialog::Accepted, m_number->text(), m_graphic->isChecked()};
}

NewProgramChoice CNewProgramDlg::Ask(QWidget* parent, bool offerGraphic)
{
    CNewProgramDlg dialog(parent, offerGraphic);
    // exec blocks until the dialog closes; result() is read afterwards, while the dialog still
    // exists on the stack.
    dialog.exec();
    return dialog.Choice();
}
