// The commanded motion of one motor as a short list of constant-acceleration
// segments, evaluated exactly at any time: a move ends at its target at the
// planned instant whatever the servo period, and a jog is an acceleration
// followed by an endless cruise. Planning starts from the current commanded
// position and velocity, so a new command blends into a running one.
#ifndef SIM_MOTIONPROFILE_H
#define SIM_MOTIONPROFILE_H

#include <array>
#include <cstddef>

namespace sim {

struct ProfileLimits
{
    double speed = 1.0;        // counts/s, > 0
    double acceleration = 1.0; // counts/s², > 0; infinity for a step in velocity
    double deceleration = 1.0; // counts/s², > 0; infinity for a step in velocity
};

class CMotionProfile
{
public:
    // Stands still at the position.
    void Hold(double position);
    void PlanMove(double target, const ProfileLimits& limits);
    void PlanJog(int direction, const ProfileLimits& limits);
    void PlanStop(double deceleration);

    // Moves the profile's clock on.
    void Advance(double seconds);

    double Position() const { return m_position; }
    double Velocity() const { return m_velocity; }
    bool Done() const { return m_current >= m_count; }
    // Where a move ends; false while jogging, stopping or standing.
    bool Target(double& target) const
    {
        target = m_target;
        return m_hasTarget && !Done();
    }
    // Time left until the profile stands still; infinity while jogging.
    double RemainingTime() const;

private:
    struct Segment
    {
        double duration = 0;
        double acceleration = 0;
    };
    static constexpr std::size_t kMaxSegments = 6;

    void Restart();
    void Add(double duration, double acceleration);
    // State at the end of the segments planned so far.
    void EndState(double& position, double& velocity) const;
    void EnterNextSegment();

    std::array<Segment, kMaxSegments> m_segments{};
    std::size_t m_count = 0;
    std::size_t m_current = 0;
    double m_elapsed = 0; // time into the current segment
    double m_segmentPosition = 0;
    double m_segmentVelocity = 0;
    double m_position = 0;
    double m_velocity = 0;
    bool m_hasTarget = false;
    double m_target = 0;
};

} // namespace sim

#endif
