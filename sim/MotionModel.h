// The motors of the virtual controller and their gathering, shared between the
// command interpreter and the servo loop. Every call takes one mutex for a few
// microseconds only (no formatting, no allocation of reply text under it), so
// a long command never delays a servo period: the interpreter holds the
// controller's own command mutex, the servo loop only this one, which hands
// the servo loop's priority to whoever holds it.
#ifndef SIM_MOTIONMODEL_H
#define SIM_MOTIONMODEL_H

#include "sim/GatherRecorder.h"
#include "sim/PriorityInheritMutex.h"
#include "sim/SimMotor.h"
#include "sim/VariableDefaults.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <string>

namespace sim {

class CMotionModel
{
public:
    static constexpr double kDefaultPeriodMs = 1.0;
    static constexpr double kMinPeriodMs = 0.1;
    static constexpr double kMaxPeriodMs = 100.0;

    using Motors = std::array<CSimMotor, kMaxMotors + 1>; // index 0 unused

    CMotionModel() = default;
    CMotionModel(const CMotionModel&) = delete;
    CMotionModel& operator=(const CMotionModel&) = delete;

    // Set before the servo loop runs; clamped to kMinPeriodMs..kMaxPeriodMs.
    void SetPeriodMs(double periodMs);
    double PeriodMs() const;

    // Runs `function(motors)` under the mutex; keep it short.
    template <typename Function> auto With(Function&& function)
    {
        std::lock_guard<CPriorityInheritMutex> lock(m_mutex);
        return std::forward<Function>(function)(m_motors);
    }

    // One servo period of every motor, then a gathered sample.
    void Step();
    // Steps until every motor rests or `maxPeriods` have passed; true when all
    // rest. For tests and tools that drive the model without the servo loop.
    bool Settle(int maxPeriods);
    std::uint64_t Periods() const;

    void SetTravel(const TravelSettings& travel);
    TravelSettings DefaultTravel() const;
    // Back to power-up: motors at 0 with the default travel, no gathering.
    void Reset();

    void StartGathering(long scaleA, long scaleB);
    void StopGathering();
    bool Gathering() const;
    // The header and the sample lines gathered since the last "gatgat".
    void AppendGatheredText(std::string& out) const;

private:
    // A gantry's follow axis takes its principal's command step of this period.
    void FollowPrincipals(const std::array<double, kMaxMotors + 1>& commandBefore);

    mutable CPriorityInheritMutex m_mutex;
    double m_periodMs = kDefaultPeriodMs;
    Motors m_motors;
    TravelSettings m_defaultTravel;
    CGatherRecorder m_recorder;
    std::uint64_t m_periods = 0;
    std::uint64_t m_gatherStart = 0;
};

} // namespace sim

#endif
