// The serial-line lock: exclusive between threads, between lock objects and
// between processes; a dead holder does not keep it.

#include "link/SerialLineLock.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <mutex>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A fresh lock file per test, removed at the end.
class SerialLineLockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkstemp replaces the X's with a unique suffix and creates the file, so no other test or
        // run shares this lock file.
        char pattern[] = "/tmp/veruda-link-lock-XXXXXX";
        const int fd = ::mkstemp(pattern);
        ASSERT_GE(fd, 0);
        ::close(fd);
        // Only the name is kept: the descriptor is already closed, so the test process itself
        // holds no lock on the file.
        path = pattern;
    }
    void TearDown() override { ::unlink(path.c_str()); }

    // Starts a child that takes the lock on its own, signals through a pipe
    // once it holds it, then holds it for holdMs (or until killed when
    // holdMs is negative) and exits. Returns its id once it holds the lock.
    pid_t StartHolder(int holdMs)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return -1;
        const pid_t child = ::fork();
        // The child ends with _exit and never returns into the test framework, so it neither runs
        // further tests nor the parent's atexit handlers.
        if (child == 0) {
            ::close(fds[0]);
            CSerialLineLock lock(path);
            lock.lock();
            const char held = 'h';
            // If this byte cannot be written, the child exits with 2 and closes its end, so the
            // parent's read sees end of file and returns -1.
            if (::write(fds[1], &held, 1) != 1)
                ::_exit(2);
            // A negative holdMs keeps the lock until a signal ends the child, as
            // DeadHolderReleasesTheLine does with SIGKILL.
            if (holdMs < 0)
                for (;;)
                    ::pause();
            ::usleep(static_cast<useconds_t>(holdMs) * 1000);
            lock.unlock();
            ::_exit(0);
        }
        ::close(fds[1]);
        char held = 0;
        // The read blocks until the child holds the lock or exits, and a failed fork (-1) skips
        // it.
        const bool holds = child > 0 && ::read(fds[0], &held, 1) == 1;
        ::close(fds[0]);
        return holds ? child : -1;
    }

    // Reaps the child so no zombie stays behind, and returns the raw status for WIFEXITED checks.
    static int ExitStatus(pid_t child)
    {
        int status = 0;
        ::waitpid(child, &status, 0);
        return status;
    }

    std::string path;
};

TEST_F(SerialLineLockTest, WaitsWhileAnotherProcessHoldsTheLine)
{
    CSerialLineLock lock(path);
    ASSERT_TRUE(lock.IsCrossProcess());
    const pid_t holder = StartHolder(300);
    ASSERT_GT(holder, 0);

    const auto start = Clock::now();
    lock.lock();
    const auto waited = Clock::now() - start;
    lock.unlock();

    // The holder keeps the line for 300 ms after signalling, and the 200 ms bound leaves slack for
    // the time between its signal and this lock().
    EXPECT_GE(waited, milliseconds(200));
    const int status = ExitStatus(holder);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(SerialLineLockTest, DeadHolderReleasesTheLine)
{
    const pid_t holder = StartHolder(-1);
    ASSERT_GT(holder, 0);
    ::kill(holder, SIGKILL);
    // Reaping first ensures the process is gone, so the 2000 ms bound measures only how long a
    // dead holder's lock lingers.
    ExitStatus(holder);

    CSerialLineLock lock(path);
    const auto start = Clock::now();
    lock.lock();
    lock.unlock();
    EXPECT_LT(Clock::now() - start, milliseconds(2000));
}

// Two threads hammer the lock and count how many are inside at once.
int MostInsideAtOnce(CSerialLineLock& first, CSerialLineLock& second)
{
    std::atomic<int> inside{0};
    std::atomic<int> most{0};
    auto worker = [&](CSerialLineLock& lock) {
        for (int i = 0; i < 50; ++i) {
            const std::lock_guard<CSerialLineLock> guard(lock);
            // now counts the holders including this thread; the loop raises most to now unless a
            // larger value is already stored, and compare_exchange_weak reloads seen on each
            // failure.
            const int now = ++inside;
            int seen = most.load();
            while (now > seen && !most.compare_exchange_weak(seen, now)) {
            }
            // Staying inside for 200 µs gives the other thread time to try to enter, so an overlap
            // would show.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            --inside;
        }
    };
    std::thread a(worker, std::ref(first));
    std::thread b(worker, std::ref(second));
    a.join();
    b.join();
    // 1 means no overlap across the 100 entries of the two threads (2 × 50).
    return most.load();
}

TEST_F(SerialLineLockTest, AFileOfAnotherUserIsNotUsedSoItsHolderCannotStopTheLine)
{
    // Only the administrator can give the file to another owner, so the test is skipped for any
    // other user.
    if (::getuid() != 0)
        GTEST_SKIP() << "giving the file to another user needs the administrator";
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    // The child takes flock on the file directly, not through CSerialLineLock, and keeps it until
    // it is killed; it exits with 2 if open or flock fails.
    const pid_t holder = ::fork();
    if (holder == 0) {
        const int fd = ::open(path.c_str(), O_RDWR);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
            ::_exit(2);
        for (;;)
            ::pause();
    }
    ASSERT_GT(holder, 0);
    ::usleep(100000); // the holder has its lock by now

    std::atomic<bool> passed{false};
    // The lock is taken on a separate thread, so that if it blocks on the child's lock the test
    // can still kill the child and join.
    std::thread user([&] {
        CSerialLineLock lock(path);
        lock.lock();
        lock.unlock();
        passed = true;
    });
    // Waits at most 200 × 10 ms = 2 s for the thread to get through.
    for (int waited = 0; waited < 200 && !passed; ++waited)
        ::usleep(10000);
    // Read before the kill, because the kill frees the lock and would let a blocked thread pass
    // afterwards.
    const bool done = passed;
    ::kill(holder, SIGKILL);
    ExitStatus(holder);
    user.join();
    EXPECT_TRUE(done) << "the line waited for a stranger's lock";
}

TEST_F(SerialLineLockTest, ThreadsSharingOneLockNeverOverlap)
{
    // One descriptor: the file lock alone would let both threads in.
    CSerialLineLock lock(path);
    EXPECT_EQ(MostInsideAtOnce(lock, lock), 1);
}

TEST_F(SerialLineLockTest, TwoLockObjectsOnOneFileNeverOverlap)
{
    CSerialLineLock first(path);
    CSerialLineLock second(path);
    EXPECT_EQ(MostInsideAtOnce(first, second), 1);
}

TEST_F(SerialLineLockTest, WithoutALockFileThreadsAreStillSerialised)
{
    // A folder that does not exist, so no lock file can be opened and only the in-process part of
    // the lock remains.
    CSerialLineLock lock("/nonexistent-folder/ZylVekMutex.lock");
    EXPECT_FALSE(lock.IsCrossProcess());
    EXPECT_EQ(MostInsideAtOnce(lock, lock), 1);
}

TEST(SerialLineLockPath, LivesInTheUsersRuntimeFolderElseInTmp)
{
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    // Copied because a later setenv may overwrite the string that getenv returned.
    const std::string savedValue = saved != nullptr ? saved : "";
    const std::string inTmp = "/tmp/ZylVekMutex-" + std::to_string(::getuid()) + ".lock";

    ::setenv("XDG_RUNTIME_DIR", "/run/user/1234", 1);
    EXPECT_EQ(CSerialLineLock::DefaultPath(), "/run/user/1234/ZylVekMutex.lock");
    ::setenv("XDG_RUNTIME_DIR", "relative", 1);
    EXPECT_EQ(CSerialLineLock::DefaultPath(), inTmp);
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(CSerialLineLock::DefaultPath(), inTmp);

    // Puts back the caller's value; if there was none, the variable stays unset as it was left
    // above.
    if (saved != nullptr)
        ::setenv("XDG_RUNTIME_DIR", savedValue.c_str(), 1);
}

} // namespace
