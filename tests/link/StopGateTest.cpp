// The worker side of a stoppable homing: motion commands that a stop keeps
// back, and the wait for a flag within a time limit.

#include "link/StopGate.h"

#include "app/base/WorkerThread.h"
#include "tests/link/LinkTestSupport.h"

#include <atomic>
#include <functional>
#include <gmock/gmock.h>
#include <thread>

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace std::chrono_literals;

namespace {

// Each test's body runs on a real CWorkerThread. The fixture is the thread's callback, so Run
// executes whatever RunOnWorker stored in m_body.
class StopGateTest : public ScriptedLinkTest, private IThreadCallback
{
protected:
    StopGateTest() { worker.SetCallback(this); }
    // Stops the worker before gate, link and m_body are destroyed.
    ~StopGateTest() override { worker.StopAndWait(); }

    // Runs body on the worker and waits for its end.
    void RunOnWorker(std::function<void(CWorkerThread&)> body)
    {
        // Stored before Start, because Run reads m_body on the worker thread.
        m_body = std::move(body);
        ASSERT_TRUE(worker.Start());
        // A worker that fails to start or runs longer than 10 s fails the test. The assertion
        // returns only from this helper.
        ASSERT_TRUE(worker.WaitForEnd(10s));
    }

    CStopGate::FlagPoll Poll(std::chrono::milliseconds timeout, std::chrono::milliseconds period = 10ms) const
    {
        // Polls command M102 into a 128-byte buffer every period, and the timeout counts from now.
        return {"M102", 128, period, std::chrono::steady_clock::now(), timeout};
    }

    CStopGate gate{link};
    CWorkerThread worker; // last: Run uses the members above

private:
    uint32_t Run(CWorkerThread& thread) override
    {
        m_body(thread);
        return 1;
    }

    std::function<void(CWorkerThread&)> m_body;
};

TEST_F(StopGateTest, AFlagAlreadySetEndsTheWaitAfterOnePoll)
{
    OpenLink();
    vek.SetReply("M102", "1");
    CStopGate::Outcome outcome = CStopGate::Outcome::Stopped;
    RunOnWorker([&](CWorkerThread& thread) { outcome = gate.WaitForFlag(thread, Poll(10s)); });
    // A reply of "1" counts as the flag being set.
    EXPECT_EQ(outcome, CStopGate::Outcome::Set);
    EXPECT_THAT(vek.Calls(), ElementsAre(R"(vek_get_response(1,"M102",128))"));
}

TEST_F(StopGateTest, ASetFlagCountsEvenWhenTheSharedTimeIsAlreadyUp)
{
    OpenLink();
    vek.SetReply("M102", "1");
    CStopGate::FlagPoll poll = Poll(100ms);
    // Moving start one second back puts the 100 ms deadline 900 ms in the past. The flag is still
    // polled once, and a set value wins over the timeout.
    poll.start -= 1s; // an earlier phase used up the time
    CStopGate::Outcome outcome = CStopGate::Outcome::Stopped;
    RunOnWorker([&](CWorkerThread& thread) { outcome = gate.WaitForFlag(thread, poll); });
    EXPECT_EQ(outcome, CStopGate::Outcome::Set);
}

TEST_F(StopGateTest, AFlagNeverSetTimesOutAfterPollingThroughTheLimit)
{
    OpenLink();
    // A zero, an empty reply, text and a fraction all count as not set.
    for (const char* reply : {"0", "", "abc", "0.9"}) {
        SCOPED_TRACE(reply);
        // Clears the previous case's calls, so the counts below belong to this reply alone.
        vek.Reset();
        vek.SetReply("M102", reply);
        CStopGate::Outcome outcome = CStopGate::Outcome::Set;
        const auto start = std::chrono::steady_clock::now();
        RunOnWorker([&](CWorkerThread& thread) { outcome = gate.WaitForFlag(thread, Poll(120ms, 20ms)); });
        EXPECT_EQ(outcome, CStopGate::Outcome::TimedOut);
        EXPECT_GE(std::chrono::steady_clock::now() - start, 120ms);
        // At 20 ms between polls over 120 ms, at least three polls must have gone out. Fewer would
        // mean the wait ended early.
        EXPECT_GE(vek.Calls().size(), 3u);
        EXPECT_THAT(vek.Calls(), Each(R"(vek_get_response(1,"M102",128))"));
    }
}

TEST_F(StopGateTest, AStopEndsTheWaitWithoutWaitingOutThePeriod)
{
    OpenLink();
    vek.SetReply("M102", "0");
    std::atomic<bool> polled{false};
    CStopGate::Outcome outcome = CStopGate::Outcome::Set;
    // The stopper waits for the first recorded poll, so the stop lands while the worker sits in
    // its 30 s period.
    std::thread stopAfterFirstPoll([&] {
        while (vek.Calls().empty())
            std::this_thread::sleep_for(1ms);
        polled = true;
        gate.RequestStop(worker);
    });
    const auto start = std::chrono::steady_clock::now();
    RunOnWorker([&](CWorkerThread& thread) { outcome = gate.WaitForFlag(thread, Poll(60s, 30s)); });
    stopAfterFirstPoll.join();
    EXPECT_TRUE(polled);
    EXPECT_EQ(outcome, CStopGate::Outcome::Stopped);
    // 5 s is far below the 30 s period, so the wait must have ended on the stop rather than on the
    // next poll.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_EQ(vek.Calls().size(), 1u) << "no poll after the stop";
}

TEST_F(StopGateTest, AStopAskedBeforeSendsNeitherMotionNorPoll)
{
    OpenLink();
    vek.SetReply("M102", "1");
    bool sent = false;
    bool sendRan = true;
    CStopGate::Outcome outcome = CStopGate::Outcome::Set;
    RunOnWorker([&](CWorkerThread& thread) {
        // The stop is asked on the worker itself before any send, so both the send and the wait
        // must see it at once.
        gate.RequestStop(worker);
        sendRan = gate.SendUnlessStopped(thread, [&] { sent = true; });
        outcome = gate.WaitForFlag(thread, Poll(10s));
    });
    EXPECT_FALSE(sendRan);
    EXPECT_FALSE(sent);
    EXPECT_EQ(outcome, CStopGate::Outcome::Stopped);
    EXPECT_THAT(vek.Calls(), IsEmpty());
}

// The window's stop sends its own "j/" right after RequestStop: a motion
// command the worker is sending must have gone out by then.
TEST_F(StopGateTest, AStopAskedWhileACommandGoesOutWaitsForIt)
{
    std::atomic<bool> sending{false};
    std::atomic<bool> sent{false};
    bool sentWhenStopReturned = false;
    std::thread stopper([&] {
        while (!sending)
            std::this_thread::sleep_for(1ms);
        // RequestStop starts only once the send is under way. sentWhenStopReturned then records
        // whether the send had finished before RequestStop came back.
        gate.RequestStop(worker);
        sentWhenStopReturned = sent;
    });
    bool first = false;
    bool second = true;
    RunOnWorker([&](CWorkerThread& thread) {
        first = gate.SendUnlessStopped(thread, [&] {
            sending = true;
            std::this_thread::sleep_for(100ms);
            sent = true;
        });
        // The worker waits until it sees the stop, so the second send comes after it and must be
        // refused.
        while (!thread.IsStopRequested())
            std::this_thread::sleep_for(1ms);
        second = gate.SendUnlessStopped(thread, [] {});
    });
    stopper.join();
    EXPECT_TRUE(first);
    EXPECT_TRUE(sentWhenStopReturned);
    EXPECT_FALSE(second);
}

} // namespace
