/*
 * Plans a motor's commanded motion as up to six constant-acceleration segments, starting from the
 * current commanded position and velocity, and evaluates them in closed form as time passes. Each
 * Plan call restarts the list. Advance folds every finished segment into the start state of the
 * next and computes position and velocity inside the current one. When the list runs out, Hold
 * pins the motion at the exact target for a move, or at the integrated end for a stop.
 */
#include "sim/MotionProfile.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sim {
namespace {

// Distances and velocities within 1e-9 count as zero.
constexpr double kTolerance = 1e-9;

double Sign(double value)
{
    return value > 0 ? 1.0 : (value < 0 ? -1.0 : 0.0);
}

} // namespace

void CMotionProfile::Hold(double position)
{
    m_position = position;
    m_velocity = 0;
    m_count = 0;
    m_current = 0;
    m_hasTarget = false;
}

// The current position and velocity become the start of the new plan, which is how a new command
// blends into a running one.
void CMotionProfile::Restart()
{
    m_count = 0;
    m_current = 0;
    m_elapsed = 0;
    m_segmentPosition = m_position;
    m_segmentVelocity = m_velocity;
    m_hasTarget = false;
}

void CMotionProfile::Add(double duration, double acceleration)
{
    // Segments of no length would carry an infinite acceleration into the sums.
    if (!(duration > 0) || m_count >= kMaxSegments) {
        return;
    }
    // The test above also drops NaN and a full list. An infinite rate gives a zero duration, which
    // is dropped, so the velocity steps at once. An endless segment is forced to acceleration 0, a
    // cruise.
    m_segments[m_count++] = Segment{duration, std::isfinite(duration) ? acceleration : 0.0};
}

void CMotionProfile::EndState(double& position, double& velocity) const
{
    position = m_segmentPosition;
    velocity = m_segmentVelocity;
    for (std::size_t i = 0; i < m_count; ++i) {
        const Segment& s = m_segments[i];
        position += velocity * s.duration + 0.5 * s.acceleration * s.duration * s.duration;
        velocity += s.acceleration * s.duration;
    }
}

// From rest at 0 to 1000 with speed 100 and both rates 100, speedUp and braking are 50 each: 1 s
// accelerating, 9 s cruising, 1 s braking. For 50 the two exceed the distance, so the triangle
// peaks at sqrt(50 / 0.01) = 70.71 with 0.707 s each way. A first pass that finds the motor moving
// away or unable to stop in time adds only a stop, then plans again from its end.
void CMotionProfile::PlanMove(double target, const ProfileLimits& limits)
{
    Restart();
    const double a = limits.acceleration;
    const double d = limits.deceleration;
    const double vmax = limits.speed;
    // At most two passes: stopping first when moving away or too fast to stop in time.
    for (int pass = 0; pass < 2; ++pass) {
        double position = 0;
        double velocity = 0;
        EndState(position, velocity);
        double distance = target - position;
        if (std::fabs(distance) <= kTolerance && std::fabs(velocity) <= kTolerance) {
            break;
        }
        // With no distance left but still moving, the direction opposes the velocity, so u turns
        // negative and a stop is planned.
        double direction = distance != 0 ? Sign(distance) : -Sign(velocity);
        double s = distance * direction;
        double u = velocity * direction;
        double stopping = u * u / (2 * d);
        if (u < 0 || stopping > s + kTolerance) {
            Add(std::fabs(velocity) / d, -Sign(velocity) * d);
            continue;
        }
        u = std::max(u, 0.0);
        if (u > vmax) {
            double slowDown = (u * u - vmax * vmax) / (2 * d);
            double braking = vmax * vmax / (2 * d);
            Add((u - vmax) / d, -direction * d);
            // The max keeps rounding from giving the cruise a negative duration.
            Add(std::max(s - slowDown - braking, 0.0) / vmax, 0);
            Add(vmax / d, -direction * d);
        } else {
            double speedUp = (vmax * vmax - u * u) / (2 * a);
            double braking = vmax * vmax / (2 * d);
            if (speedUp + braking <= s) {
                Add((vmax - u) / a, direction * a);
                Add((s - speedUp - braking) / vmax, 0);
                Add(vmax / d, -direction * d);
            } else {
                double peak = std::sqrt((s + u * u / (2 * a)) / (1 / (2 * a) + 1 / (2 * d)));
                peak = std::max(peak, u);
                Add((peak - u) / a, direction * a);
                Add(peak / d, -direction * d);
            }
        }
        break;
    }
    m_hasTarget = true;
    m_target = target;
    // Already resting at the target, no segment was added, so the profile holds at the target at
    // once.
    if (Done()) {
        Hold(target);
    }
}

// Reversing passes through zero: velocity -50 jogging + with speed 100 and rates 100 gives 0.5 s
// and then 1 s at +100 before the endless cruise at 100.
void CMotionProfile::PlanJog(int direction, const ProfileLimits& limits)
{
    Restart();
    const double dir = direction > 0 ? 1.0 : -1.0;
    const double u = m_velocity * dir;
    if (u < 0) {
        Add(-u / limits.deceleration, dir * limits.deceleration);
        Add(limits.speed / limits.acceleration, dir * limits.acceleration);
    } else if (u < limits.speed) {
        Add((limits.speed - u) / limits.acceleration, dir * limits.acceleration);
    } else if (u > limits.speed) {
        Add((u - limits.speed) / limits.deceleration, -dir * limits.deceleration);
    }
    Add(std::numeric_limits<double>::infinity(), 0);
}

void CMotionProfile::PlanStop(double deceleration)
{
    Restart();
    // At rest the duration is 0, Add drops it, and the profile holds where it stands.
    Add(std::fabs(m_velocity) / deceleration, -Sign(m_velocity) * deceleration);
    if (Done()) {
        Hold(m_position);
    }
}

void CMotionProfile::EnterNextSegment()
{
    const Segment& s = m_segments[m_current];
    m_segmentPosition += m_segmentVelocity * s.duration + 0.5 * s.acceleration * s.duration * s.duration;
    m_segmentVelocity += s.acceleration * s.duration;
    m_elapsed = 0;
    ++m_current;
}

void CMotionProfile::Advance(double seconds)
{
    if (Done()) {
        return;
    }
    // One call may cross several segments, carrying leftover time into the next; an endless
    // segment is never left.
    while (!Done() && seconds > 0) {
        double left = m_segments[m_current].duration - m_elapsed;
        if (seconds < left) {
            m_elapsed += seconds;
            seconds = 0;
        } else {
            seconds -= left;
            EnterNextSegment();
        }
    }
    if (Done()) {
        double end = m_hasTarget ? m_target : m_segmentPosition;
        Hold(end);
        return;
    }
    const Segment& s = m_segments[m_current];
    m_position =
        m_segmentPosition + m_segmentVelocity * m_elapsed + 0.5 * s.acceleration * m_elapsed * m_elapsed;
    m_velocity = m_segmentVelocity + s.acceleration * m_elapsed;
}

double CMotionProfile::RemainingTime() const
{
    double left = 0;
    for (std::size_t i = m_current; i < m_count; ++i) {
        left += m_segments[i].duration;
    }
    // Infinite while a cruise segment remains; 0 once done.
    return left - (Done() ? 0 : m_elapsed);
}

} // namespace sim
