#include "sim/SimMotor.h"

namespace sim {

void CSimMotor::MoveTo(double position)
{
    m_position = position;
    m_jogDirection = 0;
    m_closedLoop = true;
}

void CSimMotor::Jog(int direction)
{
    m_jogDirection = direction > 0 ? 1 : (direction < 0 ? -1 : 0);
    m_closedLoop = true;
}

void CSimMotor::Stop()
{
    m_jogDirection = 0;
    m_closedLoop = true;
}

void CSimMotor::Kill()
{
    m_jogDirection = 0;
    m_closedLoop = false;
}

void CSimMotor::Home()
{
    MoveTo(0.0);
    m_homeComplete = true;
}

void CSimMotor::SetPosition(double position)
{
    m_position = position;
    m_homeComplete = true;
}

std::uint32_t CSimMotor::StatusWord(bool activated, bool openLoopSetsBit3) const
{
    std::uint32_t word = status_bit::kActuatorReady;
    if (PositiveLimit()) {
        word |= status_bit::kPositiveLimit;
    }
    if (NegativeLimit()) {
        word |= status_bit::kNegativeLimit;
    }
    if (m_homeComplete) {
        word |= status_bit::kHomeComplete;
    }
    if (m_closedLoop != openLoopSetsBit3) {
        word |= status_bit::kClosedLoop;
    }
    if (InPosition()) {
        word |= status_bit::kInPosition;
    }
    if (activated) {
        word |= status_bit::kActivated;
    }
    if (Velocity() == 0.0) {
        word |= status_bit::kDesiredVelocityZero;
    }
    return word;
}

} // namespace sim
