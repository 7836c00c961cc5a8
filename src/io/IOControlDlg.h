#pragma once

#include "io/IoControlLogic.h"

#include <QWidget>
#include <array>

class CAppContext;
class QGroupBox;
class QPushButton;

// "IO Output control": one push-like box per output bit; clicking one
// switches that output on the controller, and the boxes then show what the
// controller reports.
class CIOControlDlg : public QWidget
{
    Q_OBJECT

public:
    explicit CIOControlDlg(CAppContext& context, QWidget* parent = nullptr);

    CIOControlLogic& Logic() { return m_logic; }
    QPushButton* Box(int box) const { return m_boxes.at(static_cast<size_t>(box)); }
    QPushButton* RefreshButton() const { return m_refresh; }
    QPushButton* LoopBackTestButton() const { return m_loopBackTest; }

signals:
    // The extended I/O loop-back test has no ribbon button of its own: it is
    // opened from here, where the outputs it drives are.
    void loopBackTestRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QGroupBox* MakeGroup(OutputGroup group, const QString& title);
    QWidget* MakeLegend();
    void ShowBoxes();

    CIOControlLogic m_logic;
    std::array<QPushButton*, CIOControlLogic::kBoxCount> m_boxes{};
    std::array<QGroupBox*, kOutputGroupCount> m_groups{};
    QPushButton* m_refresh = nullptr;
    QPushButton* m_loopBackTest = nullptr;
};
