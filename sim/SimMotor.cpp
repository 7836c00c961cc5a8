/*
 * Simulates one motor in two coordinates: axis places, where the switches and the profile live,
 * and reported places, which are axis places minus m_offset. Configure turns the settings into
 * servo constants. Each motion command first passes BeginCommand, then plans the profile. Step
 * advances the profile, holds it at enabled limits, runs the servo sub-steps that drag the actual
 * position after the command, and then moves homing on. StatusWord reads the result.
 */
#include "sim/SimMotor.h"

#include <algorithm>
#include <cmath>

namespace sim {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDefaultProportional = 2000;
constexpr double kProportionalPerHz = 100;
constexpr double kGainUnit = 1000;
constexpr double kMinSpeed = 1;        // counts/s: a speed of 0 would never arrive
// Example: Ix30 = 2000 gives w ≈ 125.7 rad/s; a 1 ms period needs ceil(0.1257 / 0.05) = 3
// sub-steps.
constexpr double kSubStepLimit = 0.05; // bandwidth × sub-step
constexpr int kMaxSubSteps = 4000;
constexpr double kSettledError = 1e-4;    // counts
constexpr double kSettledVelocity = 1e-3; // counts/s
// Targets and preset positions are kept within this many counts, so that
// sums of positions and offsets stay finite and exact enough.
constexpr double kMaxPlace = 1e15;
// Stopping faults kill the motor and refuse commands; the in-position warning only shows in the
// status word.
constexpr std::uint32_t kStoppingFaults = status_bit::kActuatorAlarm | status_bit::kFatalFollowingError;
constexpr std::uint32_t kFaults = kStoppingFaults | status_bit::kInPositionWarning;

double Bounded(double place)
{
    // NaN and ±infinity become 0; finite values are clamped to ±1e15.
    return std::isfinite(place) ? std::clamp(place, -kMaxPlace, kMaxPlace) : 0.0;
}

double Fraction(double gain)
{
    // A gain of 500 gives 0.5; negative gains give 0, and anything above 1000 gives 1.
    return std::clamp(gain / kGainUnit, 0.0, 1.0);
}

double RateFor(double speed, double seconds)
{
    // Speed over ramp time: 100000 counts/s over 0.1 s gives 1,000,000 counts/s². A ramp time of
    // zero or less gives an infinite rate.
    return seconds > 0 ? speed / seconds : std::numeric_limits<double>::infinity();
}

} // namespace

CSimMotor::CSimMotor()
{
    m_profile.Hold(0);
    Configure(MotorSettings{});
}

void CSimMotor::Configure(const MotorSettings& settings)
{
    bool wasInUse = m_settings.inUse;
    m_settings = settings;
    // Negative speeds count by size, and zero becomes 1 count/s.
    m_settings.speed = std::max(std::fabs(settings.speed), kMinSpeed);
    m_settings.homeSpeed = std::max(std::fabs(settings.homeSpeed), kMinSpeed);
    double proportional =
        settings.gains.proportional > 0 ? settings.gains.proportional : kDefaultProportional;
    // Ix30 = 2000 gives 20 Hz, so w ≈ 125.7 rad/s; Ix30 = 50 is raised to 1 Hz.
    m_bandwidth = 2 * kPi * std::clamp(proportional / kProportionalPerHz, 1.0, 300.0);
    // Ix31 = 1000 gives ζ = 2; negative values count as 0.
    m_damping = std::clamp(1 + std::max(settings.gains.derivative, 0.0) / kGainUnit, 1.0, 5.0);
    // Acts only when the motor leaves use; staying out of use does not re-hold the profile.
    if (wasInUse && !m_settings.inUse) {
        // Taken out of use: the command stops where it is.
        m_profile.Hold(m_profile.Position());
        m_jogging = false;
        m_homing = HomingPhase::None;
    }
}

void CSimMotor::SetTravel(const TravelSettings& travel)
{
    // Infinity stands for "no switch"; other places are kept in bounds.
    auto place = [](double value) { return std::isfinite(value) ? Bounded(value) : value; };
    m_travel =
        TravelSettings{place(travel.negativeLimit), place(travel.positiveLimit), place(travel.homeSwitch)};
}

ProfileLimits CSimMotor::Limits(double speed) const
{
    return ProfileLimits{speed, RateFor(speed, m_settings.accelerationTime),
                         RateFor(speed, m_settings.decelerationTime)};
}

double CSimMotor::PositiveStop() const
{
    // A disabled limit becomes infinite, so the comparisons below never trip on it.
    return m_settings.positiveLimitOn ? m_travel.positiveLimit : TravelSettings::kNone;
}

double CSimMotor::NegativeStop() const
{
    return m_settings.negativeLimitOn ? m_travel.negativeLimit : -TravelSettings::kNone;
}

bool CSimMotor::PositiveLimit() const
{
    // The flags test the commanded position, not the actual one.
    return m_profile.Position() >= PositiveStop();
}

bool CSimMotor::NegativeLimit() const
{
    return m_profile.Position() <= NegativeStop();
}

bool CSimMotor::HomeSensor() const
{
    // Uses the actual axis place, so homing's offset never moves the sensor; it reads active
    // within ±100 counts.
    return std::fabs(m_actual - m_travel.homeSwitch) <= kHomeSensorHalfWidth;
}

bool CSimMotor::InPosition() const
{
    return m_profile.Done() && m_homing == HomingPhase::None &&
           std::fabs(FollowingError()) <= m_settings.inPositionBand;
}

bool CSimMotor::AtRest() const
{
    // Needs exact equality, which only RunServo's settling snap produces.
    return m_profile.Done() && m_homing == HomingPhase::None && m_actual == m_profile.Position() &&
           m_actualVelocity == 0;
}

bool CSimMotor::BeginCommand()
{
    if (!m_settings.inUse || (m_faults & kStoppingFaults) != 0) {
        return false;
    }
    // Closing the loop re-anchors the command, previous command, velocity and integrator at the
    // actual place, so the first servo step sees no jump.
    if (!m_closedLoop) {
        m_closedLoop = true;
        m_profile.Hold(m_actual);
        m_previousCommand = m_actual;
        m_actualVelocity = 0;
        m_integral = 0;
    }
    m_jogging = false;
    m_homing = HomingPhase::None;
    return true;
}

void CSimMotor::MoveTo(double position)
{
    if (BeginCommand()) {
        // The reported target becomes an axis place by adding m_offset; bounding again keeps the
        // sum finite.
        m_profile.PlanMove(Bounded(Bounded(position) + m_offset), Limits(m_settings.speed));
    }
}

void CSimMotor::MoveBy(double distance)
{
    // From the end of a running move, so that steps given in quick succession add up.
    double from = 0;
    // Example: a move runs to axis 1000 with offset 200; MoveBy(50) gives 800 + 50 = 850, and
    // MoveTo aims at axis 1050.
    MoveTo((m_profile.Target(from) ? from - m_offset : CommandedPosition()) + distance);
}

void CSimMotor::Jog(int direction)
{
    if (direction == 0) {
        Stop();
        return;
    }
    if (BeginCommand()) {
        m_profile.PlanJog(direction, Limits(m_settings.speed));
        m_jogging = true;
    }
}

void CSimMotor::Stop()
{
    // On a killed motor BeginCommand closes the loop at the actual place, as long as the motor is
    // in use and has no stopping fault.
    if (!m_closedLoop) {
        BeginCommand();
        return;
    }
    m_jogging = false;
    m_homing = HomingPhase::None;
    m_profile.PlanStop(Limits(m_settings.speed).deceleration);
}

bool CSimMotor::CanFollow() const
{
    return m_closedLoop && m_settings.inUse && m_homing == HomingPhase::None && !m_jogging &&
           m_profile.Done() && (m_faults & kStoppingFaults) == 0;
}

void CSimMotor::FollowBy(double distance)
{
    // Shifts the held command directly; the servo then chases the change.
    m_profile.Hold(m_profile.Position() + distance);
}

void CSimMotor::Kill()
{
    // Opening the loop sets the command to the actual place, so the following error reads 0 and
    // Step does nothing until a command closes the loop again.
    m_closedLoop = false;
    m_jogging = false;
    m_homing = HomingPhase::None;
    m_profile.Hold(m_actual);
    m_previousCommand = m_actual;
    m_actualVelocity = 0;
    m_integral = 0;
}

void CSimMotor::Home()
{
    if (!BeginCommand()) {
        return;
    }
    m_homeComplete = false;
    if (!std::isfinite(m_travel.homeSwitch) ||
        (m_settings.drivesOwnHoming && m_settings.driveZeroesInPlace)) {
        // Nothing to search for: the place where the motor stands is home.
        SetPosition(0);
        return;
    }
    // The target is the switch's axis place, with no offset applied.
    m_profile.PlanMove(m_travel.homeSwitch, Limits(m_settings.homeSpeed));
    m_homing = HomingPhase::Search;
}

void CSimMotor::SetPosition(double position)
{
    // Uses the commanded place. Example: command at axis 5000, SetPosition(1000) gives offset
    // 4000, so CommandedPosition reads 1000.
    m_offset = m_profile.Position() - Bounded(position);
    m_homeComplete = true;
}

void CSimMotor::SetFaults(std::uint32_t faults)
{
    // Only newly raised stopping faults kill the motor; clearing them does not close the loop
    // again.
    const std::uint32_t raised = faults & kFaults & ~m_faults;
    m_faults = faults & kFaults;
    if ((raised & kStoppingFaults) != 0) {
        Kill();
    }
}

void CSimMotor::HoldAtLimits(double previous)
{
    double command = m_profile.Position();
    double velocity = m_profile.Velocity();
    // Holds only while moving into the limit. Example: limit -50000, previous -49990, advanced to
    // -50020: held at -50000. A command already past the limit stays at its previous place.
    if (velocity < 0 && command <= NegativeStop()) {
        m_profile.Hold(std::min(previous, NegativeStop()));
        m_jogging = false;
    } else if (velocity > 0 && command >= PositiveStop()) {
        m_profile.Hold(std::max(previous, PositiveStop()));
        m_jogging = false;
    }
}

void CSimMotor::RunServo(double seconds)
{
    const double w = m_bandwidth;
    const double commandVelocity = m_profile.Velocity();
    // Finite difference of the command velocity between calls.
    const double commandAcceleration = (commandVelocity - m_previousCommandVelocity) / seconds;
    m_previousCommandVelocity = commandVelocity;
    const double feedForward =
        Fraction(m_settings.gains.velocityFeedForward) * commandVelocity +
        Fraction(m_settings.gains.accelerationFeedForward) * commandAcceleration / (2 * m_damping * w);
    const double integralGain = Fraction(m_settings.gains.integral) * w * w * w / 10;
    // With Ix34 at 1 or above, the integrator runs only while the command velocity is zero.
    const bool integrate = m_settings.gains.integralMode < 1 || commandVelocity == 0;
    int steps = static_cast<int>(std::ceil(w * seconds / kSubStepLimit));
    steps = std::clamp(steps, 1, kMaxSubSteps);
    const double h = seconds / steps;
    // The command moves on in a straight line across the sub-steps.
    const double command = m_profile.Position();
    const double from = m_previousCommand;
    m_previousCommand = command;
    for (int i = 0; i < steps; ++i) {
        // The command is interpolated linearly from the last call's value, and the last sub-step
        // reaches the current command.
        double error = from + (command - from) * (i + 1) / steps - m_actual;
        if (integrate && integralGain > 0) {
            m_integral += error * h;
        }
        double acceleration =
            w * w * error + 2 * m_damping * w * (feedForward - m_actualVelocity) + integralGain * m_integral;
        // Velocity is updated before position, and the position step uses the new velocity.
        m_actualVelocity += acceleration * h;
        m_actual += m_actualVelocity * h;
    }
    // The snap makes AtRest true, so later Steps skip the servo entirely.
    if (m_profile.Done() && std::fabs(command - m_actual) < kSettledError &&
        std::fabs(m_actualVelocity) < kSettledVelocity) {
        m_actual = command;
        m_actualVelocity = 0;
        m_integral = 0;
    }
}

void CSimMotor::FollowHoming()
{
    if (m_homing == HomingPhase::Search && m_profile.Done()) {
        // A limit hold ends the profile short of the switch; homing then stops without setting
        // home complete.
        if (std::fabs(m_profile.Position() - m_travel.homeSwitch) > kHomeTolerance) {
            m_homing = HomingPhase::None; // stopped short of the switch, by a limit
            return;
        }
        // The switch's axis place becomes the reported zero.
        m_offset = m_travel.homeSwitch;
        m_homing = HomingPhase::Settle;
    }
    // Waits for the settling snap, which makes the actual place exactly equal to the command.
    if (m_homing == HomingPhase::Settle && m_actual == m_profile.Position()) {
        m_homing = HomingPhase::None;
        m_homeComplete = true;
    }
}

void CSimMotor::Step(double seconds)
{
    if (!m_closedLoop) {
        return; // open loop: the motor stays where it was left
    }
    if (AtRest()) {
        return;
    }
    // Kept so that HoldAtLimits can fall back to the place the command had before this advance.
    double previous = m_profile.Position();
    m_profile.Advance(seconds);
    // Limits are applied before the servo runs, so the servo never chases a command beyond a
    // limit.
    HoldAtLimits(previous);
    RunServo(seconds);
    FollowHoming();
}

std::uint32_t CSimMotor::StatusWord(bool activated, bool openLoopSetsBit3) const
{
    struct Bit
    {
        bool on;
        std::uint32_t mask;
    };
    const Bit bits[] = {
        {PositiveLimit(), status_bit::kPositiveLimit},
        {NegativeLimit(), status_bit::kNegativeLimit},
        {m_homeComplete, status_bit::kHomeComplete},
        {m_closedLoop != openLoopSetsBit3, status_bit::kClosedLoop},
        {InPosition(), status_bit::kInPosition},
        {activated, status_bit::kActivated},
        {m_profile.Velocity() == 0, status_bit::kDesiredVelocityZero},
        {true, status_bit::kActuatorReady},
        {HomeSensor(), status_bit::kHomeSensor},
        {PositiveLimitSensor(), status_bit::kPositiveLimitSensor},
        {NegativeLimitSensor(), status_bit::kNegativeLimitSensor},
    };
    // Starts from the faults, so fault bits appear alongside the state bits; the actuator-ready
    // bit is always set.
    std::uint32_t word = m_faults;
    for (const Bit& bit : bits) {
        if (bit.on) {
            word |= bit.mask;
        }
    }
    return word;
}

} // namespace sim
