#pragma once

#include "link/LinkCallObserver.h"
#include "link/LinkHealth.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <thread>

class CControllerLink;

// The application's one view of the link's health. The link reports the
// outcome of every call to it (from any thread, through a relay that outlives
// it while a worker's call is in flight); it keeps the state machine on
// its own thread and emits StateChanged there once per change. Windows that
// show controller values read State() and LastGoodReply() to mark what they
// show as stale while the link is not Connected.
//
// While offline or not answering it runs the reconnect it was given in the
// background with back-off, unless automatic reconnection is switched off.
class CLinkHealthMonitor : public QObject
{
    Q_OBJECT

public:
    // Runs the reconnect sequence and returns whether the link opened;
    // endpointAnswered false when the probe found no one, so the sequence
    // must fail without trying to open.
    using Reconnect = std::function<bool(bool endpointAnswered)>;
    // Whether the configured endpoint accepts a connection; runs on a worker
    // with a short limit of its own, so it must not touch the link.
    using Probe = std::function<bool()>;
    // Called on the monitor's thread before each reconnect: the probe for the
    // parameters in use, or an empty one when opening cannot block for long.
    using ProbeFactory = std::function<Probe()>;

    // Registers with the link as its call observer and takes the link's
    // current state (connected when open and not offline).
    explicit CLinkHealthMonitor(CControllerLink& link, CLinkHealth::Timing timing = {},
                                QObject* parent = nullptr);
    ~CLinkHealthMonitor() override;

    ELinkState State() const { return m_health.State(); }
    // Local time of the controller's last answer; invalid before the first.
    QDateTime LastGoodReply() const { return m_lastGoodReply; }
    bool IsLive() const { return State() == ELinkState::Connected; }
    // The wait before the next background reconnect.
    CLinkHealth::Millis RetryInterval() const { return m_health.RetryInterval(); }

    void SetReconnect(Reconnect reconnect);
    void SetProbe(ProbeFactory makeProbe);
    void SetAutoReconnect(bool enabled);
    bool IsAutoReconnect() const { return m_autoReconnect; }

    // "Reconnect" of the status bar and the background retries; ignored while
    // a reconnect runs. With a probe set, the state turns to Reconnecting at
    // once and the reconnect itself runs later, only if the probe succeeds.
    void ReconnectNow();
    // The link was opened or switched offline by someone else (the
    // communication dialog, start-up).
    void OnLinkReopened(bool opened);

    // The outcome of one call; any thread.
    void OnCallOutcome(bool answered);

signals:
    void StateChanged(ELinkState state, const QDateTime& lastGoodReply);
    // A reconnect, asked for or in the background, has opened the link.
    void Reconnected();

private:
    class CCallRelay;

    void Apply(bool changed);
    void HandleOutcome(bool answered);
    void RetryIfDue();
    void StartProbe(Probe probe);
    void OnProbeFinished(unsigned attempt, bool reachable);
    void FinishReconnect(bool opened);
    void UpdateRetryTimer();
    CLinkHealth::Millis Now() const;

    CControllerLink& m_link;
    std::shared_ptr<CCallRelay> m_relay;
    CLinkHealth m_health;
    QDateTime m_lastGoodReply;
    QElapsedTimer m_clock;
    QTimer m_retryTimer;
    Reconnect m_reconnect;
    bool m_autoReconnect = true;
    ProbeFactory m_makeProbe;
    bool m_reconnecting = false;
    bool m_probing = false;
    // Tells a probe's late answer from the current one after someone else
    // reopened the link meanwhile.
    unsigned m_probeAttempt = 0;
    std::jthread m_probeThread;
};
