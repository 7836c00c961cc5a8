#pragma once

#include "app/ui/ScrollDialog.h"
#include "plot/core/PlotDialogLogic.h"
#include "plot/draw/LivePath.h"
#include "plot/draw/PlotOverlay.h"

#include <QTimer>

class CAppContext;
class CCadView;
class CPlotParamPanel;
struct PathRow;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The body of the "Plot" pane: the view on the left with the axes and the
// legend over the curves, the upload, plot, preset, phase, unit, measuring
// and export controls on the right, a status line with progress and Cancel
// below, and a place for the parameter panel of the test run.
class CPlotDialog : public CScrollDialog
{
    Q_OBJECT

public:
    explicit CPlotDialog(CAppContext& context, QWidget* parent = nullptr);
    ~CPlotDialog() override;

    QSize sizeHint() const override;

    CPlotDialogLogic& Logic() { return m_logic; }
    CCadView& View() const { return *m_view; }
    // The control with the given resource id (1164, 1189, ...), or null.
    QWidget* Control(int id) const;

    // The parameter panel and test run of the same window, to the right of
    // the plot controls: its test run draws its path live in the view and
    // ends in an upload and plot here.
    CPlotParamPanel& ParamPanel() const { return *m_paramPanel; }

    // The view's width over its height, as the time stretch needs it.
    double ViewAspect() const;

    // Exports of what the view shows; false with the status line telling why.
    bool SaveImage(const QString& path);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    QWidget* BuildPlotGroup(QWidget* parent);
    QWidget* BuildConfigurationGroup(QWidget* parent);
    QWidget* BuildMeasuringGroup(QWidget* parent);
    QWidget* BuildMotorGroup(QWidget* parent);
    QWidget* BuildStatusRow(QWidget* parent);
    void ConnectControls();
    QPushButton* AddButton(int id, const QString& text, QWidget* parent);
    QComboBox* AddList(int id, QWidget* parent);
    // The fields into the logic before an action, and back after it changed them.
    void ReadFields();
    void ShowFields();
    void FollowVertical2Check();
    void ShowPlot();
    void ShowCursor(QPointF world);
    void ShowBusy(bool busy);
    void ExportImage();
    void ShowDifferentTime();
    void AddParamPanel();
    void StartLivePath();
    void AddLivePoint(const PathRow& row);
    void ShowLivePath();
    void PlotTestRun();

    CPlotDialogLogic m_logic;
    CAppContext& m_context;
    CCadView* m_view = nullptr;
    PlotAnnotations m_annotations;
    bool m_hasPlot = false;
    QLineEdit* m_cursorX = nullptr;
    QLineEdit* m_cursorY = nullptr;
    QComboBox* m_vertical1 = nullptr;
    QComboBox* m_vertical2 = nullptr;
    QComboBox* m_horizontal1 = nullptr;
    QComboBox* m_horizontal2 = nullptr;
    QCheckBox* m_useVertical2 = nullptr;
    QCheckBox* m_useHorizontal2 = nullptr;
    QLineEdit* m_delay1 = nullptr;
    QLineEdit* m_delay2 = nullptr;
    QCheckBox* m_usePhase = nullptr;
    QRadioButton* m_count = nullptr;
    QRadioButton* m_mm = nullptr;
    QPushButton* m_differentTime = nullptr;
    QLineEdit* m_timeDifference = nullptr;
    QLabel* m_timeUnit = nullptr;
    QLabel* m_status = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_cancel = nullptr;
    QWidget* m_workControls = nullptr;
    QTabWidget* m_pages = nullptr;
    CPlotParamPanel* m_paramPanel = nullptr;
    CLivePath m_livePath;
    // Draws the points of a test run at most this often, however fast they come.
    QTimer m_liveRedraw;
};
