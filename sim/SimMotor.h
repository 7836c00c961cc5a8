// One motor of the virtual controller: a trapezoidal profile makes the
// commanded position, a servo model makes the actual position follow it, and
// travel limits and a home switch sit at fixed places of the axis. Not
// thread-safe: CMotionModel serialises every call.
//
// Positions are counts. The switches are placed in the motor's own axis
// coordinate, the one it reports before any homing; homing ("HM", "HMZ",
// "HMP=") moves the reported zero, not the switches.
//
// Servo model: the actual position is a second-order loop on the following
// error e, integrated in sub-steps of at most 0.05 / w so that it stays stable
// for every gain and servo period:
//   acceleration = w²·e + 2ζw·(f·v_cmd − v_act) + k_a·a_cmd/(2ζw) + k_i·w³/10·∫e
// with the gains in their range 0..32767:
//   w   = 2π · Ix30/100 Hz (the factory 2000 gives 20 Hz; 0 counts as 2000; 1..300 Hz)
//   ζ   = 1 + Ix31/1000, at most 5 (never below critical damping)
//   f   = Ix32/1000, k_i = Ix33/1000, k_a = Ix35/1000, each at most 1
//   Ix34 = 1 integrates only while the command stands still.
// With the factory gains a motor at 100,000 counts/s lags by about 1,600 counts.
#ifndef SIM_SIMMOTOR_H
#define SIM_SIMMOTOR_H

#include "sim/AxisCompensation.h"
#include "sim/MotionProfile.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace sim {

namespace status_bit {
inline constexpr std::uint32_t kPositiveLimit = 0x1;
inline constexpr std::uint32_t kNegativeLimit = 0x2;
inline constexpr std::uint32_t kHomeComplete = 0x4;
inline constexpr std::uint32_t kClosedLoop = 0x8;
inline constexpr std::uint32_t kInPosition = 0x10;
inline constexpr std::uint32_t kActivated = 0x20;
inline constexpr std::uint32_t kDesiredVelocityZero = 0x40;
inline constexpr std::uint32_t kFatalFollowingError = 0x100;
inline constexpr std::uint32_t kActuatorAlarm = 0x400;
inline constexpr std::uint32_t kActuatorReady = 0x800;
inline constexpr std::uint32_t kHomeSensor = 0x1000;
inline constexpr std::uint32_t kPositiveLimitSensor = 0x2000;
inline constexpr std::uint32_t kNegativeLimitSensor = 0x4000;
inline constexpr std::uint32_t kInPositionWarning = 0x8000;
} // namespace status_bit

struct ServoGains
{
    double proportional = 0;            // Ix30
    double derivative = 0;              // Ix31
    double velocityFeedForward = 0;     // Ix32
    double integral = 0;                // Ix33
    double integralMode = 0;            // Ix34
    double accelerationFeedForward = 0; // Ix35
};

// What the motor takes from its variables.
struct MotorSettings
{
    bool inUse = true;               // Ix00
    double speed = 100000;           // counts/s: Ix24 (mm/s) × counts per mm
    double homeSpeed = 20000;        // counts/s: Ix25 (mm/s) × counts per mm
    double accelerationTime = 0.1;   // s: Ix21
    double decelerationTime = 0.1;   // s: Ix22
    bool drivesOwnHoming = false;    // Ix02 = 6 and Ix06 = 1
    bool driveZeroesInPlace = false; // and drive homing method Ix55 = 35
    double inPositionBand = 10;      // counts: Ix11
    bool positiveLimitOn = true;     // Ix27 bit 0 clear
    bool negativeLimitOn = true;     // Ix27 bit 1 clear
    int gantryRole = 0;              // Ix16: 1 principal, 2 follow
    int gantryPartner = 0;           // Ix17: the other motor of the pair
    ServoGains gains;
};

// Switch places in counts; infinity (of the right sign) for none.
struct TravelSettings
{
    static constexpr double kNone = std::numeric_limits<double>::infinity();
    double negativeLimit = -50000;
    double positiveLimit = 450000;
    double homeSwitch = -10000;
};

class CSimMotor
{
public:
    // The home sensor reads active this close to the switch.
    static constexpr double kHomeSensorHalfWidth = 100;
    // A home search that stops farther than this from the switch has failed.
    static constexpr double kHomeTolerance = 1;

    CSimMotor();

    void Configure(const MotorSettings& settings);
    void SetTravel(const TravelSettings& travel);
    const TravelSettings& Travel() const { return m_travel; }

    // Reported positions (counts) and velocities (counts/s).
    double Position() const { return m_compensation.Apply(m_actual - m_offset); }
    double CommandedPosition() const { return m_profile.Position() - m_offset; }
    double Velocity() const { return m_actualVelocity; }
    double CommandedVelocity() const { return m_profile.Velocity(); }
    double FollowingError() const { return m_profile.Position() - m_actual; }

    bool ClosedLoop() const { return m_closedLoop; }
    bool HomeComplete() const { return m_homeComplete; }
    bool Homing() const { return m_homing != HomingPhase::None; }
    bool Jogging() const { return m_jogging; }
    // The limit flags (Mx01, Mx02): the command is at or beyond an enabled limit.
    bool PositiveLimit() const;
    bool NegativeLimit() const;
    // The limit switches themselves, whether enabled or not.
    bool PositiveLimitSensor() const { return m_profile.Position() >= m_travel.positiveLimit; }
    bool NegativeLimitSensor() const { return m_profile.Position() <= m_travel.negativeLimit; }
    bool HomeSensor() const;
    bool InPosition() const;
    // Nothing left to compute until the next command.
    bool AtRest() const;

    void MoveTo(double position);
    void MoveBy(double distance);
    void Jog(int direction);
    // "J/": a decelerating stop; on a killed motor it closes the loop where it stands.
    void Stop();
    void Kill();
    // "HM": runs to the home switch at the homing speed; there the position becomes 0.
    void Home();
    // "HMZ" and "HMP=": the current place becomes the given position.
    void SetPosition(double position);

    // Faults that only a real drive or loop would raise, set by hand to show
    // them: any of status_bit::kActuatorAlarm, kFatalFollowingError and
    // kInPositionWarning (other bits are ignored). A drive alarm or a fatal
    // following error kills the motor, as the controller does, and refuses
    // motion commands while it stands; the warning only shows.
    void SetFaults(std::uint32_t faults);

    // A downloaded compensation table moves the reported position. Swapped
    // in, so that the caller frees the old one outside the model's lock.
    void SwapCompensation(CAxisCompensation& table) { std::swap(m_compensation, table); }

    // Gantry: the settings that pair it, and the follow axis's command moved
    // by what its principal's command moved, while the follow axis has no
    // motion of its own and its loop is closed.
    int GantryRole() const { return m_settings.gantryRole; }
    int GantryPartner() const { return m_settings.gantryPartner; }
    bool CanFollow() const;
    void FollowBy(double distance);
    std::uint32_t Faults() const { return m_faults; }

    void Step(double seconds);

    // The status word. `openLoopSetsBit3` chooses the older firmware's sense
    // of bit 3 (set while the loop is open).
    std::uint32_t StatusWord(bool activated, bool openLoopSetsBit3) const;

private:
    enum class HomingPhase
    {
        None,
        Search,
        Settle,
    };

    ProfileLimits Limits(double speed) const;
    double PositiveStop() const;
    double NegativeStop() const;
    // Prepares a motion command; false when the motor is not in use.
    bool BeginCommand();
    void HoldAtLimits(double previous);
    void RunServo(double seconds);
    void FollowHoming();

    MotorSettings m_settings;
    TravelSettings m_travel;
    CMotionProfile m_profile;
    double m_actual = 0;
    double m_actualVelocity = 0;
    double m_integral = 0;
    double m_previousCommandVelocity = 0;
    double m_previousCommand = 0;
    double m_offset = 0; // axis place of the reported zero
    bool m_closedLoop = true;
    bool m_homeComplete = false;
    bool m_jogging = false;
    std::uint32_t m_faults = 0;
    HomingPhase m_homing = HomingPhase::None;
    CAxisCompensation m_compensation;
    // Servo constants made from the gains.
    double m_bandwidth = 0;
    double m_damping = 1;
};

} // namespace sim

#endif
