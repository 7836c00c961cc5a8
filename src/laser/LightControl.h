#pragma once

#include "laser/LightControlLogic.h"

#include <QDialog>

class CAppContext;
class QLabel;
class QLineEdit;
class QRadioButton;

// "Light Control": a light source on the controller's EPWM output. Made once
// per run and shown again with its values.
class CLightControl : public QDialog
{
    Q_OBJECT

public:
    explicit CLightControl(CAppContext& context, QWidget* parent = nullptr);

    CLightControlLogic& Logic() { return m_logic; }
    CLightControlLogic::Fields ReadFields() const;

private:
    void BuildControls();
    void ShowValues();

    CLightControlLogic m_logic;
    QRadioButton* m_channel1 = nullptr;
    QRadioButton* m_channel2 = nullptr;
    QLineEdit* m_frequency = nullptr;
    QLineEdit* m_duty = nullptr;
    QLabel* m_status = nullptr;
};
