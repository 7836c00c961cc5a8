// The laser outputs: two standard PWM channels with a first-pulse killer
// ("SPWM", "SPWM2"), two advanced PWM channels ("OPWM", "OPWM2"), the EPWM light
// outputs ("EPWM", "EPWM2") and a MOPA fiber laser on either channel ("FLC",
// "FLC2") and the plain PWM channels 0..7 ("CPWM<n>=<Hz>,<duty>"). The commands
// only set values; "laser" reports the two standard channels as
// "LASER<ch1>,<ch2>" with 1 for on. Every change is described in a line of
// its own, which the controller writes to its debug log, so that a user can
// see what the outputs would do.
//
// Also the height adjuster of the same board: its capacitor frequency, which
// drifts a little between reads as a real sensor's does, its reference value
// and its parameter listing.
#ifndef SIM_LASERSTATE_H
#define SIM_LASERSTATE_H

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace sim {

class CLaserState
{
public:
    static constexpr double kCapacitorHz = 152340;
    static constexpr int kReferenceValue = 1500;

    // Applies one command in lower case ("spwm 50000,50", "spwm2 open",
    // "opwm 1,2,3,4,5,6", "flc pw,100", ...). False when the text is not such
    // a command or its values do not parse; nothing changes then. On success
    // `change` receives what changed ("SPWM channel 1: 50000 Hz, duty 50 %").
    bool Apply(std::string_view lowerCommand, std::string& change);
    static bool IsLaserKeyword(std::string_view lowerCommand);
    // "cpwm2=1000.000,50.000": channel 0..7, frequency from 0 Hz, duty 0..100 %.
    bool ApplyChannelPwm(std::string_view lowerCommand);

    bool StandardOn(int channel) const;
    void AppendStatusReply(std::string& out) const;

    // The replies of the height adjuster's queries; each frequency read
    // moves on one step.
    std::string ReadCapacitorFrequency();
    std::string ReferenceValueText() const;
    std::string ParameterListing() const;

private:
    struct Standard
    {
        double frequency = 0;
        double duty = 0;
        bool on = false;
        double killerStart = 0;
        double killerIncrement = 0;
        bool killerOn = false;
    };
    struct Advanced
    {
        std::array<double, 6> values{};
        bool on = false;
    };
    struct Light
    {
        double frequency = 0;
        double duty = 0;
        bool on = false;
    };
    struct Fiber
    {
        double power = 0;
        double pulseWidth = 0;
        bool oscillator = false;
        bool amplifier = false;
        bool emergencyStop = false;
    };

    bool ApplyStandard(Standard& channel, std::string_view arguments, std::string& change);
    bool ApplyAdvanced(Advanced& channel, std::string_view arguments, std::string& change);
    bool ApplyLight(Light& channel, std::string_view arguments, std::string& change);
    bool ApplyFiber(Fiber& laser, std::string_view arguments, std::string& change);

    std::array<Standard, 2> m_standard;
    std::array<Advanced, 2> m_advanced;
    std::array<Light, 2> m_light;
    std::array<Fiber, 2> m_fiber;
    std::array<Light, 8> m_channelPwm;
    std::uint32_t m_capacitorReads = 0;
};

} // namespace sim

#endif
