#pragma once

#include "plot/panel/PlotParamPanelLogic.h"

#include <QWidget>
#include <array>

class CAppContext;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The plot window's parameter panel: the sixteen loop and path parameters of
// one axis with their buttons, and the test run of a motion program. The plot
// window places it beside its view and follows Logic()'s signals: the live
// path (testRunStarted, pathRowAdded) and the plot after a run (testRunEnded);
// each of its plots hands the running time back with SetRunningTime.
class CPlotParamPanel : public QWidget
{
    Q_OBJECT

public:
    explicit CPlotParamPanel(CAppContext& context, QWidget* parent = nullptr);

    CPlotParamPanelLogic& Logic() { return m_logic; }
    QLineEdit* Field(int row) const { return m_fields.at(static_cast<std::size_t>(row)); }
    QSpinBox* AxisNumber() const { return m_axis; }
    QLineEdit* ProgramNumber() const { return m_programNumber; }
    QPushButton* TestButton() const { return m_test; }
    QLabel* StatusLine() const { return m_status; }

public slots:
    void SetRunningTime(int milliseconds) { m_logic.SetRunningTime(milliseconds); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* MakeParameterGroup(const QString& title, int firstRow, int endRow);
    void AlignParameterColumns();
    QWidget* MakeParameterButtons();
    QWidget* MakeTestRun();
    QPushButton* MakeButton(const QString& text, int id, void (CPlotParamPanel::*action)());
    // "Read the fields" before an action that uses them.
    bool TakeFields();

    void ReadAll();
    void Apply();
    void Save();
    void Copy();
    void Paste();
    void Test();
    void Stop();
    void Activate();
    void SetZero();

    void ShowFields();
    void ShowState();

    CPlotParamPanelLogic m_logic;
    std::array<QLineEdit*, CPlotParamPanelLogic::kParameterCount> m_fields{};
    std::array<QLabel*, CPlotParamPanelLogic::kParameterCount> m_labels{};
    QSpinBox* m_axis = nullptr;
    QLineEdit* m_programNumber = nullptr;
    QLineEdit* m_runningTime = nullptr;
    QPushButton* m_test = nullptr;
    QLabel* m_status = nullptr;
    bool m_readOnce = false;
};
