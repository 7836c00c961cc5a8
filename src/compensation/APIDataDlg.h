#pragma once

#include "compensation/CompensationPlot.h"
#include "compensation/InterferometerReaders.h"
#include "compensation/PointListEditor.h"

#include <QDialog>
#include <functional>
#include <vector>

class CAppContext;
class CErrorPlotView;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

// What the interference test window tells this window at each action: the
// motor, the zero side and whether the ".lin" runs are averaged.
struct CompensationTarget
{
    int motor = 1;
    int sign = 1;
    bool bidirectional = true;
};
using CompensationTargetSource = std::function<CompensationTarget()>;

// "Interferometer Data": a measurement file or typed points turned into a
// motor's compensation table, checked and downloaded, with the error before
// and after the table drawn below.
class CAPIDataDlg : public QDialog
{
    Q_OBJECT

public:
    CAPIDataDlg(CAppContext& context, CompensationTargetSource target, QWidget* parent = nullptr);

    // The file chosen by "Load Interferometer File...", read by its extension.
    void LoadFile(const QString& path);
    void SetManualMode(bool manual);
    void GeneratePoints();
    void BuildFromList();
    // The validity check's result as the table's TableValidity value.
    int CheckValidity();
    void Download();

    QString TableText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    const std::string& GeneratedTable() const { return m_generated; }
    int ScaleRatio() const { return m_ratio; }

private:
    void BuildControls();
    int QueryScaleRatio();
    bool ReadNumberFields(int& points, int& step);
    void ShowReading(const InterferometerReading& reading, const QString& path);
    void ShowReadProblem(const InterferometerReading& reading, const QString& path, std::size_t lineCapacity);
    void ShowTable(const std::string& table, const std::vector<std::vector<RunSample>>& runs);
    void ShowPointList();
    // Puts the cell editor where the logic says it stands, or hides it.
    void PlaceCellEditor();
    bool HandleCellEditorKey(int key, bool ctrl);
    void Tell(int textId, int captionId, int icon, const QString& argument = {});

    CAppContext& m_context;
    CompensationTargetSource m_target;
    int m_ratio = 1000;
    std::string m_generated;
    CPointListEditor m_pointEditor;
    QRadioButton* m_fileMode = nullptr;
    QRadioButton* m_manualMode = nullptr;
    QPushButton* m_loadButton = nullptr;
    QLineEdit* m_path = nullptr;
    QLineEdit* m_pointCount = nullptr;
    QLineEdit* m_ratioEdit = nullptr;
    QLineEdit* m_step = nullptr;
    QTableWidget* m_list = nullptr;
    QLineEdit* m_cellEditor = nullptr; // over the actual value being edited
    QPushButton* m_generate = nullptr;
    QPushButton* m_buildTable = nullptr;
    QPlainTextEdit* m_tableText = nullptr;
    CErrorPlotView* m_plot = nullptr;
    QLabel* m_peakToPeak = nullptr;
};
