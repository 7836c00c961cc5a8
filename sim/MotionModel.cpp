/*
 * Runs the motor array under one priority-inheriting mutex that every method holds for its own
 * body only. Step advances each motor by one period, then moves gantry followers by their
 * principal's command step, counts the period and, while gathering, records motors 1 and 2. Settle
 * drives Step without the servo loop. Reset returns the motors to power-up state with the stored
 * default travel. AppendGatheredText copies the recorder's data under the lock and formats it
 * after release.
 */
#include "sim/MotionModel.h"

#include <algorithm>

namespace sim {

void CMotionModel::SetPeriodMs(double periodMs)
{
    std::lock_guard<CPriorityInheritMutex> lock(m_mutex);
    // 0.05 becomes 0.1 and 250 becomes 100.
    m_periodMs = std::clamp(periodMs, kMinPeriodMs, kMaxPeriodMs);
}

double CMotionModel::PeriodMs() const
{
    std::lock_guard<CPriorityInheritMutex> lock(m_mutex);
    return m_periodMs;
}

void CMotionModel::Step()
{
    std::lock_guard<CPriorityInheritMutex> lock(m_mutex);
    const double seconds = m_periodMs / 1000.0;
    // Each command is taken before its motor steps, so FollowPrincipals can tell how far a
    // principal's command moved this period; slot 0 stays 0 and unused.
    std::array<double, kMaxMotors + 1> commandBefore{};
    for (std::size_t i = 1; i < m_motors.size(); ++i) {
        commandBefore[i] = m_motors[i].CommandedPosition();
        m_motors[i].Step(seconds);
    }
    FollowPrincipals(commandBefore);
    ++m_periods;
    if (m_recorder.Running()) {
        const CSimMotor& a = m_motors[1];
        const CSimMotor& b = m_motors[2];
        // The period count is raised before sampling, so a gathering started at period 100 stamps
        // its first sample (period 101) at 0 ms and the next one a period later.
        m_recorder.Add(GatherSample{a.Position(), b.Position(), a.Velocity(), b.Velocity(),
                                    a.CommandedPosition(), b.CommandedPosition(), a.CommandedVelocity(),
                                    b.CommandedVelocity(),
                                    static_cast<double>(m_periods - m_gatherStart - 1) * m_periodMs});
    }
}

// A follower needs role 2 and a partner in 1..kMaxMotors other than itself; that partner must have
// role 1, name the follower back, and the follower must be able to follow. It then takes the
// principal's command change: 100 before and 103 after moves it by 3. FollowBy comes after the
// follower's own Step of this period.
void CMotionModel::FollowPrincipals(const std::array<double, kMaxMotors + 1>& commandBefore)
{
    for (std::size_t follow = 1; follow < m_motors.size(); ++follow) {
        CSimMotor& motor = m_motors[follow];
        const int principal = motor.GantryPartner();
        if (motor.GantryRole() != 2 || principal < 1 || principal > kMaxMotors ||
            static_cast<std::size_t>(principal) == follow) {
            continue;
        }
        const CSimMotor& leader = m_motors[static_cast<std::size_t>(principal)];
        if (leader.GantryRole() != 1 || leader.GantryPartner() != static_cast<int>(follow) ||
            !motor.CanFollow()) {
            continue;
        }
        const double moved = leader.CommandedPosition() - commandBefore[static_cast<std::size_t>(principal)];
        if (moved != 0) {
            motor.FollowBy(moved);
        }
    }
}

bool CMotionModel::Settle(int maxPeriods)
{
    // Each check and each Step take the mutex on their own; motors with an open loop count as
    // resting, and maxPeriods 0 only checks.
    auto allRest = [this] {
        return With([](Motors& motors) {
            return std::all_of(motors.begin(), motors.end(),
                               [](const CSimMotor& motor) { return motor.AtRest() || !motor.ClosedLoop(); });
        });
    };
    for (int i = 0; i < maxPeriods; ++i) {
        if (allRest()) {
            return true;
        }
        Step();
    }
    return allRest();
}

std::uint64_t CMotionModel::Periods() const
{
    std::lock_guard<CPriorityInheritMutex> lock(m_mutex);
    return m_periods;
}

void CMotionModel::SetTravel(const TravelSettings& travel)
{
    std::lock_guard<CPriorityInheritMutex> lock(m_mutex);
    // Stored so Reset restores it; every slot, slot 0 included, gets it.
    m_defaultTravel = travel;
    for (auto& motor : m_motors) {
        motor.SetTravel(travel);
    }
}

TravelSettings CMotionModel::DefaultTravel() const
{
    std::lock_guard<CPriorityInheritMutex> lock(m_mutex);
    return m_defaultTravel;
}

void CMotionModel::Reset()
{
    std::lock_guard<CPriorityInheritMutex> lock(m_mutex);
    for (auto& motor : m_motors) {
        // The period count is kept; only the motors and the recorded data return to their start.
        motor = CSimMotor();
        motor.SetTravel(m_defaultTravel);
    }
    m_recorder.Stop();
    m_recorder.Clear();
}

void CMotionModel::StartGathering(long scaleA, long scaleB)
{
    std::lock_guard<CPriorityInheritMutex> lock(m_mutex);
    m_recorder.Start(scaleA, scaleB);
    m_gatherStart = m_periods;
}

void CMotionModel::StopGathering()
{
    std::lock_guard<CPriorityInheritMutex> lock(m_mutex);
    m_recorder.Stop();
}

bool CMotionModel::Gathering() const
{
    std::lock_guard<CPriorityInheritMutex> lock(m_mutex);
    return m_recorder.Running();
}

void CMotionModel::AppendGatheredText(std::string& out) const
{
    CGatherRecorder::Snapshot snapshot;
    {
        std::lock_guard<CPriorityInheritMutex> lock(m_mutex);
        // Only the copy happens under the lock; formatting follows after release.
        snapshot = m_recorder.Take();
    }
    CGatherRecorder::AppendText(snapshot, out);
}

} // namespace sim
