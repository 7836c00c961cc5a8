#pragma once

#include "link/LinkCallObserver.h"
#include "link/LinkHealth.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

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
    // Runs the reconnect sequence and returns whether the link opened.
    using Reconnect = std::function<bool()>;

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
    void SetAutoReconnect(bool enabled);
    bool IsAutoReconnect() const { return m_autoReconnect; }

    // "Reconnect" of the status bar and the background retries; ignored while
    // a reconnect runs.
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
    bool m_reconnecting = false;
};
