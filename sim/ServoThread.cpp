/*
 * Runs the motion model on a dedicated thread, one Step per servo period, sleeping to absolute
 * monotonic-clock deadlines. Start reads the model's period once and the loop keeps it until Stop.
 * Each wake-up's distance from the previous one is recorded into relaxed atomics: a microsecond
 * histogram, a count, a sum, a maximum and a catch-up total. Timing() and ResetTiming() read and
 * clear these from other threads without stopping the loop.
 */
#include "sim/ServoThread.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <pthread.h>
#include <sys/prctl.h>

namespace sim {
namespace {

constexpr std::int64_t kNsPerSecond = 1000000000;

std::int64_t NowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * kNsPerSecond + now.tv_nsec;
}

void SleepUntil(std::int64_t deadlineNs)
{
    timespec deadline{};
    deadline.tv_sec = static_cast<time_t>(deadlineNs / kNsPerSecond);
    deadline.tv_nsec = static_cast<long>(deadlineNs % kNsPerSecond);
    // clock_nanosleep returns the error number itself rather than setting errno. Retrying the same
    // absolute deadline after a signal adds no drift.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}

// The finest timer the kernel grants to this thread, and a real-time priority
// where the process may have one; without them the loop still runs, only looser.
bool AskForPreciseWakeUps()
{
    // The timer-slack result is ignored; only the SCHED_FIFO request decides the returned flag,
    // which usually fails without the needed privilege.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    sched_param parameter{};
    parameter.sched_priority = 10;
    return pthread_setschedparam(pthread_self(), SCHED_FIFO, &parameter) == 0;
}

} // namespace

void CServoThread::Start()
{
    // A running thread is left alone; after Stop has joined it, joinable() is false and a new
    // thread starts.
    if (m_thread.joinable()) {
        return;
    }
    m_stop.store(false);
    m_periodMs.store(m_motion.PeriodMs());
    m_thread = std::thread([this] { Run(); });
}

void CServoThread::Stop()
{
    m_stop.store(true);
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void CServoThread::Run()
{
    m_realTime.store(AskForPreciseWakeUps());
    // For a 1 ms period this gives 1000000 ns. The value is fixed for the life of the loop.
    const auto periodNs = static_cast<std::int64_t>(m_periodMs.load() * 1e6);
    std::int64_t deadline = NowNs();
    std::int64_t lastWake = -1;
    while (!m_stop.load(std::memory_order_relaxed)) {
        deadline += periodNs;
        SleepUntil(deadline);
        std::int64_t now = NowNs();
        // The first wake-up has no predecessor, so it is stepped but not measured.
        if (lastWake >= 0) {
            Record(now - lastWake, periodNs);
        }
        lastWake = now;
        m_motion.Step();
        // Whole periods missed past the deadline. With a 1 ms period, waking 3.5 ms late gives 3
        // extra Steps; the deadline then lies 0.5 ms ahead of now.
        std::int64_t late = (now - deadline) / periodNs;
        if (late > kMaxCatchUp) {
            deadline = now; // too far behind to make up: real time starts again here
        } else {
            for (std::int64_t i = 0; i < late; ++i) {
                m_motion.Step();
                deadline += periodNs;
            }
            // Only periods actually made up are counted; a reset to now after more than
            // kMaxCatchUp adds nothing here.
            m_catchUp.fetch_add(static_cast<std::uint64_t>(late), std::memory_order_relaxed);
        }
    }
}

void CServoThread::Record(std::int64_t intervalNs, std::int64_t periodNs)
{
    std::int64_t deviation = std::llabs(intervalNs - periodNs);
    // Bins are microseconds of deviation: an interval of 1.0034 ms against 1 ms lands in bin 3,
    // and anything from 20 ms on lands in the last bin.
    std::size_t bin = std::min<std::size_t>(static_cast<std::size_t>(deviation / 1000), kBins - 1);
    m_histogram[bin].fetch_add(1, std::memory_order_relaxed);
    m_count.fetch_add(1, std::memory_order_relaxed);
    m_sumNs.fetch_add(intervalNs, std::memory_order_relaxed);
    std::int64_t previous = m_maxDeviationNs.load(std::memory_order_relaxed);
    // compare_exchange_weak reloads `previous` on failure, so the loop stops once the stored
    // maximum is at least this deviation.
    while (deviation > previous &&
           !m_maxDeviationNs.compare_exchange_weak(previous, deviation, std::memory_order_relaxed)) {
    }
}

ServoTiming CServoThread::Timing() const
{
    ServoTiming timing;
    timing.nominalMs = m_periodMs.load();
    timing.periods = m_count.load();
    timing.catchUpPeriods = m_catchUp.load();
    timing.realTimePriority = m_realTime.load();
    // Before two wake-ups have been measured, only the nominal values and flags are filled in; the
    // means and percentiles stay 0.
    if (timing.periods == 0) {
        return timing;
    }
    timing.meanMs = static_cast<double>(m_sumNs.load()) / 1e6 / static_cast<double>(timing.periods);
    timing.deviationMaxMs = static_cast<double>(m_maxDeviationNs.load()) / 1e6;
    auto percentile = [this, &timing](double share) {
        // With 1000 periods and share 0.99, wanted is 990; the first bin whose running sum exceeds
        // 990 is reported as its upper edge, so the result rounds up to the next microsecond.
        auto wanted = static_cast<std::uint64_t>(share * static_cast<double>(timing.periods));
        std::uint64_t seen = 0;
        for (std::size_t bin = 0; bin < kBins; ++bin) {
            seen += m_histogram[bin].load(std::memory_order_relaxed);
            if (seen > wanted) {
                return static_cast<double>(bin + 1) / 1000.0; // upper edge of the bin, ms
            }
        }
        return static_cast<double>(kBins) / 1000.0;
    };
    timing.deviationP50Ms = percentile(0.50);
    timing.deviationP99Ms = percentile(0.99);
    return timing;
}

// The counters are cleared one by one while the loop may still be recording, so a snapshot taken
// at the same moment can mix old and new values.
void CServoThread::ResetTiming()
{
    for (auto& bin : m_histogram) {
        bin.store(0);
    }
    m_count.store(0);
    m_sumNs.store(0);
    m_maxDeviationNs.store(0);
    m_catchUp.store(0);
}

} // namespace sim
