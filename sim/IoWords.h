// Digital and analog I/O of the virtual controller. Inputs have no hardware
// behind them: tests and users set them through the I/O write operation or
// the "*GPIN1=n" style commands, give them a pattern to follow, or wire
// them as the loop-back plug and the analog loop-back do. The high extended
// words keep 24 bits.
#ifndef SIM_IOWORDS_H
#define SIM_IOWORDS_H

#include "sim/InputPattern.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace sim {

// Numbered as the wire protocol numbers the I/O words.
enum class IoWord : std::uint8_t
{
    GeneralIn = 0,
    GeneralOut = 1,
    ExtInLow32 = 2,
    ExtOutLow32 = 3,
    ExtInHigh24 = 4,
    ExtOutHigh24 = 5,
};

inline constexpr int kIoWordCount = 6;
inline constexpr int kAnalogInputs = 4;  // "*AI1".."*AI4"
inline constexpr int kPreciseInputs = 8; // "*EAI1".."*EAI8"
inline constexpr int kAnalogOutputs = 4; // "#1D2.5".."#4D2.5", read back as "*AO1".."*AO4"

// What the extended inputs read with the loop-back plug in: the pattern the
// extended I/O read test expects.
inline constexpr std::uint32_t kLoopBackPlugWord = 0xAAA9AAA9u;

// How the inputs are wired when the simulator starts (its command line).
struct IoWiring
{
    bool loopBackPlug = false;   // the extended inputs read kLoopBackPlugWord
    bool analogLoopBack = false; // "*AIn" reads what "#nD" set on output n
    std::vector<std::pair<IoWord, InputPattern>> patterns;
};

class CIoWords
{
public:
    using Clock = std::chrono::steady_clock;

    static bool IsValidWord(int word) { return word >= 0 && word < kIoWordCount; }
    static bool IsInput(IoWord word)
    {
        return word == IoWord::GeneralIn || word == IoWord::ExtInLow32 || word == IoWord::ExtInHigh24;
    }

    std::uint32_t Read(IoWord word) const { return Read(word, Clock::now()); }
    std::uint32_t Read(IoWord word, Clock::time_point now) const;
    void Write(IoWord word, std::uint32_t value);

    void Wire(const IoWiring& wiring, Clock::time_point now = Clock::now());
    // Input words only; the pattern starts at `now`.
    bool SetPattern(IoWord input, const InputPattern& pattern, Clock::time_point now = Clock::now());
    InputPattern Pattern(IoWord input) const;
    void SetLoopBackPlug(bool plugged) { m_loopBackPlug = plugged; }
    bool HasLoopBackPlug() const { return m_loopBackPlug; }
    void SetAnalogLoopBack(bool on) { m_analogLoopBack = on; }
    bool HasAnalogLoopBack() const { return m_analogLoopBack; }

    // Channels count from 1; out-of-range channels read 0 and ignore writes.
    // An input nobody has set reads a plausible voltage of its own, with the
    // ripple of a real converter; one that was set reads exactly that value.
    double AnalogInput(int channel) const { return AnalogInput(channel, Clock::now()); }
    double AnalogInput(int channel, Clock::time_point now) const;
    void SetAnalogInput(int channel, double volts);
    double PreciseInput(int channel) const { return PreciseInput(channel, Clock::now()); }
    double PreciseInput(int channel, Clock::time_point now) const;
    void SetPreciseInput(int channel, double volts);
    double AnalogOutput(int channel) const;
    void SetAnalogOutput(int channel, double volts);

    // A restart clears the outputs; the inputs are whatever is wired to them.
    void ClearOutputs();

private:
    struct PatternState
    {
        InputPattern pattern;
        Clock::time_point since;
    };

    static std::size_t PatternIndex(IoWord input);

    std::array<std::uint32_t, kIoWordCount> m_words{};
    std::array<PatternState, 3> m_patterns{};
    bool m_loopBackPlug = false;
    bool m_analogLoopBack = false;
    std::array<std::optional<double>, kAnalogInputs> m_analogIn{};
    std::array<std::optional<double>, kPreciseInputs> m_preciseIn{};
    std::array<double, kAnalogOutputs> m_analogOut{};
};

} // namespace sim

#endif
