// Digital and analog I/O of the virtual controller. Inputs have no hardware
// behind them: tests and users set them through the I/O write operation or
// the "*GPIN1=n" style commands. The high extended words keep 24 bits.
#ifndef SIM_IOWORDS_H
#define SIM_IOWORDS_H

#include <array>
#include <cstdint>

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

class CIoWords
{
public:
    static bool IsValidWord(int word) { return word >= 0 && word < kIoWordCount; }

    std::uint32_t Read(IoWord word) const { return m_words[static_cast<std::size_t>(word)]; }
    void Write(IoWord word, std::uint32_t value);

    // Channels count from 1; out-of-range channels read 0 and ignore writes.
    double AnalogInput(int channel) const;
    void SetAnalogInput(int channel, double volts);
    double PreciseInput(int channel) const;
    void SetPreciseInput(int channel, double volts);
    double AnalogOutput(int channel) const;
    void SetAnalogOutput(int channel, double volts);

    // A restart clears the outputs; the inputs are whatever is wired to them.
    void ClearOutputs();

private:
    std::array<std::uint32_t, kIoWordCount> m_words{};
    std::array<double, kAnalogInputs> m_analogIn{};
    std::array<double, kPreciseInputs> m_preciseIn{};
    std::array<double, kAnalogOutputs> m_analogOut{};
};

} // namespace sim

#endif
