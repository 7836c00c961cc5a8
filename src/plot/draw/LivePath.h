#pragma once

#include "cad/Drawing.h"

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

// The path of a test run as it grows, drawn on one layer: a white line
// through every point, a green one through the points where the first laser
// is on and a red one through those where the second is. Points wait here
// until the next flush, which puts only them into the drawing as one more
// piece per line, starting at the line's last point so that the pieces join;
// a long run thus never draws its whole history again.
class CLivePath
{
public:
    static constexpr cad::CadColour kPathColour{255, 255, 255};
    static constexpr cad::CadColour kLaser1Colour{0, 255, 0};
    static constexpr cad::CadColour kLaser2Colour{255, 0, 0};

    // Forgets every point; the caller clears what the drawing shows.
    void Reset();
    void Add(double x, double y, bool laser1On, bool laser2On);
    // Puts the points added since the last flush on layer; false when there were none.
    bool Flush(cad::CDrawing& drawing, cad::LayerHandle layer);
    std::size_t PointCount() const { return m_points; }

private:
    struct Trace
    {
        cad::CadColour colour;
        std::vector<double> xs;
        std::vector<double> ys;
        std::optional<cad::WorldPoint> last; // the end of what was drawn
    };
    static void Append(Trace& trace, double x, double y);
    static bool FlushTrace(Trace& trace, cad::CDrawing& drawing);

    std::array<Trace, 3> m_traces{Trace{kPathColour, {}, {}, {}}, Trace{kLaser1Colour, {}, {}, {}},
                                  Trace{kLaser2Colour, {}, {}, {}}};
    std::size_t m_points = 0;
};
