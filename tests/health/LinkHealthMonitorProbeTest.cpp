// The monitor's reconnect with an endpoint probe: the probe runs off the
// monitor's thread, the reconnect itself back on it, and a reopen by someone
// else while the probe runs wins over the probe's late answer.

#include "link/ControllerLink.h"
#include "link/ui/LinkHealthMonitor.h"
#include "support/PumpEvents.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

class LinkHealthMonitorProbeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With automatic reconnection off, only ReconnectNow starts a reconnect, so the test
        // controls when the probe runs.
        m_monitor.SetAutoReconnect(false);
        m_monitor.SetReconnect([this](bool endpointAnswered) {
            EXPECT_EQ(QThread::currentThread(), m_monitor.thread())
                << "the link's flags are written here only";
            m_reconnects.push_back(endpointAnswered);
            return endpointAnswered && m_opens;
        });
    }

    // A probe that answers `reachable` once released, and tells on which
    // thread it ran.
    void UseProbe(bool reachable)
    {
        // SetProbe takes a factory; each reconnect calls it for a fresh callable, which the
        // monitor runs off its own thread.
        m_monitor.SetProbe([this, reachable] {
            return [this, reachable] {
                m_probeThread = QThread::currentThread();
                // Busy-waits in 1 ms steps so the test decides when the probe's answer arrives.
                while (!m_release)
                    QThread::msleep(1);
                return reachable;
            };
        });
    }

    CControllerLink m_link;
    CLinkHealthMonitor m_monitor{m_link};
    std::vector<bool> m_reconnects;
    // Read only on the monitor's thread inside the reconnect callback, so a plain bool is enough
    // here, unlike the two atomics below that the probe thread touches.
    bool m_opens = true;
    std::atomic<bool> m_release{false};
    std::atomic<QThread*> m_probeThread{nullptr};
};

TEST_F(LinkHealthMonitorProbeTest, TheReconnectWaitsForTheProbeAndHearsItsAnswer)
{
    struct Case
    {
        bool reachable;
        bool opens;
        std::vector<bool> reconnects;
        ELinkState after;
    };
    // Only an answering probe passes true to the reconnect, and only true with opens gives
    // Connected; an unreachable endpoint leaves the link offline whatever opens says.
    const Case cases[] = {
        {true, true, {true}, ELinkState::Connected},
        {true, false, {true}, ELinkState::Offline},
        {false, true, {false}, ELinkState::Offline},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "reachable " << c.reachable << ", opens " << c.opens);
        // Each case starts from Offline: the link is marked offline and the monitor is told the
        // reopen failed.
        m_link.SetOffline();
        m_monitor.OnLinkReopened(false);
        ASSERT_EQ(m_monitor.State(), ELinkState::Offline);
        m_reconnects.clear();
        m_release = false;
        m_opens = c.opens;
        UseProbe(c.reachable);

        // The reconnect must not run yet, because the probe is held by m_release.
        m_monitor.ReconnectNow();
        EXPECT_EQ(m_monitor.State(), ELinkState::Reconnecting) << "shown while the probe runs";
        EXPECT_TRUE(m_reconnects.empty());
        // This second request comes while the probe runs, so the monitor must ignore it and the
        // reconnect still runs only once.
        m_monitor.ReconnectNow();
        m_release = true;
        // Pumping events lets the probe's answer, sent from its thread, reach the monitor's
        // thread.
        ASSERT_TRUE(PumpUntil([&] { return m_monitor.State() != ELinkState::Reconnecting; }, 2000));
        EXPECT_EQ(m_reconnects, c.reconnects) << "once, a second click ignored while it ran";
        EXPECT_EQ(m_monitor.State(), c.after);
        EXPECT_NE(m_probeThread.load(), m_monitor.thread());
    }
}

TEST_F(LinkHealthMonitorProbeTest, AReopenWhileTheProbeRunsWinsOverItsLateAnswer)
{
    UseProbe(true);
    m_monitor.ReconnectNow();
    ASSERT_EQ(m_monitor.State(), ELinkState::Reconnecting);
    // A successful reopen by another caller sets Connected straight away and makes the running
    // probe's answer stale.
    m_monitor.OnLinkReopened(true);
    EXPECT_EQ(m_monitor.State(), ELinkState::Connected);
    m_release = true;
    // The condition never holds, so this just pumps events for 100 ms; that is long enough for a
    // late answer to arrive if it were not dropped.
    PumpUntil([] { return false; }, 100);
    EXPECT_TRUE(m_reconnects.empty());
    EXPECT_EQ(m_monitor.State(), ELinkState::Connected);
}

TEST_F(LinkHealthMonitorProbeTest, WithoutAProbeTheReconnectRunsAtOnce)
{
    // An empty Probe from the factory means no probe at all, so ReconnectNow calls the reconnect
    // at once on this thread with true.
    m_monitor.SetProbe([] { return CLinkHealthMonitor::Probe{}; });
    m_monitor.ReconnectNow();
    EXPECT_EQ(m_reconnects, std::vector<bool>{true});
    EXPECT_EQ(m_monitor.State(), ELinkState::Connected);
}

} // namespace
