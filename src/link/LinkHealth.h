#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

// What the application knows about the link to the controller, derived only
// from the outcomes of the calls it already makes (no probing traffic).
enum class ELinkState : std::uint8_t
{
    Connected,    // the last call was answered
    NotAnswering, // the last calls timed out or failed
    Reconnecting, // the link is being closed and opened again
    Offline,      // offline mode: nothing reaches the controller
};

// The link state machine, without clocks or threads: the caller hands in the
// events with a monotonic time, and asks when the next background reconnect
// is due. Every event returns whether the state changed, so the caller
// announces each change exactly once.
//
// Back-off: while offline or not answering, a reconnect is due after the
// retry interval; each failed reconnect doubles it up to the limit, and any
// answered call or a successful reconnect brings it back to the first one.
class CLinkHealth
{
public:
    using Millis = std::chrono::milliseconds;

    struct Timing
    {
        // Consecutive failed calls that make a connected link not answering;
        // one is enough for a refused connection, but a single error reply
        // from the controller must not flip the state.
        int failuresToNotAnswering = 2;
        Millis firstRetry{1000};
        Millis maxRetry{8000};
    };

    CLinkHealth() = default;
    explicit CLinkHealth(Timing timing) : m_timing(timing) {}

    ELinkState State() const { return m_state; }
    // When the controller last answered; nothing before its first answer.
    std::optional<Millis> LastGoodReply() const { return m_lastGoodReply; }
    // The wait before the next background reconnect once one is due.
    Millis RetryInterval() const { return m_retryInterval; }

    bool OnReply(Millis now);
    bool OnFailure(Millis now);
    // The link was switched to offline mode (a failed open elsewhere).
    bool OnOffline(Millis now);
    bool OnReconnectStarted(Millis now);
    bool OnReconnectFinished(bool opened, Millis now);

    // Whether a background reconnect should start now.
    bool IsRetryDue(Millis now) const;

private:
    bool Enter(ELinkState state, Millis now);

    Timing m_timing;
    ELinkState m_state = ELinkState::Offline;
    ELinkState m_beforeReconnect = ELinkState::Offline;
    std::optional<Millis> m_lastGoodReply;
    Millis m_enteredAt{0};
    Millis m_retryInterval{m_timing.firstRetry};
    int m_failures = 0;
};
