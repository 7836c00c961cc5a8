#pragma once

#include "programs/list/TreeDlgLogic.h"

#include <QDialog>

class QLineEdit;
class QRadioButton;

// "New program" (dialog 494): the program number (1509, "100" at first) and
// whether to write it as text (1548) or have a figure generated (1549,
// offered where the application has the figure generator).
class CNewProgramDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CNewProgramDlg(QWidget* parent = nullptr, bool offerGraphic = false);

    QLineEdit* NumberEdit() const { return m_number; }
    QRadioButton* TextButton() const { return m_text; }
    QRadioButton* GraphicButton() const { return m_graphic; }
    NewProgramChoice Choice() const;

    // Shows the dialog modally and returns the choice.
    static NewProgramChoice Ask(QWidget* parent, bool offerGraphic);

private:
    QLineEdit* m_number;
    QRadioButton* m_text;
    QRadioButton* m_graphic;
};
