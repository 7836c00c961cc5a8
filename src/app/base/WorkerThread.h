#pragma once

#include "app/base/ThreadCallback.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

// A worker thread with the life cycle the monitors, homing procedures and
// tests rely on. Suspension and stopping are cooperative: the worker's Run
// calls CheckPoint() or SleepFor() between passes, where it parks while
// suspended and learns that a stop was requested. Nothing kills a thread:
// Terminate asks it to stop and waits for it (every blocking call a worker
// makes, the controller link included, has a timeout). A worker stuck past the
// grace period leaves the state TerminationFailed so that its window can go
// on, and the destructor waits for its end: Run is code of the owner, and a
// thread cut loose from it could still write into the owner's freed memory.
// Owners therefore declare their CWorkerThread after every member Run uses.
class CWorkerThread
{
public:
    enum class State : int32_t
    {
        Idle = 0,
        Running = 1,
        StartFailed = 2,
        Finished = 3,
        Terminated = 4,
        TerminationFailed = 5,
    };

    static constexpr std::chrono::milliseconds kDefaultTerminateGrace{10000};

    CWorkerThread();
    ~CWorkerThread();
    CWorkerThread(const CWorkerThread&) = delete;
    CWorkerThread& operator=(const CWorkerThread&) = delete;

    // Set once by the owner, usually to itself; null means the thread cannot start.
    void SetCallback(IThreadCallback* callback);

    bool Start();
    bool IsRunning() const;
    State GetState() const;
    void RequestStop();
    bool IsStopRequested() const;
    void Suspend();
    void Resume();
    bool IsSuspended() const;
    // Ends a running worker (see the class comment); false and state
    // TerminationFailed when it could not be ended, with the reason in
    // LastError(). Does nothing outside the running state.
    bool Terminate(std::chrono::milliseconds grace = kDefaultTerminateGrace);
    std::string LastError() const;
    // The error number that goes with LastError(): the system's for a thread
    // that could not be made, ETIMEDOUT or EDEADLK for one that would not end.
    int LastErrorCode() const;

    // The owner's gentle stop: request a stop, look every 50 ms whether the
    // worker has ended, and Terminate it when it still runs after `patience`.
    void StopAndWait(std::chrono::milliseconds patience = std::chrono::milliseconds(100),
                     std::chrono::milliseconds grace = kDefaultTerminateGrace);
    // Waits until the worker has left the running state; false on timeout.
    bool WaitForEnd(std::chrono::milliseconds timeout) const;

    // 0 when Run returned nonzero, -1 otherwise; meaningful once finished.
    int ExitCode() const;
    // The worker's id while it runs, a default id otherwise.
    std::thread::id ThreadId() const;

    // For the worker: parks while suspended; false once a stop is requested.
    bool CheckPoint();
    // For the worker: waits up to `duration`, woken early by a stop request,
    // and parks while suspended; false once a stop is requested.
    bool SleepFor(std::chrono::milliseconds duration);

private:
    struct Shared;
    void JoinFinishedThread();

    IThreadCallback* m_callback = nullptr;
    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
};

// What a window shows, titled "Error", when its worker could not be started
// or ended: "<name> failed with error <code>: <reason>" with an empty name.
std::string FailureText(const CWorkerThread& worker);
