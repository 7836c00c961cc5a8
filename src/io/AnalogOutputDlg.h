#pragma once

#include "io/AnalogOutputLogic.h"

#include <QWidget>
#include <array>

class CAppContext;
class QLabel;
class QLineEdit;
class QPushButton;

// "Analog Voltage Output": a voltage and a "Set" button per channel, and a
// line that tells what the last "Set" did.
class CAnalogOutputDlg : public QWidget
{
    Q_OBJECT

public:
    explicit CAnalogOutputDlg(CAppContext& context, QWidget* parent = nullptr);

    CAnalogOutputLogic& Logic() { return m_logic; }
    QLineEdit* Value(int channel) const { return m_values.at(static_cast<size_t>(channel - 1)); }
    QPushButton* SetButton(int channel) const { return m_setButtons.at(static_cast<size_t>(channel - 1)); }
    QLabel* Result() const { return m_result; }

private:
    void SetChannel(int channel);

    CAnalogOutputLogic m_logic;
    std::array<QLineEdit*, CAnalogOutputLogic::kChannels> m_values{};
    std::array<QPushButton*, CAnalogOutputLogic::kChannels> m_setButtons{};
    QLabel* m_result = nullptr;
};
