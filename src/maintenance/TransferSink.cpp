#include "maintenance/TransferSink.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <mutex>
#include <utility>

namespace {

struct Current
{
    ITransferTarget* target = nullptr;
    QObject* context = nullptr;
    uint64_t generation = 0;
};

std::mutex g_mutex;
Current g_current;
uint64_t g_lastGeneration = 0;

// The target of a queued delivery, if it is still the registered one.
ITransferTarget* TargetOfGeneration(uint64_t generation)
{
    std::lock_guard lock(g_mutex);
    return g_current.generation == generation ? g_current.target : nullptr;
}

template <typename Delivery> void Deliver(Delivery delivery)
{
    std::unique_lock lock(g_mutex);
    if (g_current.target == nullptr)
        return;
    if (QThread::currentThread() == g_current.context->thread()) {
        // Only this thread unregisters, so the target stays while it is called.
        ITransferTarget* target = g_current.target;
        lock.unlock();
        delivery(*target);
        return;
    }
    // Posted under the lock: the context cannot go before the post is done,
    // and a context that goes later drops the event with it.
    const uint64_t generation = g_current.generation;
    QMetaObject::invokeMethod(
        g_current.context,
        [generation, delivery = std::move(delivery)] {
            if (ITransferTarget* target = TargetOfGeneration(generation))
                delivery(*target);
        },
        Qt::QueuedConnection);
}

} // namespace

void CTransferSink::Progress(int percent)
{
    Deliver([percent](ITransferTarget& target) { target.OnTransferProgress(percent); });
}

void CTransferSink::Message(const char* text, int level)
{
    QString message = text != nullptr ? QString::fromUtf8(text) : QString();
    Deliver([message = std::move(message), level](ITransferTarget& target) {
        target.OnTransferMessage(message, level);
    });
}

bool CTransferSink::HasTarget()
{
    std::lock_guard lock(g_mutex);
    return g_current.target != nullptr;
}

CTransferSink::CRegistration::CRegistration(ITransferTarget& target, QObject& context)
{
    std::lock_guard lock(g_mutex);
    m_generation = ++g_lastGeneration;
    g_current = Current{&target, &context, m_generation};
}

CTransferSink::CRegistration::~CRegistration()
{
    std::lock_guard lock(g_mutex);
    if (g_current.generation == m_generation)
        g_current = Current{};
}
