#pragma once

#include "app/base/ThreadCallback.h"
#include "app/base/WorkerThread.h"
#include "motors/InterferenceTestLogic.h"

#include <QWidget>
#include <memory>

class CAppContext;
class CReturnHomeButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Platform interference motion test": steps one motor from the initial to
// the target position and back on a worker so that an interferometer records
// each step, homes it (procedure B), moves it to zero and opens the
// interferometer data window for its measurement.
class CInterfereMoveTest : public QWidget, private IThreadCallback
{
    Q_OBJECT

public:
    explicit CInterfereMoveTest(CAppContext& context, QWidget* parent = nullptr);
    ~CInterfereMoveTest() override;

    bool IsTesting() const { return m_worker.IsRunning(); }
    // Reads the fields; false (with the toolkit's prompt) when one does not parse.
    bool ReadFields();
    const InterferenceSettings& Settings() const { return m_settings; }
    void StartTest();
    void StopTest();
    void OpenInterferometerData();

private:
    uint32_t Run(CWorkerThread& thread) override;
    void BuildControls();
    void ShowMotor();
    QLineEdit* AddField(const QString& label, const QString& value, int row, int column);

    CAppContext& m_context;
    InterferenceSettings m_settings;
    QLabel* m_motor = nullptr;
    QLineEdit* m_negativeSpeed = nullptr;
    QRadioButton* m_zeroNearNegative = nullptr;
    QRadioButton* m_bidirectional = nullptr;
    QLineEdit* m_initial = nullptr;
    QLineEdit* m_target = nullptr;
    QLineEdit* m_step = nullptr;
    QLineEdit* m_pause = nullptr;
    QLineEdit* m_endSkip = nullptr;
    QLineEdit* m_startSkip = nullptr;
    QLineEdit* m_repetitions = nullptr;
    QPushButton* m_start = nullptr;
    CReturnHomeButton* m_homing = nullptr;
    InterferenceSettings m_running;
    CWorkerThread m_worker; // last: Run uses the members above
};
