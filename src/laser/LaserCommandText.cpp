/*
 * Builds each laser command text from a command word, an optional channel suffix and numbers
 * written by the decimal helpers. It also converts typed values into what those commands carry:
 * whole hertz from kHz, a pulse width from frequency and duty, and a microsecond value as a
 * percent of the period.
 */
#include "laser/LaserCommandText.h"

#include "app/base/DecimalText.h"

#include <cmath>
#include <limits>

namespace LaserCommand {
namespace {

// Six decimals, the count "%f" writes, so a duty of 50 is sent as 50.000000.
constexpr int kFixedDigits = 6; // "%f"

std::string Fixed(double value)
{
    return FormatFixed(value, kFixedDigits);
}

} // namespace

std::string Word(std::string_view word, int channel)
{
    std::string text(word);
    // Only channel 1 gets the suffix; 0 and any other value give the bare word.
    if (channel == 1)
        text += '2';
    return text;
}

std::optional<int> FrequencyHz(double kHz)
{
    if (!std::isfinite(kHz) || kHz <= 0)
        return std::nullopt;
    // Rounded to a millionth of a hertz first: what the user typed with a
    // few decimals must not lose a hertz to binary representation.
    const double hz = std::trunc(std::round(kHz * 1000.0 * 1e6) / 1e6);
    // For 2.3 kHz, 2.3 × 1000 × 1e6 rounds to 2300000000, which divides back to 2300 and truncates
    // to 2300 Hz. For 0.0004 kHz the result is 0.4 Hz, which truncates to 0 and is refused here.
    // The upper bound keeps the cast to int defined.
    if (hz < 1 || hz > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(hz);
}

std::string SetFrequencyAndDuty(std::string_view word, int channel, int hz, double duty)
{
    return Word(word, channel) + ' ' + FormatDecimal(hz) + ',' + Fixed(duty);
}

std::string Switch(std::string_view word, int channel, bool on)
{
    return Word(word, channel) + (on ? " OPEN" : " CLOSE");
}

std::string FirstPulseKiller(int channel, double start, double increment)
{
    return Word("SPWM", channel) + " FPS " + Fixed(start) + ',' + Fixed(increment);
}

std::string FirstPulseKillerSwitch(int channel, bool on)
{
    return Word("SPWM", channel) + (on ? " FPS OPEN" : " FPS CLOSE");
}

std::string Advanced(int channel, int ha, int la, int delayA, int abNum, int hb, int lb)
{
    std::string text = Word("OPWM", channel) + ' ';
    bool first = true;
    // Joins the six values in command order, separated by commas without spaces; only the first
    // gets no leading comma.
    for (int value : {ha, la, delayA, abNum, hb, lb}) {
        if (!first)
            text += ',';
        text += FormatDecimal(value);
        first = false;
    }
    return text;
}

std::string Fiber(int channel, std::string_view item, int value)
{
    return Word("FLC", channel) + ' ' + std::string(item) + ',' + FormatDecimal(value);
}

std::string FiberReal(int channel, std::string_view item, double value)
{
    return Word("FLC", channel) + ' ' + std::string(item) + ',' + Fixed(value);
}

std::string FiberClear(int channel)
{
    return Word("FLC", channel) + " CL";
}

std::optional<double> PulseWidthUs(double kHz, double duty)
{
    if (!std::isfinite(kHz) || kHz <= 0)
        return std::nullopt;
    // For 20 kHz and 50 %, the period is 1000 / 20 = 50 µs and the width is half of it, 25 µs.
    return 1000.0 / kHz * duty / 100.0;
}

double PercentOfPeriod(double valueUs, double kHz)
{
    // There is no test for zero here: Open calls this only after FrequencyHz accepted the
    // frequency. At 20 kHz the period is 50 µs, so 10 µs gives 10 × 100 / 50 = 20 %.
    const double periodUs = 1000.0 / kHz;
    return valueUs * 100.0 / periodUs;
}

} // namespace LaserCommand
