#pragma once

#include "app/base/TimerCallback.h"

#include <QObject>
#include <cstdint>

// A periodic timer without a window, dispatched through the process-wide
// timer table on the thread that started it (the interface thread), so
// OnTimer runs between window events and needs no lock with its window.
class CCallbackTimer : public QObject
{
    Q_OBJECT
public:
    CCallbackTimer(uint32_t parameter, uint32_t intervalMs, QObject* parent = nullptr);
    ~CCallbackTimer() override;

    // Null callback: false. Already active: true. No free table slot: false,
    // and the callback is never called.
    bool Start(ITimerCallback* callback);
    void Stop();
    bool IsActive() const { return m_active; }
    uint32_t Parameter() const { return m_parameter; }
    uint32_t Interval() const { return m_interval; }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    int m_timerId = 0;
    uint32_t m_parameter;
    uint32_t m_interval;
    ITimerCallback* m_callback = nullptr;
    bool m_active = false;
};
