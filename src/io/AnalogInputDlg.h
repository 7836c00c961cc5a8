#pragma once

#include "io/AnalogInputLogic.h"

#include <QWidget>
#include <array>

class CAppContext;
class QLineEdit;

// "Analog Voltage Input": twelve read-only voltages, read every 300 ms from
// the first showing until the window is closed.
class CAnalogInputDlg : public QWidget
{
    Q_OBJECT

public:
    explicit CAnalogInputDlg(CAppContext& context, QWidget* parent = nullptr);

    CAnalogInputLogic& Logic() { return m_logic; }
    QLineEdit* Value(int channel) const { return m_values.at(static_cast<size_t>(channel)); }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* MakeGroup(const QString& title, int firstChannel, int count);
    void ShowValues();

    CAnalogInputLogic m_logic;
    std::array<QLineEdit*, CAnalogInputLogic::kChannels> m_values{};
};
