#pragma once

// The distance command of a view: each pair of picked points gives a
// distance; picking goes on pair after pair until the command ends.

#include "cad/CadTypes.h"

#include <optional>

namespace cad {

struct MeasuredDistance
{
    WorldPoint from;
    WorldPoint to;
    double distance = 0.0;
    double dx = 0.0; // to.x - from.x
    double dy = 0.0; // to.y - from.y
};

class CDistanceMeasurement
{
public:
    void Start();
    // Ends the command (Escape); forgets a half-picked pair and the last result.
    void End();
    bool IsRunning() const { return m_running; }
    // A picked point: the first of a pair, or the second, which gives the distance.
    std::optional<MeasuredDistance> Pick(WorldPoint point);
    // The first point of the pair being picked, if one is.
    std::optional<WorldPoint> PendingPoint() const { return m_pending; }
    // The distance from the pending point to where the cursor is now.
    std::optional<MeasuredDistance> Preview(WorldPoint cursor) const;
    std::optional<MeasuredDistance> LastResult() const { return m_last; }

    static MeasuredDistance Between(WorldPoint from, WorldPoint to);

private:
    bool m_running = false;
    std::optional<WorldPoint> m_pending;
    std::optional<MeasuredDistance> m_last;
};

} // namespace cad
