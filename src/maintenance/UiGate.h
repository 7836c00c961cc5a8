#pragma once

#include <QObject>
#include <functional>
#include <memory>

// How a worker reaches its window: tasks run on the thread of a context
// object (the interface thread), posted in order. Run waits for the task,
// like a blocking queued call, but the owner can close the gate: tasks not yet
// run are then dropped, and a worker waiting in Run, or calling it later,
// gets false at once. So an owner that waits for its worker to end closes the
// gate first and never deadlocks on a worker that waits for it.
class CUiGate
{
public:
    // context: a QObject of the interface thread that outlives the gate.
    explicit CUiGate(QObject& context);
    ~CUiGate();
    CUiGate(const CUiGate&) = delete;
    CUiGate& operator=(const CUiGate&) = delete;

    // Runs the task on the context's thread and waits for it; on that thread
    // itself it runs at once. False when the gate was closed before the task
    // ran.
    bool Run(std::function<void()> task);
    // Queues the task without waiting.
    void Post(std::function<void()> task);
    // From the context's thread.
    void Close();
    bool IsClosed() const;

    // What the gate shares with the tasks in flight.
    struct Shared;

private:
    QObject& m_context;
    std::shared_ptr<Shared> m_shared;
};
