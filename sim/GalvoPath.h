// What the galvanometer buffer draws: lines streamed into "open gmbuf" run
// as they arrive, one after another, at the speed of the selected coordinate
// system (I5c84, mm/s), so that "PR" reports the controller busy until the
// last of them is drawn.
//
//   G01X..Y..          straight move (jump or mark) to X, Y in mm
//   G02X..Y..I..J..    clockwise arc about the start plus (I, J); a full
//                      circle when it ends where it starts (G03 anticlockwise)
//   G04D<us>, G04<us>  dwell
//   G12X<on>Y<off>     laser pulse timing in us (takes no time)
//   M1D<us>, M2D<us>   laser on or off, then a dwell
//
// Anything else takes no time. The model keeps no timer: it remembers when
// the last line will be done and compares that with the clock.
#ifndef SIM_GALVOPATH_H
#define SIM_GALVOPATH_H

#include <chrono>
#include <cstdint>
#include <string_view>

namespace sim {

class CGalvoPath
{
public:
    using Clock = std::chrono::steady_clock;

    // Longest time one line may take, and most work the buffer may hold
    // ahead of the clock: a garbled line cannot keep the controller busy
    // for days.
    static constexpr std::chrono::seconds kMaxLineTime{60};
    static constexpr std::chrono::seconds kMaxBacklog{600};
    static constexpr double kFallbackSpeed = 100.0; // mm/s, for a speed of 0 or less

    // Runs one line after those before it; speed in mm/s.
    void Stream(std::string_view line, double speed, Clock::time_point now);
    bool IsBusy(Clock::time_point now) const { return now < m_busyUntil; }
    // Drops what is left to draw.
    void Stop(Clock::time_point now) { m_busyUntil = now; }

    double X() const { return m_x; }
    double Y() const { return m_y; }
    bool LaserOn() const { return m_laserOn; }
    double MarkedLength() const { return m_marked; } // mm drawn with the laser on
    std::uint64_t LinesRun() const { return m_lines; }
    double PulseOnTime() const { return m_pulseOn; }
    double PulseOffTime() const { return m_pulseOff; }

private:
    // Seconds the line takes.
    double Run(std::string_view lower, double speed);
    double Travel(double length, double speed);

    Clock::time_point m_busyUntil{};
    double m_x = 0;
    double m_y = 0;
    bool m_laserOn = false;
    double m_marked = 0;
    double m_pulseOn = 0;
    double m_pulseOff = 0;
    std::uint64_t m_lines = 0;
};

} // namespace sim

#endif
