#include "link/LinkHealth.h"

#include <algorithm>

bool CLinkHealth::Enter(ELinkState state, Millis now)
{
    if (m_state == state)
        return false;
    m_state = state;
    m_enteredAt = now;
    return true;
}

bool CLinkHealth::OnReply(Millis now)
{
    m_lastGoodReply = now;
    m_failures = 0;
    m_retryInterval = m_timing.firstRetry;
    // A reconnect in progress decides by its own outcome.
    if (m_state == ELinkState::Reconnecting)
        return false;
    return Enter(ELinkState::Connected, now);
}

bool CLinkHealth::OnFailure(Millis now)
{
    if (m_state != ELinkState::Connected)
        return false;
    ++m_failures;
    if (m_failures < m_timing.failuresToNotAnswering)
        return false;
    return Enter(ELinkState::NotAnswering, now);
}

bool CLinkHealth::OnOffline(Millis now)
{
    m_failures = 0;
    return Enter(ELinkState::Offline, now);
}

bool CLinkHealth::OnReconnectStarted(Millis now)
{
    if (m_state != ELinkState::Reconnecting)
        m_beforeReconnect = m_state;
    return Enter(ELinkState::Reconnecting, now);
}

bool CLinkHealth::OnReconnectFinished(bool opened, Millis now)
{
    m_failures = 0;
    if (opened) {
        m_retryInterval = m_timing.firstRetry;
        return Enter(ELinkState::Connected, now);
    }
    m_retryInterval = std::min(m_retryInterval * 2, m_timing.maxRetry);
    // A link that never answered stays offline; one that was lost goes on
    // not answering, which tells the user more than the offline mode the
    // failed open falls back to.
    const bool changed =
        Enter(m_beforeReconnect == ELinkState::Offline ? ELinkState::Offline : ELinkState::NotAnswering, now);
    m_enteredAt = now;
    return changed;
}

bool CLinkHealth::IsRetryDue(Millis now) const
{
    if (m_state != ELinkState::Offline && m_state != ELinkState::NotAnswering)
        return false;
    return now - m_enteredAt >= m_retryInterval;
}
