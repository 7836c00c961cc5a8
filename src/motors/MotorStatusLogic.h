#pragma once

#include "app/base/HeldReadout.h"
#include "app/base/ThreadCallback.h"
#include "app/base/WorkerThread.h"
#include "app/core/Monitor.h"
#include "app/core/Rgb.h"

#include <QObject>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>

class CAppContext;

// The motor status pane's logic: the chosen motor and a worker that asks the
// controller for that motor's status word over and over, also while the pane
// is hidden, every 60 ms on a serial line and every 300 ms otherwise.
//
// The worker never touches the window: it stores the word and the firmware
// version in single atomic values and signals statusChanged, which reaches
// the window's thread queued.
//
// A poll that gets no reply keeps the word the controller gave last and
// marks it stale; the flags then show greyed, never as a cleared word. The
// word held belongs to one motor: after a change of motor there is nothing
// to hold until that motor's first reply.
class CMotorStatusLogic : public QObject, public IThreadCallback, public IMonitor
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kSerialPeriod{60};
    static constexpr std::chrono::milliseconds kNetworkPeriod{300};
    static constexpr int kReplySize = 255;

    explicit CMotorStatusLogic(CAppContext& context, QObject* parent = nullptr);
    ~CMotorStatusLogic() override;

    int Motor() const { return m_motor.load(); }
    void NextMotor();
    void PreviousMotor();

    int32_t StatusWord() const { return m_statusWord.load(); }
    int32_t FirmwareVersion() const { return m_firmware.load(); }
    // Whether the word and flags shown came from the last poll's reply.
    ReadoutStamp Readout() const;
    // The text colour of the flag label at index 0..13 of MotorStatusFlags().
    Rgb FlagColour(size_t index) const;

    // IMonitor: starts the worker when it stands; stops it within 100 ms.
    void Start() override;
    void Stop() override;
    bool IsRunning() const { return m_worker.IsRunning(); }

    uint32_t Run(CWorkerThread& thread) override;

signals:
    void motorChanged(int motor);
    // A new status word or firmware version was read, or the readout went
    // stale, offline or live.
    void statusChanged();

private:
    void PollOnce();
    // True when the readout's state changed.
    bool StoreReadout(const ReadoutStamp& stamp);

    CAppContext& m_context;
    std::atomic<int> m_motor{1};
    std::atomic<int32_t> m_statusWord{0};
    std::atomic<int32_t> m_firmware{-1};
    mutable std::mutex m_readoutMutex;
    ReadoutStamp m_readout;
    // Touched by the worker only.
    int m_heldMotor = 0;
    CHeldReadout<int32_t> m_heldWord{0};
    CWorkerThread m_worker; // last: Run uses the members above
};
