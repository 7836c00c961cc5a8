// The servo loop of vek-sim: steps the motion model once per servo period on
// its own thread, on absolute deadlines of the monotonic clock, so that late
// wake-ups do not add up. When it wakes more than a period late it makes up
// the missed periods (at most kMaxCatchUp, then it starts again from now), so
// the model keeps real time. It records how far each period's start strays
// from the nominal period.
#ifndef SIM_SERVOTHREAD_H
#define SIM_SERVOTHREAD_H

#include "sim/MotionModel.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <thread>

namespace sim {

struct ServoTiming
{
    std::uint64_t periods = 0; // measured periods (time between two wake-ups)
    double nominalMs = 0;
    double meanMs = 0;
    double deviationP50Ms = 0; // |period − nominal|, 50th percentile
    double deviationP99Ms = 0; // 99th percentile
    double deviationMaxMs = 0;
    std::uint64_t catchUpPeriods = 0; // periods stepped late to keep real time
    bool realTimePriority = false;    // the system granted SCHED_FIFO
};

class CServoThread
{
public:
    static constexpr int kMaxCatchUp = 100;

    explicit CServoThread(CMotionModel& motion) : m_motion(motion) {}
    ~CServoThread() { Stop(); }
    CServoThread(const CServoThread&) = delete;
    CServoThread& operator=(const CServoThread&) = delete;

    void Start();
    void Stop();
    ServoTiming Timing() const;
    void ResetTiming();

private:
    // Deviation histogram in microseconds; the last bin holds everything beyond.
    static constexpr std::size_t kBins = 20001;

    void Run();
    void Record(std::int64_t intervalNs, std::int64_t periodNs);

    CMotionModel& m_motion;
    std::atomic<double> m_periodMs{CMotionModel::kDefaultPeriodMs}; // as the loop runs it
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::array<std::atomic<std::uint64_t>, kBins> m_histogram{};
    std::atomic<std::uint64_t> m_count{0};
    std::atomic<std::int64_t> m_sumNs{0};
    std::atomic<std::int64_t> m_maxDeviationNs{0};
    std::atomic<std::uint64_t> m_catchUp{0};
    std::atomic<bool> m_realTime{false};
};

} // namespace sim

#endif
