#pragma once

#include "motors/MotorCoordinateSystemLogic.h"

#include <QWidget>

class CAppContext;
class QComboBox;
class QLineEdit;

// "Motor coordinate Settings interface": the X, Y and Z motors of coordinate
// system 1 to 4 with their scales and the system's speed.
class CMotorCoordinateSystemSettingDialog : public QWidget
{
    Q_OBJECT

public:
    explicit CMotorCoordinateSystemSettingDialog(CAppContext& context, QWidget* parent = nullptr);

    CMotorCoordinateSystemLogic& Logic() { return m_logic; }
    bool ReadFields();
    void Apply();
    void Save();

private:
    void BuildControls();
    void ShowFields();
    // Shows the refusal or failure of an apply; false when there was one.
    bool ReportApply(const CMotorCoordinateSystemLogic::ApplyResult& result);

    CAppContext& m_context;
    CMotorCoordinateSystemLogic m_logic;
    QComboBox* m_system = nullptr;
    QLineEdit* m_motors[3] = {};
    QLineEdit* m_numerators[3] = {};
    QLineEdit* m_denominators[3] = {};
    QLineEdit* m_velocity = nullptr;
};
