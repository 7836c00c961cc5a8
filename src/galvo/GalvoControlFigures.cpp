#include "galvo/GalvoControlFigures.h"

#include "app/base/DecimalText.h"
#include "galvo/GalvoQueries.h"

#include <cmath>

namespace {

struct Point
{
    double x;
    double y;
};

// One marked stroke: a jump to the start, then lines to each point.
struct Stroke
{
    Point start;
    std::vector<Point> lines;
};

// "%f" and "%.3f" whatever the process locale: the controller reads a
// decimal point.
std::string Fixed6(double value)
{
    return FormatFixed(value, 6);
}

class CFigureWriter
{
public:
    explicit CFigureWriter(const GalvoFigureParams& params) : m_params(params) {}

    void MoveTo(Point p) { m_lines.push_back("G01X" + Fixed6(p.x) + "Y" + Fixed6(p.y)); }
    void JumpDelay() { m_lines.push_back("G04D" + std::to_string(m_params.jumpDelay)); }
    void LaserTiming()
    {
        const LaserTimes times = LaserOnOffTimes(m_params.frequencyKhz, m_params.powerPercent);
        m_lines.push_back("G12X" + FormatFixed(times.on, 3) + "Y" + FormatFixed(times.off, 3));
    }
    void LaserOn()
    {
        if (m_params.laserSwitching)
            m_lines.push_back("M1D" + std::to_string(m_params.laserOnDelay));
    }
    void LaserOff() { m_lines.push_back("M2D" + std::to_string(m_params.laserOffDelay)); }
    // Written without the "D" of the jump delay, as the controller takes it.
    void MarkDelay() { m_lines.push_back("G04" + std::to_string(m_params.markDelay)); }
    void Raw(std::string line) { m_lines.push_back(std::move(line)); }

    // The first stroke of a figure sets the laser timing before it marks.
    void Strokes(const std::vector<Stroke>& strokes)
    {
        bool first = true;
        for (const Stroke& stroke : strokes) {
            MoveTo(stroke.start);
            JumpDelay();
            if (first)
                LaserTiming();
            first = false;
            LaserOn();
            for (const Point& p : stroke.lines)
                MoveTo(p);
            LaserOff();
            MarkDelay();
        }
    }

    std::vector<std::string> Take() { return std::move(m_lines); }

private:
    const GalvoFigureParams& m_params;
    std::vector<std::string> m_lines;
};

std::vector<Stroke> RectangleStrokes(double x, double y, double h)
{
    return {{{x - h, y + h}, {{x - h, y - h}, {x + h, y - h}, {x + h, y + h}, {x - h, y + h}}}};
}

std::vector<Stroke> CrossStrokes(double x, double y, double h)
{
    return {{{x - h, y}, {{x + h, y}}}, {{x, y - h}, {{x, y + h}}}};
}

// An arrow along +X with the letter X beyond its tip, and one along +Y with
// the letter Y beside its tip; the letters and heads are a few mm in size.
std::vector<Stroke> DirectionStrokes(double x, double y, double h)
{
    return {
        {{x - h, y}, {{x + h, y}, {x + h, y + 1}, {x + h + 2, y}, {x + h, y - 1}, {x + h, y}}},
        {{x + h + 3, y + 1}, {{x + h + 5, y - 1}}},
        {{x + h + 5, y + 1}, {{x + h + 3, y - 1}}},
        {{x, y - h}, {{x, y + h}, {x - 1, y + h}, {x, y + h + 2}, {x + 1, y + h}, {x, y + h}}},
        {{x + 2, y + h + 1}, {{x + 3, y + h}, {x + 3, y + h - 2}}},
        {{x + 4, y + h + 1}, {{x + 3, y + h}}},
    };
}

} // namespace

bool FigureNeedsSide(GalvoFigure figure)
{
    return figure != GalvoFigure::Move;
}

std::vector<std::string> GalvoFigureLines(GalvoFigure figure, const GalvoFigureParams& params)
{
    CFigureWriter writer(params);
    const double x = params.targetX;
    const double y = params.targetY;
    const double h = params.side / 2;
    switch (figure) {
    case GalvoFigure::Move:
        writer.LaserTiming();
        writer.Raw("G01X0Y0");
        writer.LaserOn();
        writer.MoveTo({x, y});
        writer.LaserOff();
        writer.MarkDelay();
        return writer.Take();
    case GalvoFigure::Rectangle:
        writer.Strokes(RectangleStrokes(x, y, h));
        break;
    case GalvoFigure::Circle: {
        const double r = std::fabs(params.side) / 2;
        writer.MoveTo({x - r, y});
        writer.JumpDelay();
        writer.LaserTiming();
        writer.LaserOn();
        writer.Raw("G02X" + Fixed6(x - r) + "Y" + Fixed6(y) + "I" + Fixed6(r) + "J0");
        writer.LaserOff();
        writer.MarkDelay();
        break;
    }
    case GalvoFigure::Cross:
        writer.Strokes(CrossStrokes(x, y, h));
        break;
    case GalvoFigure::Direction:
        writer.Strokes(DirectionStrokes(x, y, h));
        break;
    }
    writer.MoveTo({x, y});
    return writer.Take();
}
