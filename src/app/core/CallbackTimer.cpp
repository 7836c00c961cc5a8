#include "app/core/CallbackTimer.h"

#include "app/base/TimerTable.h"

#include <QTimerEvent>

CCallbackTimer::CCallbackTimer(uint32_t parameter, uint32_t intervalMs, QObject* parent)
    : QObject(parent), m_parameter(parameter), m_interval(intervalMs)
{
}

CCallbackTimer::~CCallbackTimer()
{
    Stop();
}

bool CCallbackTimer::Start(ITimerCallback* callback)
{
    if (callback == nullptr)
        return false;
    if (m_active)
        return true;
    m_callback = callback;
    const int id = startTimer(static_cast<int>(m_interval), Qt::PreciseTimer);
    if (id == 0)
        return false;
    if (!TimerTable::Add(id, m_parameter, m_interval, callback)) {
        killTimer(id);
        return false;
    }
    m_timerId = id;
    m_active = true;
    return true;
}

void CCallbackTimer::Stop()
{
    if (!m_active)
        return;
    killTimer(m_timerId);
    TimerTable::Remove(m_timerId);
    m_timerId = 0;
    m_active = false;
}

void CCallbackTimer::timerEvent(QTimerEvent* event)
{
    // Qt's timer ids are unique in the process, so the table finds the
    // callback of this timer; a timer no longer in the table is ignored.
    TimerTable::Dispatch(event->timerId());
}
