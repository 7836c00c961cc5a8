/*
 * Holds the simulated controller's six I/O words, one timed pattern for each of the three input
 * words, and the analog and high-accuracy voltage channels. Writes store raw word values, with the
 * two high extended words masked to 24 bits. A read of an output word returns what was written. A
 * read of an input word comes from the loop-back plug when it is in, or else from PatternWord,
 * which is given the stored pattern, the written value, the word width and the time since the
 * pattern was set. Analog inputs return, in order of precedence, the matching output (with analog
 * loop-back), a value set by a user, or a rippling ambient voltage.
 */
#include "sim/IoWords.h"

#include <cmath>
#include <numbers>

namespace sim {
namespace {

constexpr std::uint32_t kHigh24Mask = 0x00FFFFFFu;

// What unwired inputs read: a few sensors' worth of voltages. The standard
// inputs resolve millivolts with a few of ripple, the high-accuracy ones a
// hundredth of that.
constexpr double kAnalogAmbient[kAnalogInputs] = {1.25, 3.3, 0.005, -4.998};
constexpr double kPreciseAmbient[kPreciseInputs] = {0.1, 0.5, 1.0, 2.0, 2.5, 5.0, 7.5, 9.99};
constexpr double kAnalogRipple = 0.003;
constexpr double kAnalogScale = 1000.0; // steps per volt
constexpr double kPreciseRipple = 0.00003;
constexpr double kPreciseScale = 100000.0;
constexpr double kRipplePeriodS = 2.0;

bool InRange(int channel, std::size_t count)
{
    return channel >= 1 && channel <= static_cast<int>(count);
}

double Ambient(double base, double ripple, double scale, int channel, CIoWords::Clock::time_point now)
{
    const double seconds = std::chrono::duration<double>(now.time_since_epoch()).count();
    // Each channel's sine is shifted by channel/7 of a cycle, so channels do not move in step. For
    // example, channel 1 at t = 0 s has a phase of 2π/7, and the whole pattern repeats every
    // kRipplePeriodS.
    const double phase = 2.0 * std::numbers::pi * (seconds / kRipplePeriodS + channel / 7.0);
    // Divided rather than multiplied by the step, so that the reply prints
    // as the short decimal it is.
    return std::round((base + ripple * std::sin(phase)) * scale) / scale;
}

template <typename Array> void WriteChannel(Array& values, int channel, double volts)
{
    if (InRange(channel, values.size())) {
        values[static_cast<std::size_t>(channel - 1)] = volts;
    }
}

int WidthOf(IoWord word)
{
    // Only the two high extended words are narrow; all others, including the general words, are 32
    // bits wide.
    return word == IoWord::ExtInHigh24 || word == IoWord::ExtOutHigh24 ? 24 : 32;
}

} // namespace

// Maps the input words to slots 0..2 of m_patterns. Any word that is not ExtInLow32 or ExtInHigh24
// falls to slot 0, so each caller tests IsInput first to keep output words out of GeneralIn's
// slot.
std::size_t CIoWords::PatternIndex(IoWord input)
{
    switch (input) {
    case IoWord::ExtInLow32:
        return 1;
    case IoWord::ExtInHigh24:
        return 2;
    default:
        return 0;
    }
}

std::uint32_t CIoWords::Read(IoWord word, Clock::time_point now) const
{
    const std::uint32_t written = m_words[static_cast<std::size_t>(word)];
    if (!IsInput(word)) {
        return written;
    }
    // The plug only reaches the extended inputs, so GeneralIn still follows its pattern. The high
    // word sees only the low 24 bits of the plug word.
    if (m_loopBackPlug && word != IoWord::GeneralIn) {
        return word == IoWord::ExtInHigh24 ? (kLoopBackPlugWord & kHigh24Mask) : kLoopBackPlugWord;
    }
    const PatternState& state = m_patterns[PatternIndex(word)];
    // Whole milliseconds since SetPattern last stamped this slot; a slot that was never set counts
    // from the clock's epoch.
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - state.since);
    return PatternWord(state.pattern, written, WidthOf(word), elapsed);
}

void CIoWords::Write(IoWord word, std::uint32_t value)
{
    // Masking on write means a high output word reads back with at most 24 bits, even if a larger
    // value was written.
    if (WidthOf(word) == 24) {
        value &= kHigh24Mask;
    }
    m_words[static_cast<std::size_t>(word)] = value;
}

void CIoWords::Wire(const IoWiring& wiring, Clock::time_point now)
{
    // Both loop-back flags are replaced. Patterns are only overwritten for the words listed, so
    // other slots keep theirs. Entries for output words are dropped, because SetPattern's false
    // result is ignored here.
    m_loopBackPlug = wiring.loopBackPlug;
    m_analogLoopBack = wiring.analogLoopBack;
    for (const auto& [word, pattern] : wiring.patterns) {
        SetPattern(word, pattern, now);
    }
}

bool CIoWords::SetPattern(IoWord input, const InputPattern& pattern, Clock::time_point now)
{
    if (!IsInput(input)) {
        return false;
    }
    // Replacing a pattern also restarts its timing at `now`.
    m_patterns[PatternIndex(input)] = PatternState{pattern, now};
    return true;
}

InputPattern CIoWords::Pattern(IoWord input) const
{
    return IsInput(input) ? m_patterns[PatternIndex(input)].pattern : InputPattern{};
}

double CIoWords::AnalogInput(int channel, Clock::time_point now) const
{
    if (!InRange(channel, m_analogIn.size())) {
        return 0.0;
    }
    // The range check comes first. Because there are as many analog outputs as inputs (4 each),
    // every valid input channel n reads output n.
    if (m_analogLoopBack) {
        return AnalogOutput(channel);
    }
    const auto& set = m_analogIn[static_cast<std::size_t>(channel - 1)];
    return set ? *set : Ambient(kAnalogAmbient[channel - 1], kAnalogRipple, kAnalogScale, channel, now);
}

void CIoWords::SetAnalogInput(int channel, double volts)
{
    WriteChannel(m_analogIn, channel, volts);
}

double CIoWords::PreciseInput(int channel, Clock::time_point now) const
{
    if (!InRange(channel, m_preciseIn.size())) {
        return 0.0;
    }
    const auto& set = m_preciseIn[static_cast<std::size_t>(channel - 1)];
    // High-accuracy inputs have no loop-back, so only a set value or the ambient voltage applies.
    return set ? *set : Ambient(kPreciseAmbient[channel - 1], kPreciseRipple, kPreciseScale, channel, now);
}

void CIoWords::SetPreciseInput(int channel, double volts)
{
    WriteChannel(m_preciseIn, channel, volts);
}

double CIoWords::AnalogOutput(int channel) const
{
    return InRange(channel, m_analogOut.size()) ? m_analogOut[static_cast<std::size_t>(channel - 1)] : 0.0;
}

void CIoWords::SetAnalogOutput(int channel, double volts)
{
    WriteChannel(m_analogOut, channel, volts);
}

void CIoWords::ClearOutputs()
{
    Write(IoWord::GeneralOut, 0);
    Write(IoWord::ExtOutLow32, 0);
    Write(IoWord::ExtOutHigh24, 0);
    // Only the outputs are reset. Input words, patterns and set analog inputs stay as they were.
    m_analogOut = {};
}

} // namespace sim
