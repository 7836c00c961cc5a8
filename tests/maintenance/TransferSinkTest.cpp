// The transfer callbacks find their window from any thread, and never one
// that has gone; the gate lets a worker wait for the window and never
// deadlocks a window that waits for the worker.

#include "maintenance/TransferSink.h"

#include "maintenance/UiGate.h"
#include "tests/maintenance/MaintenanceTestSupport.h"

#include <QObject>
#include <QThread>
#include <atomic>
#include <thread>

namespace {

// Records each callback's value together with the thread it ran on, so tests can check both order
// and delivery on the main thread.
class RecordingTarget : public QObject, public ITransferTarget
{
public:
    void OnTransferProgress(int percent) override
    {
        threads.push_back(QThread::currentThread());
        progress.push_back(percent);
    }
    void OnTransferMessage(const QString& text, int level) override
    {
        threads.push_back(QThread::currentThread());
        messages.push_back(text + QLatin1Char('/') + QString::number(level));
    }
    std::vector<QThread*> threads;
    std::vector<int> progress;
    std::vector<QString> messages;
};

TEST(TransferSinkTest, SameThreadIsDeliveredAtOnceOtherThreadsAreQueuedInOrder)
{
    RecordingTarget target;
    // The target receives callbacks only while this registration lives; resetting it makes
    // HasTarget false.
    CTransferSink::CRegistration registration(target, target);

    // Called on the registering thread, the callbacks reach the target at once, before any event
    // processing.
    CTransferSink::Progress(10);
    CTransferSink::Message("here", 0);
    EXPECT_EQ(target.progress, std::vector<int>{10});

    // The worker's callbacks are queued to the target's thread rather than run on the worker.
    std::thread worker([] {
        for (int percent = 20; percent <= 100; percent += 20)
            CTransferSink::Progress(percent);
        CTransferSink::Message("from the worker", 2);
        // A null message is delivered as empty text, so it records "/1".
        CTransferSink::Message(nullptr, 1);
    });
    worker.join();
    EXPECT_EQ(target.progress.size(), 1u) << "nothing touches the window from the worker";

    // Processing events runs the queued calls in the order they were sent, after the two direct
    // ones.
    QCoreApplication::processEvents();
    EXPECT_EQ(target.progress, (std::vector<int>{10, 20, 40, 60, 80, 100}));
    EXPECT_EQ(target.messages, (std::vector<QString>{"here/0", "from the worker/2", "/1"}));
    for (QThread* thread : target.threads)
        EXPECT_EQ(thread, QThread::currentThread());
}

TEST(TransferSinkTest, QueuedCallbacksForAGoneTargetAreDropped)
{
    auto target = std::make_unique<RecordingTarget>();
    auto registration = std::make_unique<CTransferSink::CRegistration>(*target, *target);
    RecordingTarget later;
    // The 50 is queued while the first registration is live, and it is still pending when that
    // registration ends.
    std::thread([] { CTransferSink::Progress(50); }).join();
    registration.reset();
    EXPECT_FALSE(CTransferSink::HasTarget());
    {
        // A new window registered before the old one's queue ran gets none of it.
        CTransferSink::CRegistration laterRegistration(later, later);
        // The queued 50 reaches neither target, so a queued call belongs to the registration it
        // was sent under, not to whoever is registered when it runs.
        QCoreApplication::processEvents();
        EXPECT_TRUE(target->progress.empty());
        EXPECT_TRUE(later.progress.empty());
        // Deleting the old target while the new one is registered does not disturb delivery to the
        // new one.
        target.reset();
        std::thread([] { CTransferSink::Progress(70); }).join();
        QCoreApplication::processEvents();
        EXPECT_EQ(later.progress, std::vector<int>{70});
    }
    CTransferSink::Progress(90); // no target: dropped
    EXPECT_EQ(later.progress, std::vector<int>{70});
}

TEST(TransferSinkTest, ManyThreadsAtOnceWhileTheWindowComesAndGoes)
{
    // Four workers send constantly while 200 registrations come and go, each pumping events once.
    // This exercises the race between queued delivery and a registration ending.
    std::atomic<bool> stop{false};
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i) {
        workers.emplace_back([&stop] {
            while (!stop.load()) {
                CTransferSink::Progress(1);
                CTransferSink::Message("m", 0);
            }
        });
    }
    for (int round = 0; round < 200; ++round) {
        RecordingTarget target;
        CTransferSink::CRegistration registration(target, target);
        QCoreApplication::processEvents();
    }
    // Workers are stopped and joined before the final pump, so no callback is still being sent
    // when the queue is drained.
    stop = true;
    for (std::thread& worker : workers)
        worker.join();
    QCoreApplication::processEvents();
    SUCCEED() << "no delivery reached a target after it went (ASan and TSan builds check this)";
}

// Run called from a worker blocks until the context's thread runs the task. The main thread must
// pump events, which PumpUntil does, or the worker would wait forever.
TEST(UiGateTest, RunWaitsForTheTaskOnTheContextsThread)
{
    QObject context;
    CUiGate gate(context);
    QThread* ranOn = nullptr;
    std::atomic<bool> result{false};
    std::atomic<bool> done{false};
    std::thread worker([&] {
        // Run returns true once the task has run.
        result = gate.Run([&] { ranOn = QThread::currentThread(); });
        done = true;
    });
    ASSERT_TRUE(PumpUntil([&] { return done.load(); }));
    worker.join();
    EXPECT_TRUE(result);
    EXPECT_EQ(ranOn, QThread::currentThread());

    bool here = false;
    EXPECT_TRUE(gate.Run([&] { here = true; })) << "on the context's thread it runs at once";
    EXPECT_TRUE(here);
}

TEST(UiGateTest, ClosingReleasesAWaitingWorkerAndDropsItsTask)
{
    QObject context;
    CUiGate gate(context);
    std::atomic<bool> ran{false};
    std::atomic<int> result{-1};
    // The worker blocks in Run because this thread processes no events.
    std::thread worker([&] { result = gate.Run([&] { ran = true; }) ? 1 : 0; });
    // The pause only gives the worker time to reach Run; -1 shows it has not returned.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(result.load(), -1) << "the worker waits for this thread";
    gate.Close(); // an owner that waits for its worker closes the gate first
    worker.join();
    // Close releases the waiting worker with false.
    EXPECT_EQ(result.load(), 0);
    // Processing events afterwards still does not run the dropped task.
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
    // Once closed, Run returns false and Post does nothing.
    EXPECT_FALSE(gate.Run([&] { ran = true; }));
    gate.Post([&] { ran = true; });
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
}

} // namespace
