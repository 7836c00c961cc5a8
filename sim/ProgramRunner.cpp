/*
 * Steps through a copied program one line at a time, handing each line to the interpreter unless
 * it is a dwell. Each call stops early while a dwell's end period is still ahead or any
 * closed-loop motor is not yet in position.
 */
#include "sim/ProgramRunner.h"

#include "sim/CommandInterpreter.h"
#include "sim/MotionModel.h"
#include "sim/NumberText.h"

#include <algorithm>
#include <cmath>

namespace sim {

void CProgramRunner::Start(int number, std::vector<std::string> lines)
{
    m_number = number;
    m_lines = std::move(lines);
    m_next = 0;
    m_dwellEnd = 0;
}

void CProgramRunner::Abort()
{
    m_number = 0;
    m_lines.clear();
    m_next = 0;
    m_dwellEnd = 0;
}

bool CProgramRunner::MotorsInPosition(CMotionModel& motion)
{
    return motion.With([](CMotionModel::Motors& motors) {
        // Open-loop motors count as in position, so they never hold the program back.
        return std::all_of(motors.begin(), motors.end(),
                           [](const CSimMotor& motor) { return motor.InPosition() || !motor.ClosedLoop(); });
    });
}

std::optional<double> CProgramRunner::DwellMs(std::string_view line)
{
    std::string lower;
    ToLowerInto(Trim(line), lower);
    std::string compact;
    // Blanks and tabs are removed before the prefix check, so "G04 D 50" and "g04d50" both give
    // 50; a negative or unreadable number makes it an ordinary line.
    for (char c : lower) {
        if (c != ' ' && c != '\t') {
            compact += c;
        }
    }
    std::string_view rest;
    for (std::string_view prefix : {"dwell", "delay", "g04d", "g04p", "g4d", "g4p"}) {
        if (StartsWith(compact, prefix)) {
            rest = std::string_view(compact).substr(prefix.size());
            double ms = 0;
            if (ParseNumber(rest, ms) && ms >= 0) {
                return ms;
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

void CProgramRunner::Advance(CCommandInterpreter& interpreter, CMotionModel& motion)
{
    for (std::size_t run = 0; run < kMaxLinesPerAdvance && m_number != 0; ++run) {
        if (m_dwellEnd != 0 && motion.Periods() < m_dwellEnd) {
            return;
        }
        m_dwellEnd = 0;
        if (!MotorsInPosition(motion)) {
            return;
        }
        if (m_next >= m_lines.size()) {
            Abort(); // ended
            return;
        }
        // A copy: "bN" in the program replaces the lines.
        const std::string line = m_lines[m_next++];
        if (const std::optional<double> ms = DwellMs(line)) {
            const double periods = std::ceil(*ms / motion.PeriodMs());
            // The cap keeps the cast in range for huge dwells. E.g. 10 ms at 0.5 ms per period is
            // 20 periods, so from period 1000 the program waits until period 1021.
            m_dwellEnd = motion.Periods() + static_cast<std::uint64_t>(std::min(periods, 1e15)) + 1;
            continue;
        }
        interpreter.ExecuteProgramLine(line, m_reply);
    }
}

} // namespace sim
