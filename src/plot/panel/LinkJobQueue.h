#pragma once

#include "app/base/ThreadCallback.h"
#include "app/base/WorkerThread.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

// Runs a window's controller exchanges one after the other on a worker, so
// that the interface thread never waits on the link. A long job (the test
// run's polling loop) lets the jobs queued meanwhile through between its
// polls with RunPending, so the window's other buttons keep working during
// it; an urgent job (the emergency stop) goes before every other waiting job.
//
// Jobs run on the worker; they must not touch widgets. The owner stops the
// queue (Stop, or the destructor) before anything the jobs use goes away.
class CLinkJobQueue : private IThreadCallback
{
public:
    using Job = std::function<void()>;

    CLinkJobQueue();
    ~CLinkJobQueue() override;
    CLinkJobQueue(const CLinkJobQueue&) = delete;
    CLinkJobQueue& operator=(const CLinkJobQueue&) = delete;

    // Queues the job; starts the worker on first use. False when the worker
    // could not be started or the queue is stopped: the job will not run.
    bool Post(Job job);
    bool PostUrgent(Job job);

    // From within a job: runs the jobs queued meanwhile, urgent ones first.
    void RunPending();
    // From within a job: waits, woken early by Stop; false once stopping.
    bool Pause(std::chrono::milliseconds duration);
    bool IsStopping() const;

    // Drops the jobs not yet begun and waits for the running one to end.
    void Stop();
    // The worker's failure text, once Post has returned false.
    std::string FailureText() const;

private:
    uint32_t Run(CWorkerThread& thread) override;
    bool Queue(Job job, bool urgent);
    bool TakeNext(Job& job);

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_jobs;
    bool m_stopping = false;
    // Last: it ends before what Run uses.
    CWorkerThread m_worker;
};
