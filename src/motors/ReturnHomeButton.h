#pragma once

#include "app/base/WorkerThread.h"
#include "motors/ButtonCaption.h"
#include "motors/HomingDoneFunction.h"
#include "motors/ReturnHomeThreadCallback.h"
#include "motors/ReturnHomeWindow.h"

#include <QObject>
#include <atomic>
#include <chrono>

class CControllerLink;

// The "Go Home" toggle of the platform interference test window with its
// procedure B worker. The window sets the motor and the negative-limit speed
// from its fields before each press and shows Caption().
class CReturnHomeButton : public QObject, public IReturnHomeWindow
{
    Q_OBJECT

public:
    CReturnHomeButton(CControllerLink& link, HomingDoneFunction homingDone, QObject* parent = nullptr);
    ~CReturnHomeButton() override;

    void SetMotor(int32_t motor) { m_motor = motor; }
    void SetNegativeLimitSpeed(double speed) { m_speed = speed; }
    CButtonCaption& Caption() { return m_caption; }
    CReturnHomeThreadCallback& Procedure() { return m_procedure; }
    bool IsHoming() const { return m_worker.IsRunning(); }
    // The window is going: stop the worker within 100 ms.
    void Stop() { m_worker.StopAndWait(); }

    // The button was pressed.
    void Press();

    // IReturnHomeWindow
    int32_t HomingMotor() const override { return m_homingMotor; }
    double NegativeLimitSpeed() const override { return m_homingSpeed; }
    void SetGoHomeCaption(const QString& caption) override { m_caption.Set(caption); }
    void ShowHomingDone(const std::function<bool()>& giveUp) override;

    // Tests shorten the wait for a worker that will not end.
    void SetWorkerGrace(std::chrono::milliseconds grace) { m_workerGrace = grace; }

signals:
    // Homing could not start because its worker would not end or could not
    // be started; the window shows the text in a message box titled "Error".
    void workerFailed(const QString& text);

private:
    std::chrono::milliseconds m_workerGrace = CWorkerThread::kDefaultTerminateGrace;

    CControllerLink& m_link;
    HomingDoneFunction m_homingDone;
    int32_t m_motor = 1;
    double m_speed = 100.0;
    std::atomic<int32_t> m_homingMotor{1};
    std::atomic<double> m_homingSpeed{100.0};
    CButtonCaption m_caption;
    CReturnHomeThreadCallback m_procedure;
    CWorkerThread m_worker; // last: the procedure uses the members above
};
