#pragma once

#include "app/ui/ScrollDialog.h"
#include "motors/GoHomeSettingDlg.h"
#include "motors/MotorControlLogic.h"

#include <QPointer>
#include <QWidget>

class CAppContext;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Motor Setting": one motor's main parameters read from the controller and
// written back step by step, each step's result on the tip line, and the
// drive homing settings window for a drive in cyclic synchronous mode.
class CMotorControlDialog : public CScrollDialog
{
    Q_OBJECT

public:
    explicit CMotorControlDialog(CAppContext& context, QWidget* parent = nullptr);

    CMotorControlLogic& Logic() { return m_logic; }
    QString Tip() const;
    QSize sizeHint() const override { return Content()->sizeHint(); }
    bool ReadFields();
    void Refresh();
    void Apply();
    void OpenDriveHoming();
    gohomeSettingDlg* DriveHomingWindow() const { return m_driveHoming; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void ShowFields();
    void StepMotor(int delta);
    void ShowDriveButton();

    CAppContext& m_context;
    CMotorControlLogic m_logic;
    QLineEdit* m_motor = nullptr;
    QComboBox* m_mode = nullptr;
    QLineEdit* m_numerator = nullptr;
    QLineEdit* m_denominator = nullptr;
    QLineEdit* m_acceleration = nullptr;
    QLineEdit* m_velocity = nullptr;
    QLineEdit* m_homingVelocity = nullptr;
    QCheckBox* m_useMotor = nullptr;
    QCheckBox* m_invert[6] = {};
    QCheckBox* m_virtualEncoder = nullptr;
    QCheckBox* m_directionFlip = nullptr;
    QPushButton* m_driveButton = nullptr;
    QLabel* m_tip = nullptr;
    QPointer<gohomeSettingDlg> m_driveHoming;
};
