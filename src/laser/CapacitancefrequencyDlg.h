#pragma once

#include "laser/CapacitanceFrequencyLogic.h"

#include <QDialog>

class CAppContext;
class QCheckBox;
class QLabel;
class QLineEdit;

// "Frequency of the capacitor of the adjuster": the height adjuster's
// capacitor frequency, once or every 300 ms while shown. A value the last
// query did not confirm is greyed, with the time of the last answer on hover.
class CapacitancefrequencyDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CapacitancefrequencyDlg(CAppContext& context, QWidget* parent = nullptr);

    CCapacitanceFrequencyLogic& Logic() { return m_logic; }
    QLineEdit* Frequency() const { return m_frequency; }
    QCheckBox* AutoQuery() const { return m_autoQuery; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildControls();
    void ShowReadout();

    CCapacitanceFrequencyLogic m_logic;
    QLineEdit* m_frequency = nullptr;
    QCheckBox* m_autoQuery = nullptr;
    QLabel* m_note = nullptr;
};
