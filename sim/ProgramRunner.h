// The motion program that "bN" runs. Its lines run one after the other as if
// they were sent on-line (motion, variable assignments, laser settings,
// "gatgat" and "endgat" take effect), except that the program waits:
// - after every line until each motor with a closed loop is in position, so a
//   move ("#1J=10000") ends before the next line runs; a jog waits until it
//   is stopped ("a", "#nK");
// - at "dwell N", "delay N" and "G04 DN" (also "G04DN", "G4 PN") for N ms of
//   servo time.
// Lines no command takes (other G code, "M2D50", comments) are passed over.
// The program ends after its last line once the motors are in position; "a"
// and "#nK" abort it, and so does a soft reset. "bN" within a program goes on
// with program N. The program advances whenever the controller is asked
// anything and, in the server, every millisecond besides.
#ifndef SIM_PROGRAMRUNNER_H
#define SIM_PROGRAMRUNNER_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

class CCommandInterpreter;
class CMotionModel;

class CProgramRunner
{
public:
    // Lines one advance runs at most, so a program that calls itself cannot
    // hold the controller.
    static constexpr std::size_t kMaxLinesPerAdvance = 1000;

    void Start(int number, std::vector<std::string> lines);
    void Abort();
    // The running program's number; 0 when none runs.
    int RunningNumber() const { return m_number; }

    // Runs the lines that are due.
    void Advance(CCommandInterpreter& interpreter, CMotionModel& motion);

    // The milliseconds of a dwell line; nothing for other lines.
    static std::optional<double> DwellMs(std::string_view line);

private:
    static bool MotorsInPosition(CMotionModel& motion);

    int m_number = 0;
    std::vector<std::string> m_lines;
    std::size_t m_next = 0;
    std::uint64_t m_dwellEnd = 0; // servo period at which a dwell ends
    std::string m_reply;
};

} // namespace sim

#endif
