/*
 * Feeds a mutex-guarded deque of jobs to one worker, whose Run loop drains it and then sleeps on
 * the condition variable until a job arrives, Stop is called or 50 ms pass. Stop sets m_stopping
 * under the lock, after which Queue, TakeNext and Pause refuse further work.
 */
#include "plot/panel/LinkJobQueue.h"

namespace {

// How long the idle worker waits before it looks for a stop request again.
constexpr std::chrono::milliseconds kIdleWait{50};

} // namespace

CLinkJobQueue::CLinkJobQueue()
{
    m_worker.SetCallback(this);
}

CLinkJobQueue::~CLinkJobQueue()
{
    Stop();
}

bool CLinkJobQueue::Post(Job job)
{
    return Queue(std::move(job), false);
}

bool CLinkJobQueue::PostUrgent(Job job)
{
    return Queue(std::move(job), true);
}

bool CLinkJobQueue::Queue(Job job, bool urgent)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping)
            return false;
        if (urgent)
            m_jobs.push_front(std::move(job));
        else
            m_jobs.push_back(std::move(job));
    }
    m_changed.notify_all();
    // The worker starts lazily; if it cannot start, every queued job is dropped, not just this
    // one, since none of them would run.
    if (m_worker.IsRunning() || m_worker.Start())
        return true;
    std::lock_guard lock(m_mutex);
    m_jobs.clear();
    return false;
}

bool CLinkJobQueue::TakeNext(Job& job)
{
    std::lock_guard lock(m_mutex);
    if (m_stopping || m_jobs.empty())
        return false;
    job = std::move(m_jobs.front());
    m_jobs.pop_front();
    return true;
}

void CLinkJobQueue::RunPending()
{
    Job job;
    while (TakeNext(job))
        job();
}

bool CLinkJobQueue::Pause(std::chrono::milliseconds duration)
{
    std::unique_lock lock(m_mutex);
    // wait_for returns the predicate, which is true once stopping, so this is true only after the
    // full wait.
    return !m_changed.wait_for(lock, duration, [this] { return m_stopping; });
}

bool CLinkJobQueue::IsStopping() const
{
    std::lock_guard lock(m_mutex);
    return m_stopping;
}

uint32_t CLinkJobQueue::Run(CWorkerThread& thread)
{
    while (thread.CheckPoint()) {
        RunPending();
        std::unique_lock lock(m_mutex);
        // Woken by a new job or by Stop; the timeout hands control back to CheckPoint.
        m_changed.wait_for(lock, kIdleWait, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_stopping)
            break;
    }
    return 1;
}

void CLinkJobQueue::Stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_jobs.clear();
    }
    m_changed.notify_all();
    // A job inside the link ends with the link's own timeout.
    m_worker.StopAndWait();
}

std::string CLinkJobQueue::FailureText() const
{
    return ::FailureText(m_worker);
}
