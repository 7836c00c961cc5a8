/*
 * Runs a CSingleInstance on a separate QThread with its own event loop, so a test on the main
 * thread can start a second instance on the same lock and socket paths. RunThere makes a blocking
 * queued call on m_context, which lives on that thread, so creation, Acquire and destruction run
 * there while the caller waits. The counters are atomic because the signal handlers run on that
 * thread while the test reads them.
 */
#pragma once

#include "app/core/SingleInstance.h"

#include <QObject>
#include <QThread>
#include <atomic>
#include <memory>
#include <string>

// A first instance running its own event loop, as the running VerUda does
// while a second start talks to it.
class PrimaryInThread
{
public:
    PrimaryInThread(const std::string& lockPath, const std::string& socketPath)
    {
        m_thread.start();
        m_context.moveToThread(&m_thread);
        RunThere([&] {
            m_instance = std::make_unique<CSingleInstance>(lockPath, socketPath);
            m_role = m_instance->Acquire();
            QObject::connect(m_instance.get(), &CSingleInstance::showRequested, [this] { ++shows; });
            QObject::connect(m_instance.get(), &CSingleInstance::quitRequested, [this] { ++quits; });
        });
    }

    ~PrimaryInThread()
    {
        // The instance is destroyed on its own thread before the loop quits; a blocking call made
        // after quit would never be run.
        RunThere([&] { m_instance.reset(); });
        m_thread.quit();
        m_thread.wait();
    }

    CSingleInstance::Role GetRole() const { return m_role; }

    std::atomic<int> shows{0};
    std::atomic<int> quits{0};

private:
    template <typename Function> void RunThere(Function function)
    {
        QMetaObject::invokeMethod(&m_context, function, Qt::BlockingQueuedConnection);
    }

    QThread m_thread;
    QObject m_context;
    std::unique_ptr<CSingleInstance> m_instance;
    // Stays Failed unless Acquire reports another role.
    CSingleInstance::Role m_role = CSingleInstance::Role::Failed;
};
