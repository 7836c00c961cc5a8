/*
 * Covers CWorkerThread, which runs an IThreadCallback's Run on a thread of its own and reports its
 * progress through GetState, IsRunning, ExitCode and ThreadId. SetCallback must come before Start;
 * Run receives the CWorkerThread and, in the cooperative workers, polls SleepFor, whose false
 * result ends the loop once a stop is asked for, so stopping, suspending and terminating all act
 * when the worker reaches that call. The three workers model a polling loop, a worker that returns
 * at once and one that never polls until released. WaitFor polls a condition up to a deadline
 * instead of relying on fixed sleeps.
 */
#include "app/base/WorkerThread.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using State = CWorkerThread::State;

namespace {

// A polling loop as the monitors write theirs: count passes, sleep between.
class CountingWorker : public IThreadCallback
{
public:
    // Atomic because the worker increments these while the test thread reads them.
    std::atomic<int> passes{0};
    std::atomic<int> runs{0};
    // Any non-zero result ends as Finished with exit code 0; zero gives -1.
    uint32_t result = 1;

    uint32_t Run(CWorkerThread& thread) override
    {
        ++runs;
        // SleepFor is the loop's only checkpoint: suspending parks here, and a stop request makes
        // it return false.
        while (thread.SleepFor(1ms))
            ++passes;
        return result;
    }
};

// Ends on its own after one pass.
class OneShotWorker : public IThreadCallback
{
public:
    uint32_t result = 1;
    uint32_t Run(CWorkerThread&) override { return result; }
};

// Ignores stop requests for a while, as a worker blocked in a slow call would.
class StubbornWorker : public IThreadCallback
{
public:
    std::atomic<bool> release{false};
    uint32_t Run(CWorkerThread&) override
    {
        // Never calls SleepFor, so stop and terminate requests cannot reach it until release is
        // set.
        while (!release)
            std::this_thread::sleep_for(1ms);
        return 1;
    }
};

// Checks the condition about every millisecond; returns false once the deadline, two seconds by
// default, has passed with it still false.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 2000ms)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

} // namespace

TEST(WorkerThread, StartNeedsCallbackAndRefusesASecondStartWhileRunning)
{
    CWorkerThread thread;
    EXPECT_FALSE(thread.Start());
    EXPECT_EQ(thread.GetState(), State::Idle);

    CountingWorker worker;
    thread.SetCallback(&worker);
    ASSERT_TRUE(thread.Start());
    EXPECT_TRUE(thread.IsRunning());
    // Start while running is refused without launching anything, which the runs count of 1
    // confirms.
    EXPECT_FALSE(thread.Start());
    ASSERT_TRUE(WaitFor([&] { return worker.passes > 2; }));
    EXPECT_EQ(worker.runs, 1) << "a refused Start must not create a second thread";

    thread.StopAndWait();
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(thread.GetState(), State::Finished);
}

TEST(WorkerThread, FinishedStateAndExitCodeFollowRunsResult)
{
    struct Case
    {
        uint32_t result;
        int exitCode;
    };
    // Results 1 and 7 both give exit code 0 and 0 gives -1; after the end ThreadId is back to the
    // default id.
    for (const Case& c : {Case{1, 0}, Case{7, 0}, Case{0, -1}}) {
        OneShotWorker worker;
        worker.result = c.result;
        CWorkerThread thread;
        thread.SetCallback(&worker);
        ASSERT_TRUE(thread.Start());
        ASSERT_TRUE(thread.WaitForEnd(2000ms));
        EXPECT_EQ(thread.GetState(), State::Finished);
        EXPECT_EQ(thread.ExitCode(), c.exitCode) << "Run returned " << c.result;
        EXPECT_EQ(thread.ThreadId(), std::thread::id());
    }
}

TEST(WorkerThread, RestartsAfterFinishingAndClearsTheStopRequest)
{
    CountingWorker worker;
    CWorkerThread thread;
    thread.SetCallback(&worker);
    ASSERT_TRUE(thread.Start());
    thread.StopAndWait();
    // The stop request stays set after StopAndWait; only the next Start clears it, otherwise the
    // restarted loop would leave at its first SleepFor.
    EXPECT_TRUE(thread.IsStopRequested());

    ASSERT_TRUE(thread.Start());
    EXPECT_FALSE(thread.IsStopRequested());
    const int before = worker.passes;
    ASSERT_TRUE(WaitFor([&] { return worker.passes > before + 2; }));
    EXPECT_EQ(worker.runs, 2);
}

TEST(WorkerThread, TwoSuspendsAndOneResumeLeaveItRunning)
{
    CountingWorker worker;
    CWorkerThread thread;
    thread.SetCallback(&worker);
    ASSERT_TRUE(thread.Start());

    // Suspends are not counted: after two of them a single Resume runs the worker again.
    thread.Suspend();
    thread.Suspend();
    EXPECT_TRUE(thread.IsSuspended());
    // Parked at its checkpoint: no more passes.
    std::this_thread::sleep_for(20ms);
    const int parked = worker.passes;
    std::this_thread::sleep_for(30ms);
    // Allows one extra pass for the iteration already in flight when the suspend landed.
    EXPECT_LE(worker.passes, parked + 1);

    thread.Resume();
    EXPECT_FALSE(thread.IsSuspended());
    ASSERT_TRUE(WaitFor([&] { return worker.passes > parked + 3; }));
    EXPECT_TRUE(thread.IsRunning());
    thread.StopAndWait();
}

TEST(WorkerThread, SuspendWhenNotRunningClearsTheFlagAndStopWakesAParkedWorker)
{
    CWorkerThread idle;
    // Suspend on a thread that is not running leaves the flag clear.
    idle.Suspend();
    EXPECT_FALSE(idle.IsSuspended());

    CountingWorker worker;
    CWorkerThread thread;
    thread.SetCallback(&worker);
    ASSERT_TRUE(thread.Start());
    thread.Suspend();
    const auto start = std::chrono::steady_clock::now();
    // The stop must wake the parked worker; the timing check below tells a prompt wake from one
    // that waited out the 2000 ms limit.
    thread.StopAndWait(2000ms);
    // Woken at once, not after a timeout; the bound leaves room for a loaded machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1000ms);
    EXPECT_EQ(thread.GetState(), State::Finished);
}

TEST(WorkerThread, TerminateOutsideTheRunningStateDoesNothing)
{
    OneShotWorker worker;
    CWorkerThread thread;
    thread.SetCallback(&worker);
    // Terminate outside the running state returns true and leaves the state as it was, here Idle
    // and below Finished.
    EXPECT_TRUE(thread.Terminate());
    EXPECT_EQ(thread.GetState(), State::Idle);

    ASSERT_TRUE(thread.Start());
    ASSERT_TRUE(thread.WaitForEnd(2000ms));
    EXPECT_TRUE(thread.Terminate());
    EXPECT_EQ(thread.GetState(), State::Finished);
}

TEST(WorkerThread, TerminateEndsACooperativeWorker)
{
    CountingWorker worker;
    CWorkerThread thread;
    thread.SetCallback(&worker);
    ASSERT_TRUE(thread.Start());
    // A running cooperative worker ends inside Terminate, leaving Terminated and a cleared thread
    // id.
    EXPECT_TRUE(thread.Terminate());
    EXPECT_EQ(thread.GetState(), State::Terminated);
    EXPECT_EQ(thread.ThreadId(), std::thread::id());
}

TEST(WorkerThread, AStuckWorkerFailsTerminationAndIsWaitedForOnDestruction)
{
    StubbornWorker worker;
    {
        CWorkerThread thread;
        thread.SetCallback(&worker);
        ASSERT_TRUE(thread.Start());
        // The 30 ms limit runs out because this worker never polls: the state becomes
        // TerminationFailed, LastError says so, and Start is refused while the old worker lives.
        EXPECT_FALSE(thread.Terminate(30ms));
        EXPECT_EQ(thread.GetState(), State::TerminationFailed);
        EXPECT_NE(thread.LastError().find("did not stop"), std::string::npos);
        EXPECT_FALSE(thread.Start()) << "the old worker has not ended yet";
        // Releases the worker after 50 ms; detached, so the only wait on the worker is the
        // CWorkerThread destructor's, and worker is declared outside the block so it outlives that
        // wait.
        std::thread releaser([&] {
            std::this_thread::sleep_for(50ms);
            worker.release = true;
        });
        releaser.detach();
    } // the destructor waits for the worker, which still uses `worker`
    EXPECT_TRUE(worker.release);
}

TEST(WorkerThread, DestructionTerminatesARunningWorker)
{
    CountingWorker worker;
    auto thread = std::make_unique<CWorkerThread>();
    thread->SetCallback(&worker);
    ASSERT_TRUE(thread->Start());
    // Destroying a running thread must end the worker; the pass count then stays frozen.
    thread.reset();
    const int after = worker.passes;
    std::this_thread::sleep_for(10ms);
    EXPECT_EQ(worker.passes, after);
}
