#pragma once

#include "app/base/ThreadCallback.h"
#include "app/base/WorkerThread.h"
#include "motors/MoveTestLogic.h"

#include <QWidget>
#include <array>

class CAppContext;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Move Test": up to four motors between their start and end points on a
// worker, with the repetition, the pause and a log of what happened.
class CMoveTestDlg : public QWidget, private IThreadCallback
{
    Q_OBJECT

public:
    explicit CMoveTestDlg(CAppContext& context, QWidget* parent = nullptr);
    ~CMoveTestDlg() override;

    bool IsTesting() const { return m_worker.IsRunning(); }
    bool ReadFields();
    void ToggleTest();
    QString Log() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct RowControls
    {
        QLineEdit* motor = nullptr;
        QCheckBox* startEnabled = nullptr;
        QLineEdit* start = nullptr;
        QCheckBox* endEnabled = nullptr;
        QLineEdit* end = nullptr;
    };

    uint32_t Run(CWorkerThread& thread) override;
    void BuildControls();
    void AddRow(int row);
    void ReadPoint(int row, bool start);
    void MovePoint(int row, bool start);
    void TestEnded(int result);
    void Post(std::function<void()> update);

    CAppContext& m_context;
    MoveTestSettings m_settings;
    MoveTestSettings m_running;
    std::array<RowControls, 4> m_rows;
    QLineEdit* m_repetitions = nullptr;
    QLineEdit* m_interval = nullptr;
    QCheckBox* m_random = nullptr;
    QPlainTextEdit* m_log = nullptr;
    QLabel* m_repetitionShown = nullptr;
    QLabel* m_pauseShown = nullptr;
    QPushButton* m_toggle = nullptr;
    CWorkerThread m_worker; // last: Run uses the members above
};
