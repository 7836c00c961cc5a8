/*
 * Paces streamed lines against a steady clock. m_doneAt is when the last stored line finishes and
 * m_blockStart is when the block began. Busy and InterruptCount derive their answers from these
 * two times. IsReadableStreamedLine separately checks the word syntax of G lines.
 */
#include "sim/StreamedExecution.h"

#include <algorithm>
#include <cmath>

namespace sim {

bool CStreamedExecution::SetRate(double linesPerSecond)
{
    // The negated test also refuses NaN, for which both comparisons are false.
    if (!(linesPerSecond >= 0 && linesPerSecond <= kMaxRate)) {
        return false;
    }
    m_rate = linesPerSecond;
    return true;
}

void CStreamedExecution::OnLineStored(bool firstOfBlock, Clock::time_point now)
{
    if (firstOfBlock || !m_started) {
        m_started = true;
        m_blockStart = now;
        m_doneAt = now;
    }
    const auto period =
        m_rate > 0 ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / m_rate))
                   : Clock::duration::zero();
    // At a rate of 1000, the period is 1 ms. Three lines stored at t=0 give a finish time of 3 ms.
    // A line stored at 5 ms, after the controller went idle, gives 6 ms, because max starts from
    // now.
    m_doneAt = std::max(m_doneAt, now) + period;
}

bool CStreamedExecution::Busy(Clock::time_point now) const
{
    return m_started && now < m_doneAt;
}

std::uint64_t CStreamedExecution::InterruptCount(Clock::time_point now) const
{
    if (!m_started) {
        return 0;
    }
    const auto end = std::min(now, m_doneAt);
    const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(end - m_blockStart).count();
    // One interrupt is 10 µs, so 2.5 ms elapsed gives 250.
    return elapsed > 0 ? static_cast<std::uint64_t>(elapsed / 10) : 0;
}

namespace {

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

void SkipBlanks(std::string_view line, std::size_t& at)
{
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) {
        ++at;
    }
}

// "[+-]digits[.digits]" or "[+-].digits".
bool TakeNumber(std::string_view line, std::size_t& at)
{
    SkipBlanks(line, at);
    if (at < line.size() && (line[at] == '+' || line[at] == '-')) {
        ++at;
    }
    bool digits = false;
    bool point = false;
    // "1.2" is accepted, "1.2.3" is refused at the second point, and "." alone is refused because
    // it has no digit.
    while (at < line.size() && (IsDigit(line[at]) || line[at] == '.')) {
        if (line[at] == '.') {
            if (point) {
                return false;
            }
            point = true;
        } else {
            digits = true;
        }
        ++at;
    }
    return digits;
}

} // namespace

bool IsReadableStreamedLine(std::string_view line)
{
    // Only a line starting with G and a digit is checked; every other line passes.
    if (line.size() < 2 || (line[0] != 'G' && line[0] != 'g') || !IsDigit(line[1])) {
        return true;
    }
    std::size_t at = 0;
    while (true) {
        SkipBlanks(line, at);
        if (at == line.size()) {
            return true;
        }
        // "G01 X1.5" passes as the words G/01 and X/1.5; "G01 X" fails because X has no number.
        if (!IsLetter(line[at])) {
            return false;
        }
        ++at;
        if (!TakeNumber(line, at)) {
            return false;
        }
    }
}

} // namespace sim
