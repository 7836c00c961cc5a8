/*
 * Writes the motion program text for a figure. One CFigureWriter per call opens with the program
 * number, emits the speed, acceleration, positioning, dwell and laser lines in a fixed order, then
 * the figure's path, the closing dwell and close. Motor axes may add an acceleration line and
 * bracket the path with gathering lines. Numbers are formatted per field, with path coordinates to
 * four decimals.
 */
#include "galvo/FigureProgram.h"

#include "app/base/DecimalText.h"
#include "galvo/GalvoQueries.h"

#include <charconv>
#include <cmath>

namespace {

// "%g": six significant digits, the shorter of fixed and exponent form.
std::string General(double value)
{
    // Infinities and NaN are handed to FormatFixed instead of to_chars.
    if (!std::isfinite(value))
        return FormatFixed(value, 0);
    char buffer[64];
    // Six significant digits in general form, so 150 gives 150 and 1e7 gives 1e+07.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

std::string Fixed(double value)
{
    return FormatFixed(value, 6);
}

std::string Path(double value)
{
    return FormatFixed(value, 4);
}

class CFigureWriter
{
public:
    // Settings are held by reference, so they must outlive the writer; BuildFigureProgram uses it
    // within one expression.
    CFigureWriter(int number, const FigureSettings& settings) : m_s(settings)
    {
        Line("open prog " + std::to_string(number));
    }

    std::string Write()
    {
        const Figure figure = m_s.figure;
        const bool motor = m_s.axes == FigureAxes::Motor;
        if (m_s.speedLines)
            Line("G06D" + General(m_s.jumpSpeed));
        if (motor && m_s.accelerationLines)
            AccelerationLine();
        // A circle is positioned at its leftmost point, start X minus radius, where its full-turn
        // arc begins; a line gets no positioning move and no jump dwell.
        if (figure == Figure::Circle)
            Line("G01X" + Fixed(m_s.startX - m_s.radius) + "Y" + Fixed(m_s.startY));
        else if (figure != Figure::Line)
            Line("G01X" + Fixed(m_s.startX) + "Y" + Fixed(m_s.startY));
        if (figure != Figure::Line)
            Line("G04D" + std::to_string(m_s.jumpDelay));
        LaserTimingLine();
        if (m_s.laserLines)
            Line("M1D" + std::to_string(m_s.onDelay));
        if (m_s.speedLines)
            Line("G06D" + General(m_s.processingSpeed));
        if (motor)
            Line("gatgat");
        FigurePath();
        if (m_s.laserLines)
            Line("M2D" + std::to_string(m_s.offDelay));
        Line("G04D" + std::to_string(m_s.endDelay));
        if (motor)
            Line("endgat");
        m_text += "close";
        // Moves the text out, so each writer yields its program once.
        return std::move(m_text);
    }

private:
    void Line(const std::string& line)
    {
        m_text += line;
        m_text += '\n';
    }

    void AccelerationLine()
    {
        switch (m_s.figure) {
        case Figure::Line:
        case Figure::Rectangle:
            return Line("G07X" + Fixed(m_s.interpolationAcceleration));
        case Figure::Circle:
            return Line("G07X" + Fixed(m_s.interpolationAcceleration) + "Y" + Fixed(m_s.turningAcceleration));
        case Figure::Runway:
            // Runway accelerations use the six-significant-digit form, while the other figures use
            // FormatFixed with six decimals.
            return Line("G07X" + General(m_s.interpolationAcceleration) + "Y" +
                        General(m_s.turningAcceleration));
        }
    }

    void LaserTimingLine()
    {
        const auto [on, off] = LaserOnOffTimes(m_s.frequency, m_s.power);
        // Line and circle round the on and off times to three decimals, rectangle and runway to
        // six.
        const bool threeDecimals = m_s.figure == Figure::Line || m_s.figure == Figure::Circle;
        const int digits = threeDecimals ? 3 : 6;
        Line("G12X" + FormatFixed(on, digits) + "Y" + FormatFixed(off, digits));
    }

    void MoveTo(double x, double y) { Line("G01X" + Path(x) + "Y" + Path(y)); }

    void ArcTo(double x, double y, double i, double j)
    {
        Line("G02X" + Path(x) + "Y" + Path(y) + "I" + Path(i) + "J" + Path(j));
    }

    void FigurePath()
    {
        const double x0 = m_s.startX;
        const double y0 = m_s.startY;
        const double w = m_s.width;
        const double h = m_s.height;
        switch (m_s.figure) {
        case Figure::Line:
            MoveTo(x0, y0);
            MoveTo(m_s.targetX, m_s.targetY);
            return;
        case Figure::Circle:
            // The same point as start and end, with I = radius and J = 0 reaching the centre
            // (start X, start Y), is the full turn the preview also draws.
            ArcTo(x0 - m_s.radius, y0, m_s.radius, 0);
            return;
        case Figure::Rectangle:
            MoveTo(x0 + w, y0);
            MoveTo(x0 + w, y0 - h);
            MoveTo(x0, y0 - h);
            MoveTo(x0, y0);
            return;
        case Figure::Runway:
            if (m_s.arcs == RunwayArcs::Vertical) {
                ArcTo(x0 + w, y0, w / 2, 0);
                MoveTo(x0 + w, y0 - h);
                ArcTo(x0, y0 - h, -w / 2, 0);
                MoveTo(x0, y0);
            } else {
                MoveTo(x0 + w, y0);
                ArcTo(x0 + w, y0 - h, 0, -h / 2);
                MoveTo(x0, y0 - h);
                ArcTo(x0, y0, 0, h / 2);
            }
            return;
        }
    }

    const FigureSettings& m_s;
    std::string m_text;
};

} // namespace

std::string BuildFigureProgram(int number, const FigureSettings& settings)
{
    return CFigureWriter(number, settings).Write();
}
