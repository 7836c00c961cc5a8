// How fast the streamed buffer executes its lines. Each line stored takes
// one period (1 / rate) once the line before it is done, so a sender faster
// than the rate leaves the controller busy after it stops sending; a rate of
// 0 executes every line as it arrives. The time a block takes is counted in
// the controller's 10 microsecond interrupts, as "pgm" reports it.
#ifndef SIM_STREAMEDEXECUTION_H
#define SIM_STREAMEDEXECUTION_H

#include <chrono>
#include <cstdint>
#include <string_view>

namespace sim {

class CStreamedExecution
{
public:
    using Clock = std::chrono::steady_clock;
    static constexpr double kMaxRate = 10'000'000; // lines per second

    // False for a rate below 0 or above kMaxRate.
    bool SetRate(double linesPerSecond);
    double Rate() const { return m_rate; }

    // A line went into the streamed buffer; `firstOfBlock` starts the count anew.
    void OnLineStored(bool firstOfBlock, Clock::time_point now = Clock::now());
    // Lines stored but not yet executed.
    bool Busy(Clock::time_point now = Clock::now()) const;
    // Interrupts from the block's first line to its last executed one (or now).
    std::uint64_t InterruptCount(Clock::time_point now = Clock::now()) const;

private:
    double m_rate = 0;
    bool m_started = false;
    Clock::time_point m_blockStart{};
    Clock::time_point m_doneAt{};
};

// A streamed motion line the controller can read: lines starting with a G
// word must be letter-and-number words throughout ("G01 X1.5 Y-2", blanks
// allowed between words and inside them), with at most one decimal point
// per number. Other lines (M2D, comments, settings) are not judged here.
bool IsReadableStreamedLine(std::string_view line);

} // namespace sim

#endif
