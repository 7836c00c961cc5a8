#pragma once

#include <optional>
#include <string>
#include <string_view>

// The command texts of the laser outputs. Channel 0 is the controller's
// first channel ("SPWM"), channel 1 its second, which carries a "2" after
// the command word ("SPWM2"). Numbers are written the way C's "%d" and "%f"
// write them whatever the process locale.
namespace LaserCommand {

// "SPWM" or "SPWM2" for the channel.
std::string Word(std::string_view word, int channel);

// A frequency typed in kHz as the whole hertz the commands carry, truncated;
// nothing for a frequency that is not above 0 or does not fit the command's
// 32-bit number. A value typed with few decimals is taken as typed: 2.3 kHz is
// 2300 Hz, not the 2299 that 2.3 × 1000 gives in binary.
std::optional<int> FrequencyHz(double kHz);

// "SPWM2 20000,50.000000": word (SPWM or EPWM) and channel, Hz, duty in percent.
std::string SetFrequencyAndDuty(std::string_view word, int channel, int hz, double duty);
// "SPWM2 OPEN" / "SPWM2 CLOSE".
std::string Switch(std::string_view word, int channel, bool on);
// "SPWM2 FPS 10.000000,2.000000" / "SPWM2 FPS OPEN".
std::string FirstPulseKiller(int channel, double start, double increment);
std::string FirstPulseKillerSwitch(int channel, bool on);
// "OPWM2 10,20,5,3,30,40": H_A, L_A, DELAY_A, AB_NUM, H_B, L_B.
std::string Advanced(int channel, int ha, int la, int delayA, int abNum, int hb, int lb);
// "FLC2 PW,100", "FLC QW,200.000000", "FLC2 CL".
std::string Fiber(int channel, std::string_view item, int value);
std::string FiberReal(int channel, std::string_view item, double value);
std::string FiberClear(int channel);

// The pulse width in µs of a frequency in kHz and a duty in percent: the
// period times the duty fraction; nothing when the frequency is not above 0.
std::optional<double> PulseWidthUs(double kHz, double duty);

// A first-pulse killer value typed in µs as the percent of the PWM period
// that "SPWM FPS" takes: value × 100 / period in µs.
double PercentOfPeriod(double valueUs, double kHz);

} // namespace LaserCommand
