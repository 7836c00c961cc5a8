#pragma once

#include "galvo/CountorCalculator.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// "Calculator" (dialog 479): a pocket calculator with base conversions for
// working out scales, speeds and delays. Talks to nothing outside itself.
class CCountorDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CCountorDlg(QWidget* parent = nullptr);

    QLineEdit* Display() const { return m_display; }
    // The button of a control id of dialog 479 ("c1395" for "="), or nullptr.
    QPushButton* Button(int controlId) const;
    const CCountorCalculator& Calculator() const { return m_calculator; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void Press(CalcKey key);

    CCountorCalculator m_calculator;
    QLineEdit* m_display = nullptr;
};
