// The panel's job queue: order, urgency, jobs let through by a long job, and
// a stop that drops what has not begun.
#include "plot/panel/LinkJobQueue.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Records job names under a mutex, because jobs run off the test thread while the test reads Order
// from its own thread.
class LinkJobQueueTest : public ::testing::Test
{
protected:
    void Record(const std::string& name)
    {
        std::lock_guard lock(mutex);
        order.push_back(name);
    }
    std::vector<std::string> Order()
    {
        std::lock_guard lock(mutex);
        return order;
    }
    // Polls every 1 ms for up to 2000 rounds, about two seconds, and reports whether count names
    // have arrived.
    bool WaitFor(size_t count)
    {
        for (int i = 0; i < 2000 && Order().size() < count; ++i)
            std::this_thread::sleep_for(1ms);
        return Order().size() >= count;
    }

    std::mutex mutex;
    std::vector<std::string> order;
    CLinkJobQueue queue;
};

TEST_F(LinkJobQueueTest, JobsRunInOrderAndAnUrgentOneGoesBeforeTheWaitingOnes)
{
    std::atomic<bool> release{false};
    std::atomic<bool> begun{false};
    ASSERT_TRUE(queue.Post([&] {
        begun = true;
        while (!release)
            std::this_thread::sleep_for(1ms);
        Record("first");
    }));
    // Waiting for begun ensures the first job is running before the others are posted, so all
    // three wait behind it.
    while (!begun)
        std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(queue.Post([&] { Record("second"); }));
    ASSERT_TRUE(queue.Post([&] { Record("third"); }));
    ASSERT_TRUE(queue.PostUrgent([&] { Record("stop"); }));
    release = true;
    ASSERT_TRUE(WaitFor(4));
    // The urgent job runs right after the running job ends and before the two posted earlier; it
    // does not cut into the running job.
    EXPECT_EQ(Order(), (std::vector<std::string>{"first", "stop", "second", "third"}));
}

TEST_F(LinkJobQueueTest, ALongJobLetsTheJobsPostedMeanwhileThroughBetweenItsSteps)
{
    std::atomic<bool> posted{false};
    // The long job calls RunPending after each step, so jobs posted meanwhile run inside it. Step
    // 0 waits until "read" is posted, so "read" lands between poll0 and poll1.
    ASSERT_TRUE(queue.Post([&] {
        for (int step = 0; step < 3; ++step) {
            Record("poll" + std::to_string(step));
            while (step == 0 && !posted)
                std::this_thread::sleep_for(1ms);
            queue.RunPending();
        }
    }));
    while (Order().empty())
        std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(queue.Post([&] { Record("read"); }));
    posted = true;
    ASSERT_TRUE(WaitFor(4));
    EXPECT_EQ(Order(), (std::vector<std::string>{"poll0", "read", "poll1", "poll2"}));
}

TEST_F(LinkJobQueueTest, StopWakesAPausingJobAndDropsTheJobsNotBegun)
{
    std::atomic<bool> paused{false};
    std::atomic<bool> pauseEndedEarly{false};
    ASSERT_TRUE(queue.Post([&] {
        paused = true;
        // Pause returns false when it is woken early; a full 10 s pause would fail the 5 s bound
        // below.
        pauseEndedEarly = !queue.Pause(10s);
    }));
    ASSERT_TRUE(queue.Post([&] { Record("never"); }));
    while (!paused)
        std::this_thread::sleep_for(1ms);
    const auto start = std::chrono::steady_clock::now();
    // Stop must wake the pausing job, drop "never", which had not begun, and leave the queue
    // refusing new posts.
    queue.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_TRUE(pauseEndedEarly);
    EXPECT_TRUE(queue.IsStopping());
    EXPECT_TRUE(Order().empty());
    EXPECT_FALSE(queue.Post([&] { Record("after"); })) << "a stopped queue takes no job";
}

} // namespace
