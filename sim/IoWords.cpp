#include "sim/IoWords.h"

namespace sim {
namespace {

constexpr std::uint32_t kHigh24Mask = 0x00FFFFFFu;

template <typename Array> double ReadChannel(const Array& values, int channel)
{
    return (channel >= 1 && channel <= static_cast<int>(values.size()))
               ? values[static_cast<std::size_t>(channel - 1)]
               : 0.0;
}

template <typename Array> void WriteChannel(Array& values, int channel, double volts)
{
    if (channel >= 1 && channel <= static_cast<int>(values.size())) {
        values[static_cast<std::size_t>(channel - 1)] = volts;
    }
}

} // namespace

void CIoWords::Write(IoWord word, std::uint32_t value)
{
    if (word == IoWord::ExtInHigh24 || word == IoWord::ExtOutHigh24) {
        value &= kHigh24Mask;
    }
    m_words[static_cast<std::size_t>(word)] = value;
}

double CIoWords::AnalogInput(int channel) const
{
    return ReadChannel(m_analogIn, channel);
}

void CIoWords::SetAnalogInput(int channel, double volts)
{
    WriteChannel(m_analogIn, channel, volts);
}

double CIoWords::PreciseInput(int channel) const
{
    return ReadChannel(m_preciseIn, channel);
}

void CIoWords::SetPreciseInput(int channel, double volts)
{
    WriteChannel(m_preciseIn, channel, volts);
}

double CIoWords::AnalogOutput(int channel) const
{
    return ReadChannel(m_analogOut, channel);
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
    m_analogOut = {};
}

} // namespace sim
