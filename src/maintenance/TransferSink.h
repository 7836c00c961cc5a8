#pragma once

#include "vek/vek.h"

#include <QString>
#include <cstdint>

class QObject;

// What receives the progress and the messages of the transfer that runs.
class ITransferTarget
{
public:
    virtual ~ITransferTarget() = default;
    virtual void OnTransferProgress(int percent) = 0;
    // level: 0 information, 1 warning, other values error.
    virtual void OnTransferMessage(const QString& text, int level) = 0;
};

// The library's transfer callbacks are plain function pointers without a
// user pointer, so they reach their window through this process-wide "current
// transfer" sink. A target registers itself together with a QObject of its
// thread (the interface thread); a callback that comes on that thread is
// delivered at once, one from any other thread (a worker, or a thread of the
// library) is queued to it, and is dropped on arrival when the target has
// gone meanwhile. Callbacks with no target registered are dropped.
class CTransferSink
{
public:
    static void Progress(int percent);
    static void Message(const char* text, int level);

    // The registration of one target, for as long as it lives. Register and
    // unregister on the context's thread; a later registration replaces an
    // earlier one, whose end then leaves the later one in place.
    class CRegistration
    {
    public:
        CRegistration(ITransferTarget& target, QObject& context);
        ~CRegistration();
        CRegistration(const CRegistration&) = delete;
        CRegistration& operator=(const CRegistration&) = delete;

    private:
        uint64_t m_generation;
    };

    // Whether a target is registered now.
    static bool HasTarget();
};
