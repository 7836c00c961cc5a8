#pragma once

#include "laser/FiberLaserLogic.h"

#include <QDialog>
#include <initializer_list>

class CAppContext;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "MOPA Fiber laser control". Made once per run and shown again with its
// values, switch captions and status; Confirm and Cancel only hide it.
class CFiberLaserCtrlDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CFiberLaserCtrlDlg(CAppContext& context, QWidget* parent = nullptr);

    CFiberLaserLogic& Logic() { return m_logic; }
    CFiberLaserLogic::Fields ReadFields() const;
    QPushButton* SwitchButton(CFiberLaserLogic::Switch which) const;

private:
    void BuildControls();
    QWidget* BuildFrequencyGroup();
    QWidget* BuildPowerGroup();
    QWidget* BuildOtherGroup();
    static void AlignValueLabels(std::initializer_list<QWidget*> groups);
    void ConnectLogic();
    void ShowValues();
    void ShowCaptions();

    CFiberLaserLogic m_logic;
    QRadioButton* m_channel1 = nullptr;
    QRadioButton* m_channel2 = nullptr;
    QLineEdit* m_frequency = nullptr;
    QLineEdit* m_duty = nullptr;
    QLineEdit* m_power = nullptr;
    QLineEdit* m_qPulseWidth = nullptr;
    QPushButton* m_switches[3] = {};
    QLabel* m_status = nullptr;
};
