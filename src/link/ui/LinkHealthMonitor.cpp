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
    // A probe in flight ends within its own limit; its answer, posted to
    // this object, is dropped with it.
    if (m_probeThread.joinable())
        m_probeThread.join();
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

void CLinkHealthMonitor::SetProbe(ProbeFactory makeProbe)
{
    m_makeProbe = std::move(makeProbe);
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
    // Our own reconnect reports its outcome itself; one still waiting for
    // its probe is overtaken and its answer ignored.
    if (m_probing) {
        ++m_probeAttempt;
        m_probing = false;
        m_reconnecting = false;
    }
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
    Probe probe = m_makeProbe ? m_makeProbe() : Probe{};
    if (probe)
        StartProbe(std::move(probe));
    else
        FinishReconnect(m_reconnect(true));
}

void CLinkHealthMonitor::StartProbe(Probe probe)
{
    // The previous probe has mostly answered already; one overtaken by a
    // reopen may still run out its short limit.
    if (m_probeThread.joinable())
        m_probeThread.join();
    m_probing = true;
    const unsigned attempt = ++m_probeAttempt;
    m_probeThread = std::jthread([this, attempt, probe = std::move(probe)] {
        const bool reachable = probe();
        QMetaObject::invokeMethod(
            this, [this, attempt, reachable] { OnProbeFinished(attempt, reachable); }, Qt::QueuedConnection);
    });
}

void CLinkHealthMonitor::OnProbeFinished(unsigned attempt, bool reachable)
{
    if (attempt != m_probeAttempt || !m_probing)
        return;
    m_probing = false;
    if (m_probeThread.joinable())
        m_probeThread.join();
    // The link's flags are written here, on this thread; the library's own
    // connect limit is waited out only for an endpoint that just answered.
    FinishReconnect(m_reconnect(reachable));
}

void CLinkHealthMonitor::FinishReconnect(bool opened)
{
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
