#pragma once

#include "laser/LaserControlLogic.h"

#include <QDialog>

class CAppContext;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Common Laser Control": the controller's two laser PWM channels. Made once
// per run and shown again with its values; closing it only hides it, and
// switches off a channel that Keep Laser still holds on.
class CLaserControlDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CLaserControlDlg(CAppContext& context, QWidget* parent = nullptr);
    ~CLaserControlDlg() override;

    CLaserControlLogic& Logic() { return m_logic; }
    CLaserControlLogic::Fields ReadFields() const;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void BuildControls();
    QWidget* BuildStandardGroup();
    QWidget* BuildAdvancedGroup();
    void ConnectLogic(CAppContext& context);
    void ShowValues();
    void ShowPulseWidth();
    void ShowFpkPercents();
    void ShowKeeping(bool keeping);

    CLaserControlLogic m_logic;
    QRadioButton* m_channel1 = nullptr;
    QRadioButton* m_channel2 = nullptr;
    QLineEdit* m_frequency = nullptr;
    QLineEdit* m_keepTime = nullptr;
    QLineEdit* m_duty = nullptr;
    QLineEdit* m_pulseWidth = nullptr;
    QCheckBox* m_fpkOn = nullptr;
    QLineEdit* m_fpkStart = nullptr;
    QLineEdit* m_fpkIncrement = nullptr;
    QLineEdit* m_fpkStartPercent = nullptr;
    QLineEdit* m_fpkIncrementPercent = nullptr;
    QLineEdit* m_ha = nullptr;
    QLineEdit* m_la = nullptr;
    QLineEdit* m_delayA = nullptr;
    QLineEdit* m_abNum = nullptr;
    QLineEdit* m_hb = nullptr;
    QLineEdit* m_lb = nullptr;
    QPushButton* m_open = nullptr;
    QPushButton* m_keep = nullptr;
    QLabel* m_status = nullptr;
};
