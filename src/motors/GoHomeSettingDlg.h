#pragma once

#include "motors/GoHomeSettingLogic.h"

#include <QDialog>

class QComboBox;
class QGridLayout;
class QLineEdit;

// "Driver Go Home Setting": the homing method and parameters of a drive that
// homes itself, for one motor. Modeless; the motor settings window makes a
// new one at each press of its drive homing button, and it deletes itself
// when closed.
class gohomeSettingDlg : public QDialog
{
    Q_OBJECT

public:
    gohomeSettingDlg(CControllerLink& link, int32_t motor, QWidget* parent = nullptr);

    QComboBox* MethodList() const { return m_methods; }
    QLineEdit* FirstSpeed() const { return m_firstSpeed; }
    QLineEdit* SecondSpeed() const { return m_secondSpeed; }
    QLineEdit* Acceleration() const { return m_acceleration; }
    QLineEdit* ZeroOffset() const { return m_zeroOffset; }

    void Apply();

private:
    QLineEdit* AddValueRow(QGridLayout& grid, int row, const QString& label, const QString& unit,
                           const QString& text, int id);

    CGoHomeSettingLogic m_logic;
    QComboBox* m_methods;
    QLineEdit* m_firstSpeed = nullptr;
    QLineEdit* m_secondSpeed = nullptr;
    QLineEdit* m_acceleration = nullptr;
    QLineEdit* m_zeroOffset = nullptr;
};
