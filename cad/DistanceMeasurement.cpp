/*
 * Keeps the state of a distance command. Start arms it. Each Pick either stores the first point of
 * a pair or measures from that point and clears it. Preview measures to the cursor without
 * changing state. End disarms the command and forgets both the pending point and the last result.
 */
#include "cad/DistanceMeasurement.h"

#include <cmath>

namespace cad {

void CDistanceMeasurement::Start()
{
    m_running = true;
    m_pending.reset();
    m_last.reset();
}

void CDistanceMeasurement::End()
{
    m_running = false;
    m_pending.reset();
    m_last.reset();
}

std::optional<MeasuredDistance> CDistanceMeasurement::Pick(WorldPoint point)
{
    // Picks before Start or with non-finite coordinates are ignored and leave the pending point
    // unchanged.
    if (!m_running || !std::isfinite(point.x) || !std::isfinite(point.y))
        return std::nullopt;
    if (!m_pending) {
        m_pending = point;
        return std::nullopt;
    }
    m_last = Between(*m_pending, point);
    m_pending.reset();
    return m_last;
}

std::optional<MeasuredDistance> CDistanceMeasurement::Preview(WorldPoint cursor) const
{
    if (!m_running || !m_pending)
        return std::nullopt;
    return Between(*m_pending, cursor);
}

MeasuredDistance CDistanceMeasurement::Between(WorldPoint from, WorldPoint to)
{
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    return {from, to, std::hypot(dx, dy), dx, dy};
}

} // namespace cad
