// One motor of the virtual controller. Moves complete at once for now: a
// move command sets the position, jogs only record their direction, and the
// motor is always in position. The status word uses the bits the status
// monitor shows.
#ifndef SIM_SIMMOTOR_H
#define SIM_SIMMOTOR_H

#include <cstdint>

namespace sim {

namespace status_bit {
inline constexpr std::uint32_t kPositiveLimit = 0x1;
inline constexpr std::uint32_t kNegativeLimit = 0x2;
inline constexpr std::uint32_t kHomeComplete = 0x4;
inline constexpr std::uint32_t kClosedLoop = 0x8;
inline constexpr std::uint32_t kInPosition = 0x10;
inline constexpr std::uint32_t kActivated = 0x20;
inline constexpr std::uint32_t kDesiredVelocityZero = 0x40;
inline constexpr std::uint32_t kActuatorReady = 0x800;
} // namespace status_bit

class CSimMotor
{
public:
    double Position() const { return m_position; }
    double Velocity() const { return 0.0; }
    int JogDirection() const { return m_jogDirection; }
    bool ClosedLoop() const { return m_closedLoop; }
    bool HomeComplete() const { return m_homeComplete; }
    bool PositiveLimit() const { return false; }
    bool NegativeLimit() const { return false; }
    bool InPosition() const { return m_jogDirection == 0; }

    void MoveTo(double position);
    void MoveBy(double distance) { MoveTo(m_position + distance); }
    void Jog(int direction);
    void Stop();
    void Kill();
    void Home();
    // "HMZ" and "HMP=": the current place becomes the given position.
    void SetPosition(double position);

    // The status word. `openLoopSetsBit3` chooses the older firmware's sense
    // of bit 3 (set while the loop is open).
    std::uint32_t StatusWord(bool activated, bool openLoopSetsBit3) const;

private:
    double m_position = 0.0;
    int m_jogDirection = 0;
    bool m_closedLoop = true;
    bool m_homeComplete = false;
};

} // namespace sim

#endif
