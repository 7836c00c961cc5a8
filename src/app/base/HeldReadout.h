#pragma once

#include "app/base/ReadoutStamp.h"

#include <utility>

// A value the application reads from the controller again and again. A read
// that got no reply must not replace what the controller said last with the
// zero or blank an empty reply reads as: the value is held and marked stale,
// so that nobody takes it for the machine's present state. Offline mode keeps
// what its reads give, marked offline.
template <typename T> class CHeldReadout
{
public:
    explicit CHeldReadout(T initial = T{}) : m_value(std::move(initial)) {}

    // The outcome of one read: answered when the link call succeeded, offline
    // when the link was in offline mode (its calls then succeed unasked).
    void Take(bool answered, bool offline, T read, ReadoutStamp::Clock::time_point now)
    {
        if (offline) {
            m_value = std::move(read);
            m_stamp.state = ReadoutState::Offline;
        } else if (answered) {
            m_value = std::move(read);
            m_stamp = {ReadoutState::Live, now};
        } else {
            m_stamp.state = ReadoutState::Stale;
        }
    }

    const T& Value() const { return m_value; }
    const ReadoutStamp& Stamp() const { return m_stamp; }

private:
    T m_value;
    ReadoutStamp m_stamp;
};
