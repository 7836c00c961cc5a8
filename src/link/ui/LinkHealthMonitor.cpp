#include "link/ui/LinkHealthMonitor.h"

#include "link/ControllerLink.h"

#include <QMetaObject>
#include <mutex>

namespace {

// How often a due background reconnect is looked for; the back-off itself
// is in whole seconds.
constexpr int kRetryCheckMs = 100;

} // namespace

// Hands a worker's report to the monitor while it exists; after the monitor
// is gone, reports of calls still in flight go nowhere.
class CLinkHealthMonitor::CCallRelay : public ILinkCallObserver
{
public:
    explicit CCallRelay(CLinkHealthMonitor* monitor) : m_monitor(monitor) {}

    void OnCallOutcome(bool answered) override
    {
        const std::lock_guard lock(m_mutex);
        if (m_monitor != nullptr)
            m_monitor->OnCallOutcome(answered);
    }

    void Detach()
    {
        const std::lock_guard lock(m_mutex);
        m_monitor = nullptr;
    }

private:
    std::mutex m_mutex;
    CLinkHealthMonitor* m_monitor;
};

CLinkHealthMonitor::CLinkHealthMonitor(CControllerLink& link, CLinkHealth::Timing timing, QObject* parent)
    : QObject(parent), m_link(link), m_health(timing)
{
    m_clock.start();
    m_retryTimer.setInterval(kRetryCheckMs);
    connect(&m_retryTimer, &QTimer::timeout, this, &CLinkHealthMonitor::RetryIfDue);
    if (m_link.IsOpen() && !m_link.IsOffline())
        m_health.OnReconnectFinished(true, Now());
    UpdateRetryTimer();
    m_relay = std::make_shared<CCallRelay>(this);
    m_link.SetCallObserver(m_relay);
}

CLinkHealthMonitor::~CLinkHealthMonitor()
{
    m_link.SetCallObserver(nullptr);
    m_relay->Detach();
}

CLinkHealth::Millis CLinkHealthMonitor::Now() const
{
    return CLinkHealth::Millis{m_clock.elapsed()};
}

void CLinkHealthMonitor::SetReconnect(Reconnect reconnect)
{
    m_reconnect = std::move(reconnect);
    UpdateRetryTimer();
}

void CLinkHealthMonitor::SetAutoReconnect(bool enabled)
{
    m_autoReconnect = enabled;
    UpdateRetryTimer();
}

void CLinkHealthMonitor::OnCallOutcome(bool answered)
{
    // Workers report too: the state machine lives on this object's thread.
    QMetaObject::invokeMethod(
        this, [this, answered] { HandleOutcome(answered); }, Qt::QueuedConnection);
}

void CLinkHealthMonitor::HandleOutcome(bool answered)
{
    if (answered) {
        m_lastGoodReply = QDateTime::currentDateTime();
        Apply(m_health.OnReply(Now()));
    } else {
        Apply(m_health.OnFailure(Now()));
    }
}

void CLinkHealthMonitor::OnLinkReopened(bool opened)
{
    // Our own reconnect reports its outcome itself.
    if (m_reconnecting)
        return;
    if (opened)
        Apply(m_health.OnReconnectFinished(true, Now()));
    else
        Apply(m_health.OnOffline(Now()));
}

void CLinkHealthMonitor::ReconnectNow()
{
    if (m_reconnecting || !m_reconnect)
        return;
    m_reconnecting = true;
    Apply(m_health.OnReconnectStarted(Now()));
    const bool opened = m_reconnect();
    m_reconnecting = false;
    const bool changed = m_health.OnReconnectFinished(opened, Now());
    // Before the change: whoever announces it knows it came from a reconnect.
    if (opened)
        emit Reconnected();
    Apply(changed);
}

void CLinkHealthMonitor::RetryIfDue()
{
    if (m_autoReconnect && m_health.IsRetryDue(Now()))
        ReconnectNow();
}

void CLinkHealthMonitor::Apply(bool changed)
{
    UpdateRetryTimer();
    if (changed)
        emit StateChanged(State(), m_lastGoodReply);
}

void CLinkHealthMonitor::UpdateRetryTimer()
{
    const ELinkState state = State();
    const bool waiting = state == ELinkState::Offline || state == ELinkState::NotAnswering;
    if (m_autoReconnect && waiting && m_reconnect) {
        if (!m_retryTimer.isActive())
            m_retryTimer.start();
    } else {
        m_retryTimer.stop();
    }
}
