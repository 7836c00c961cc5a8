/*
 * Tests CCallbackTimer, which calls an ITimerCallback with a fixed parameter at a period while
 * holding one slot of the shared TimerTable, and PumpMessagesFor, which runs the Qt event loop for
 * a given time so timers fire inside a single-threaded test. Each timer test pumps events and then
 * counts the recorded calls. Start takes a slot and Stop or destruction frees it, which the
 * UsedSlots checks follow; the pump tests check how long the wait lasts and that queued events and
 * Qt timers are handled during it.
 */
#include "app/core/CallbackTimer.h"

#include "app/base/TimerTable.h"
#include "app/core/PumpMessages.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

class RecordingCallback : public ITimerCallback
{
public:
    std::vector<uint32_t> calls;
    void OnTimer(uint32_t parameter) override { calls.push_back(parameter); }
};

} // namespace

TEST(CallbackTimer, FiresWithItsParameterUntilStopped)
{
    RecordingCallback callback;
    CCallbackTimer timer(1003, 5);
    // Without a callback Start fails and the timer stays inactive.
    EXPECT_FALSE(timer.Start(nullptr));
    EXPECT_FALSE(timer.IsActive());

    ASSERT_TRUE(timer.Start(&callback));
    // Starting again while active succeeds without taking a second slot, as the count of 1 shows.
    EXPECT_TRUE(timer.Start(&callback)) << "starting an active timer is fine";
    EXPECT_EQ(TimerTable::UsedSlots(), 1);
    PumpMessagesFor(60);
    ASSERT_GE(callback.calls.size(), 2u);
    EXPECT_EQ(callback.calls.front(), 1003u);

    timer.Stop();
    EXPECT_FALSE(timer.IsActive());
    EXPECT_EQ(TimerTable::UsedSlots(), 0);
    const size_t stopped = callback.calls.size();
    // After Stop, a further 30 ms of pumping adds no calls.
    PumpMessagesFor(30);
    EXPECT_EQ(callback.calls.size(), stopped);
}

TEST(CallbackTimer, TheEleventhTimerFailsAndNeverFires)
{
    RecordingCallback callback;
    std::vector<std::unique_ptr<CCallbackTimer>> timers;
    // Ten long-period timers fill every slot without firing during the test.
    for (uint32_t i = 0; i < 10; ++i) {
        timers.push_back(std::make_unique<CCallbackTimer>(i, 1000));
        ASSERT_TRUE(timers.back()->Start(&callback));
    }
    RecordingCallback eleventhCallback;
    CCallbackTimer eleventh(99, 1);
    // The eleventh finds no slot, so it fails, stays inactive and never fires.
    EXPECT_FALSE(eleventh.Start(&eleventhCallback));
    EXPECT_FALSE(eleventh.IsActive());
    PumpMessagesFor(20);
    EXPECT_TRUE(eleventhCallback.calls.empty());

    timers.clear(); // destruction stops them and frees the slots
    EXPECT_EQ(TimerTable::UsedSlots(), 0);
    EXPECT_TRUE(eleventh.Start(&eleventhCallback));
}

TEST(PumpMessages, ZeroDispatchesPendingEventsAndReturnsAfterAMillisecond)
{
    bool delivered = false;
    // A zero-delay single shot is queued; PumpMessagesFor(0) must deliver it and still last at
    // least a millisecond.
    QTimer::singleShot(0, [&] { delivered = true; });
    QElapsedTimer clock;
    clock.start();
    PumpMessagesFor(0);
    EXPECT_TRUE(delivered);
    EXPECT_GE(clock.elapsed(), 1);
    EXPECT_LT(clock.elapsed(), 50);
}

TEST(PumpMessages, KeepsTimersRunningForTheWholeWait)
{
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);
    QElapsedTimer clock;
    clock.start();
    PumpMessagesFor(100);
    // A 10 ms timer over a 100 ms wait should tick at least five times; the upper bound leaves
    // room for a slow machine.
    EXPECT_GT(clock.elapsed(), 100);
    EXPECT_LT(clock.elapsed(), 400);
    EXPECT_GE(ticks, 5);
}
