/*
 * Hands tasks from worker threads to the context object's thread through queued Qt calls. A shared
 * closed flag is checked by each queued task before it runs. The Shared block is held both by the
 * gate and by every task in flight, so a task that arrives after the gate is gone still finds the
 * flag set and returns. Run pairs each task with a Handoff and a FinishOnDestruction owned by the
 * posted lambda. Its waiter therefore wakes when the task has run, when the event is discarded
 * unrun, or when the gate closes.
 */
#include "maintenance/UiGate.h"

#include <QMetaObject>
#include <QThread>
#include <condition_variable>
#include <mutex>

struct CUiGate::Shared
{
    std::mutex mutex;
    std::condition_variable changed;
    bool closed = false;
};

namespace {

// One task handed to the interface thread; `finished` is set when it has run
// or was dropped (the posted event destroyed unrun), whichever comes first.
struct Handoff
{
    bool finished = false;
    bool ran = false;
};

// Owned by the posted event only: its end tells the waiter the event is gone.
class FinishOnDestruction
{
public:
    FinishOnDestruction(std::shared_ptr<CUiGate::Shared> shared, std::shared_ptr<Handoff> handoff);
    ~FinishOnDestruction();

private:
    std::shared_ptr<CUiGate::Shared> m_shared;
    std::shared_ptr<Handoff> m_handoff;
};

} // namespace

FinishOnDestruction::FinishOnDestruction(std::shared_ptr<CUiGate::Shared> shared,
                                         std::shared_ptr<Handoff> handoff)
    : m_shared(std::move(shared)), m_handoff(std::move(handoff))
{
}

FinishOnDestruction::~FinishOnDestruction()
{
    {
        std::lock_guard lock(m_shared->mutex);
        m_handoff->finished = true;
    }
    m_shared->changed.notify_all();
}

CUiGate::CUiGate(QObject& context) : m_context(context), m_shared(std::make_shared<Shared>())
{
}

CUiGate::~CUiGate()
{
    Close();
}

bool CUiGate::Run(std::function<void()> task)
{
    // On the context's thread a queued wait would never be served, so the task runs inline
    // instead.
    if (QThread::currentThread() == m_context.thread()) {
        if (IsClosed())
            return false;
        task();
        return true;
    }
    auto handoff = std::make_shared<Handoff>();
    // After the post only the lambda holds this; if Run returns early below, the local copy goes
    // and marks a handoff that nobody waits for.
    auto finisher = std::make_shared<FinishOnDestruction>(m_shared, handoff);
    std::shared_ptr<Shared> shared = m_shared;
    {
        std::lock_guard lock(shared->mutex);
        if (shared->closed)
            return false;
    }
    QMetaObject::invokeMethod(
        &m_context,
        [shared, handoff, finisher = std::move(finisher), task = std::move(task)]() mutable {
            {
                std::lock_guard lock(shared->mutex);
                if (shared->closed)
                    return;
            }
            task();
            {
                std::lock_guard lock(shared->mutex);
                handoff->ran = true;
            }
            shared->changed.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(shared->mutex);
    // Close wakes this wait too, so a worker blocked here does not wait for the interface thread;
    // the result is whether ran was set before the wait ended.
    shared->changed.wait(lock, [&] { return handoff->finished || handoff->ran || shared->closed; });
    return handoff->ran;
}

void CUiGate::Post(std::function<void()> task)
{
    std::shared_ptr<Shared> shared = m_shared;
    QMetaObject::invokeMethod(
        &m_context,
        [shared, task = std::move(task)] {
            {
                std::lock_guard lock(shared->mutex);
                if (shared->closed)
                    return;
            }
            task();
        },
        Qt::QueuedConnection);
}

void CUiGate::Close()
{
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->closed = true;
    }
    m_shared->changed.notify_all();
}

bool CUiGate::IsClosed() const
{
    std::lock_guard lock(m_shared->mutex);
    return m_shared->closed;
}
