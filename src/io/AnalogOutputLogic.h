#pragma once

#include <QString>
#include <array>
#include <string>

class CAppContext;

// "Analog Voltage Output": four channels, each set with "#nD%f" (six
// decimals) through SendLine. The outcome is told on the window's status
// line rather than in a box: the controller takes the line without a reply.
class CAnalogOutputLogic
{
public:
    static constexpr int kChannels = 4;

    explicit CAnalogOutputLogic(CAppContext& context) : m_context(context) {}

    // The command that sets channel 1..4 to volts.
    static std::string SetCommand(int channel, double volts);

    // Takes the value typed for channel 1..4 and sends it; false with a
    // warning when the text is not a number, or when the line was not sent.
    bool Set(int channel, const QString& typed);

    double Value(int channel) const { return m_values.at(static_cast<size_t>(channel - 1)); }
    // What the last Set did, for the status line.
    const QString& Result() const { return m_result; }
    bool Succeeded() const { return m_succeeded; }

private:
    CAppContext& m_context;
    std::array<double, kChannels> m_values{};
    QString m_result;
    bool m_succeeded = false;
};
