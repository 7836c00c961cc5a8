#pragma once

#include "io/IoStatusLogic.h"

#include <QWidget>
#include <array>
#include <vector>

class CAppContext;
class CIoLamp;
class QGroupBox;
class QLabel;

// "I/O Input status": lamps for the 16 general inputs and the 64 extended
// inputs, refreshed every 500 ms while the window is shown.
class CIOStatusDlg : public QWidget
{
    Q_OBJECT

public:
    explicit CIOStatusDlg(CAppContext& context, QWidget* parent = nullptr);
    ~CIOStatusDlg() override;

    CIOStatusLogic& Logic() { return m_logic; }
    CIoLamp* Lamp(InputGroup group, int bit) const;
    QLabel* ErrorText(InputGroup group) const { return m_errors[static_cast<size_t>(group)]; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QGroupBox* MakeGroup(InputGroup group, const QString& title);
    QWidget* MakeLegend();
    void PaintLamps();

    CIOStatusLogic m_logic;
    std::array<std::vector<CIoLamp*>, kInputGroupCount> m_lamps;
    std::array<QGroupBox*, kInputGroupCount> m_groups{};
    std::array<QLabel*, kInputGroupCount> m_errors{};
};
