/*
 * Runs an owner's IThreadCallback::Run on a std::thread and lets the owner start, suspend, resume,
 * stop and wait for it. Everything both threads touch lives in one Shared block held by
 * shared_ptr: atomics for the state and the stop and suspend flags, plus one mutex and one
 * condition variable that every wake-up goes through. The worker parks or learns of a stop only
 * inside CheckPoint and SleepFor. The owner's RequestStop, Resume and Terminate set a flag and
 * then Notify. SetCallback must come before Start, and a thread is joined only once routineDone
 * shows its Run has returned.
 */
#include "app/base/WorkerThread.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <system_error>

// What the worker and its owner share.
struct CWorkerThread::Shared
{
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::atomic<State> state{State::Idle};
    std::atomic<bool> stopRequested{false};
    std::atomic<int32_t> suspended{0};
    std::atomic<bool> routineDone{true};
    std::atomic<int> exitCode{0};
    std::thread::id threadId;
    std::string lastError;
    int lastErrorCode = 0;

    // The flags are atomics set outside the mutex, so taking and dropping the lock before
    // notify_all makes a waiter that has just tested its predicate be inside wait when the wake-up
    // comes, instead of missing it.
    void Notify()
    {
        {
            std::lock_guard lock(mutex);
        }
        changed.notify_all();
    }

    // Parks while suspended; returns whether the worker may go on.
    bool Park()
    {
        std::unique_lock lock(mutex);
        // Woken by Resume clearing the count or by any stop request; Terminate clears the count as
        // well, so a parked worker returns false promptly.
        changed.wait(lock, [this] { return suspended.load() == 0 || stopRequested.load(); });
        return !stopRequested.load();
    }
};

CWorkerThread::CWorkerThread() : m_shared(std::make_shared<Shared>())
{
}

CWorkerThread::~CWorkerThread()
{
    // Tries the default grace first; a worker still running afterwards is then waited for without
    // limit by the join below, since its Run may still use the owner.
    if (GetState() == State::Running)
        Terminate();
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id()) {
        RequestStop();
        m_thread.join();
    } else if (m_thread.joinable()) {
        m_thread.detach(); // destroyed by its own worker: the worker is already on its way out
    }
}

void CWorkerThread::SetCallback(IThreadCallback* callback)
{
    m_callback = callback;
}

bool CWorkerThread::Start()
{
    if (m_callback == nullptr || GetState() == State::Running)
        return false;
    JoinFinishedThread();
    if (m_thread.joinable()) // a worker that failed to terminate has not ended yet
        return false;

    // The lambda holds its own reference, so Shared outlives this object when the worker destroys
    // its owner and the thread is detached.
    std::shared_ptr<Shared> shared = m_shared;
    // Reset before the thread exists, so a new run never sees the previous run's stop or
    // suspension, and IsRunning is already true when Start returns.
    shared->stopRequested = false;
    shared->suspended = 0;
    shared->routineDone = false;
    shared->exitCode = 0;
    shared->state = State::Running;
    IThreadCallback* callback = m_callback;
    try {
        m_thread = std::thread([this, shared, callback] {
            {
                std::lock_guard lock(shared->mutex);
                shared->threadId = std::this_thread::get_id();
            }
            const uint32_t result = callback->Run(*this);
            // For example, Run returning 1 gives ExitCode() 0, and returning 0 gives -1.
            shared->exitCode = result != 0 ? 0 : -1;
            {
                std::lock_guard lock(shared->mutex);
                shared->threadId = {};
                // Only Running becomes Finished, so a TerminationFailed set by Terminate while Run
                // was still going stays visible.
                State expected = State::Running;
                shared->state.compare_exchange_strong(expected, State::Finished);
                shared->routineDone = true;
            }
            shared->changed.notify_all();
        });
    } catch (const std::system_error& error) {
        shared->routineDone = true;
        shared->state = State::StartFailed;
        std::lock_guard lock(shared->mutex);
        shared->lastError = error.what();
        shared->lastErrorCode = error.code().value();
        return false;
    }
    return true;
}

bool CWorkerThread::IsRunning() const
{
    return GetState() == State::Running;
}

CWorkerThread::State CWorkerThread::GetState() const
{
    return m_shared->state.load();
}

void CWorkerThread::RequestStop()
{
    m_shared->stopRequested = true;
    m_shared->Notify();
}

bool CWorkerThread::IsStopRequested() const
{
    return m_shared->stopRequested.load();
}

void CWorkerThread::Suspend()
{
    if (!IsRunning()) {
        m_shared->suspended = 0;
        return;
    }
    // Only 0 becomes 1, so repeated Suspend calls leave a single suspension that one Resume
    // undoes.
    int32_t expected = 0;
    m_shared->suspended.compare_exchange_strong(expected, 1);
}

void CWorkerThread::Resume()
{
    int32_t expected = 1;
    if (IsRunning() && m_shared->suspended.compare_exchange_strong(expected, 0))
        m_shared->Notify();
}

bool CWorkerThread::IsSuspended() const
{
    return m_shared->suspended.load() != 0;
}

bool CWorkerThread::Terminate(std::chrono::milliseconds grace)
{
    if (GetState() != State::Running)
        return true;
    m_shared->stopRequested = true;
    m_shared->suspended = 0;
    m_shared->Notify();

    // A worker waiting for its own end could only time out, so it is refused at once with EDEADLK.
    const bool calledByWorker = std::this_thread::get_id() == ThreadId();
    if (!calledByWorker && WaitForEnd(grace)) {
        JoinFinishedThread();
        m_shared->state = State::Terminated;
        return true;
    }

    // Still running: the stop request stands and the destructor waits for the
    // worker's end, since its Run is code of the owner and may touch it.
    m_shared->state = State::TerminationFailed;
    std::lock_guard lock(m_shared->mutex);
    m_shared->lastError = calledByWorker
                              ? "a worker cannot end itself"
                              : "the worker did not stop within " + std::to_string(grace.count()) + " ms";
    m_shared->lastErrorCode = calledByWorker ? EDEADLK : ETIMEDOUT;
    return false;
}

std::string CWorkerThread::LastError() const
{
    std::lock_guard lock(m_shared->mutex);
    return m_shared->lastError;
}

int CWorkerThread::LastErrorCode() const
{
    std::lock_guard lock(m_shared->mutex);
    return m_shared->lastErrorCode;
}

std::string FailureText(const CWorkerThread& worker)
{
    // The caller's name is left empty, as every window has always shown it.
    return " failed with error " + std::to_string(worker.LastErrorCode()) + ": " + worker.LastError();
}

// With the default patience of 100 ms the loop waits 50 ms, then the roughly 50 ms left, and only
// then falls back to Terminate with its much longer grace.
void CWorkerThread::StopAndWait(std::chrono::milliseconds patience, std::chrono::milliseconds grace)
{
    RequestStop();
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (IsRunning() && std::chrono::steady_clock::now() < deadline)
        WaitForEnd(std::min<std::chrono::milliseconds>(std::chrono::milliseconds(50),
                                                       std::chrono::duration_cast<std::chrono::milliseconds>(
                                                           deadline - std::chrono::steady_clock::now())));
    if (IsRunning())
        Terminate(grace);
    else
        JoinFinishedThread();
}

bool CWorkerThread::WaitForEnd(std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_shared->mutex);
    // Waits on routineDone rather than the state, so it also returns true at once after a failed
    // start.
    return m_shared->changed.wait_for(lock, timeout, [this] { return m_shared->routineDone.load(); });
}

int CWorkerThread::ExitCode() const
{
    return m_shared->exitCode.load();
}

std::thread::id CWorkerThread::ThreadId() const
{
    std::lock_guard lock(m_shared->mutex);
    return m_shared->threadId;
}

bool CWorkerThread::CheckPoint()
{
    // A stop is checked before suspension, so a stop request wins even while suspended.
    if (m_shared->stopRequested.load())
        return false;
    if (m_shared->suspended.load() == 0)
        return true;
    return m_shared->Park();
}

bool CWorkerThread::SleepFor(std::chrono::milliseconds duration)
{
    {
        std::unique_lock lock(m_shared->mutex);
        // Only a stop request ends the wait early; a Resume wakes it, but the predicate is still
        // false and the wait goes on until duration has passed.
        m_shared->changed.wait_for(lock, duration, [this] { return m_shared->stopRequested.load(); });
    }
    return CheckPoint();
}

void CWorkerThread::JoinFinishedThread()
{
    // Joins only after Run has returned, so it never waits on a running worker, and never from the
    // worker's own thread, where join would throw.
    if (m_thread.joinable() && m_shared->routineDone.load() &&
        m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}
