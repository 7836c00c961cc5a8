#pragma once

#include "app/base/ThreadCallback.h"
#include "app/base/WorkerThread.h"
#include "link/StopGate.h"
#include "motors/ButtonCaption.h"
#include "motors/HomingDoneFunction.h"
#include "motors/JogKeys.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

class CAppContext;

// The logic of the jog window ("Motor control" pane): motor selection, moves
// to a typed position in counts or millimetres, steps, jogging while a button
// or an arrow key is held, stop and disable of one or all motors, zeroing,
// the gathering toggle and the homing toggle with its worker (procedure A:
// run to the negative limit, then the controller's home search).
//
// The window hands its typed fields in with every action (Fields); a field
// that is not a number is reported and keeps its previous value. A command
// whose own field is refused (no number, or a target beyond the controller's
// 32-bit range) is not sent. Jog keys read no field at all: a prompt ahead of
// a jog start would take the key release that stops the motor.
class CJOGLogic : public QObject, public IThreadCallback
{
    Q_OBJECT

public:
    static constexpr int kReplySize = 4096;
    static constexpr int kLimitFlagReplySize = 128;
    static constexpr int kAllMotors = 12; // the "All motor" buttons, whatever the motor count
    static constexpr std::chrono::milliseconds kLimitTimeout{30000};
    static constexpr std::chrono::milliseconds kLimitPollPeriod{100};
    static constexpr std::chrono::milliseconds kHomeSearchDelay{1000};

    enum Unit
    {
        kCount = 0,
        kMm = 1,
    };
    enum class Point
    {
        Start,
        End,
    };
    enum class JogButton
    {
        None,
        Negative, // "Negative JOG-"
        Forward,  // "Forward JOG+"
    };

    // The typed fields as the window shows them.
    struct Fields
    {
        QString startPoint;
        QString endPoint;
        QString stepLength;
        QString negativeSpeed;
    };

    CJOGLogic(CAppContext& context, HomingDoneFunction homingDone, QObject* parent = nullptr);
    ~CJOGLogic() override;

    // --- State as the window shows it
    int Motor() const { return m_motor; }
    double PointValue(Point point) const;
    int UnitOf(Point point) const;
    int32_t StepLength() const { return m_stepLength; }
    QString NegativeSpeed() const { return m_negativeSpeed; }
    // The motor's speed as read when homing started; nothing when that read
    // failed, and then stopping the homing writes no speed back.
    std::optional<double> SavedSpeed() const { return m_savedSpeed; }
    CButtonCaption& HomingCaption() { return m_homingCaption; }
    QString GatherCaption() const { return m_gatherCaption; }
    bool IsHoming() const { return m_worker.IsRunning(); }

    // --- Actions
    void NextMotor();
    void PreviousMotor();
    // Takes the typed fields; reports the first that is not a number.
    void ReadFields(const Fields& fields);
    void ChangeUnit(Point point, int unit, const Fields& fields);
    void TakeCurrentPosition(Point point, const Fields& fields);
    void MoveTo(Point point, const Fields& fields);
    void Step(int direction, const Fields& fields);
    void JogButtonPressed(JogButton under);
    void JogButtonReleased(JogButton under);
    void KeyEvent(JogKey key, JogKeyEvent event, bool shift, bool ctrl, const Fields& fields);
    void StopMotor();
    void DisableMotor();
    void StopAllMotors();
    void DisableAllMotors();
    void ZeroCoordinate();
    void ToggleGathering();
    void ToggleHoming(const Fields& fields);

    // Tests shorten the run to the limit.
    void SetLimitTimeout(std::chrono::milliseconds timeout) { m_limitTimeout = timeout; }
    // How long a new start waits for a worker that will not end; tests shorten it.
    void SetWorkerGrace(std::chrono::milliseconds grace) { m_workerGrace = grace; }

    uint32_t Run(CWorkerThread& thread) override;

signals:
    void motorChanged(int motor);
    // The window shows these values in its fields.
    void pointChanged(int point, double value);
    void gatherCaptionChanged(const QString& caption);

private:
    struct PointState
    {
        double value = 0.0;
        int unit = kCount;
        int previousUnit = kCount;
    };

    PointState& StateOf(Point point) { return point == Point::Start ? m_start : m_end; }
    const PointState& StateOf(Point point) const { return point == Point::Start ? m_start : m_end; }
    void ShowPoint(Point point);
    // The typed value of the point or step length, kept; nothing after
    // warning the user when the field is not a number.
    std::optional<double> ReadPoint(Point point, const Fields& fields);
    std::optional<int32_t> ReadStepLength(const Fields& fields);
    // The whole counts the controller's "j=" takes, or nothing after warning.
    std::optional<long long> TargetCounts(double counts);
    // The motor's usable axis scale, or nothing after warning the user.
    std::optional<int32_t> UsableAxisScale(int motor);
    std::string MotorCommand(const char* format, int motor, long long value = 0) const;
    void Warn(const QString& text);
    // A warning from the worker: posted to the window's thread, not waited for.
    void WarnLater(const QString& text);
    bool IsSelfHomingDrive(int motor);
    void StartHoming(const Fields& fields);
    void StopHoming();
    void UndoHomingStart();
    void ShowWorkerError();
    void RestoreSavedSpeed(int motor);
    bool WaitForNegativeLimit(CWorkerThread& thread, int motor);
    // Sends a motion command of the worker unless a stop was asked; a stop
    // asked meanwhile waits for it, so that its "j/" always comes after.
    bool ExecuteUnlessStopped(CWorkerThread& thread, const std::string& command);

    CAppContext& m_context;
    HomingDoneFunction m_homingDone;
    int m_motor = 1;
    PointState m_start;
    PointState m_end;
    int32_t m_stepLength = 1000;
    QString m_negativeSpeed = QStringLiteral("10.0");
    std::optional<double> m_savedSpeed;
    std::chrono::milliseconds m_workerGrace = CWorkerThread::kDefaultTerminateGrace;
    QString m_gatherCaption;
    CButtonCaption m_homingCaption;
    std::atomic<int> m_homingMotor{1};
    std::chrono::milliseconds m_limitTimeout = kLimitTimeout;
    CStopGate m_stopGate;
    CWorkerThread m_worker; // last: Run uses the members above
};
