/*
 * Parses lower-cased laser commands into per-channel state and builds the text of the replies.
 * Apply finds the base keyword, takes a trailing '2' as the second channel, writes a "NAME channel
 * n: " prefix into `change`, then hands the arguments to the Apply function for that kind, which
 * updates the struct and appends the detail. Channel PWM commands go through ApplyChannelPwm
 * instead, which fills no `change`. The capacitor frequency reply steps through a fixed wander
 * table using a read counter, so repeated reads drift and then cycle.
 */
#include "sim/LaserState.h"

#include "sim/NumberText.h"

#include <iterator>
#include <vector>

namespace sim {
namespace {

// `rest` is already trimmed; `channel` is an index into the two-element arrays.
struct Keyword
{
    std::string_view word;
    std::string_view rest;
    int channel; // 0 or 1
};

// Splits "spwm2 open" into the word without its channel digit, the channel and
// the arguments.
bool SplitKeyword(std::string_view text, std::string_view base, Keyword& keyword)
{
    if (!StartsWith(text, base)) {
        return false;
    }
    std::string_view rest = text.substr(base.size());
    int channel = 0;
    // Only '2' picks the second channel. For example, "spwm2 open" leaves channel 1 and rest "
    // open", which trims to "open".
    if (!rest.empty() && rest.front() == '2') {
        channel = 1;
        rest.remove_prefix(1);
    }
    // Rejects words that merely start with the base, such as "spwmx" or "spwm1". A bare "spwm"
    // passes with empty arguments.
    if (!rest.empty() && rest.front() != ' ' && rest.front() != '\t') {
        return false;
    }
    keyword = Keyword{base, Trim(rest), channel};
    return true;
}

// "a,b,c" with blanks allowed around the numbers; exactly `count` numbers.
bool ParseList(std::string_view text, std::size_t count, std::vector<double>& values)
{
    // Example: "50000, 50" splits at the comma into "50000" and " 50". The count is checked only
    // after every piece has parsed, so "1,2,3" with a count of 2 fails.
    values.clear();
    while (true) {
        auto comma = text.find(',');
        double value = 0;
        // With no comma left, substr(0, npos) takes the rest of the text as the last number.
        if (!ParseNumber(text.substr(0, comma), value)) {
            return false;
        }
        values.push_back(value);
        if (comma == std::string_view::npos) {
            break;
        }
        text.remove_prefix(comma + 1);
    }
    return values.size() == count;
}

bool ParseSwitch(std::string_view text, bool& on)
{
    // Exact words only: "open" sets the flag and "close" clears it. Any other text leaves the flag
    // alone.
    if (text == "open") {
        on = true;
        return true;
    }
    if (text == "close") {
        on = false;
        return true;
    }
    return false;
}

constexpr std::string_view kLaserWords[] = {"spwm", "opwm", "epwm", "flc"};

std::string FrequencyAndDuty(double frequency, double duty)
{
    return FormatNumber(frequency) + " Hz, duty " + FormatNumber(duty) + " %";
}

} // namespace

bool CLaserState::IsLaserKeyword(std::string_view lowerCommand)
{
    Keyword keyword;
    for (auto word : kLaserWords) {
        if (SplitKeyword(lowerCommand, word, keyword)) {
            return true;
        }
    }
    return false;
}

bool CLaserState::Apply(std::string_view lowerCommand, std::string& change)
{
    Keyword keyword;
    // Both lambdas read `keyword` lazily, so they see whatever the SplitKeyword call that just
    // succeeded filled in.
    auto index = [&keyword] { return static_cast<std::size_t>(keyword.channel); };
    // "SPWM channel 2: " before what the command changed.
    auto named = [&keyword, &change](std::string_view word) {
        change.assign(word);
        change += " channel ";
        change += std::to_string(keyword.channel + 1);
        change += ": ";
    };
    if (SplitKeyword(lowerCommand, "spwm", keyword)) {
        named("SPWM");
        return ApplyStandard(m_standard[index()], keyword.rest, change);
    }
    if (SplitKeyword(lowerCommand, "opwm", keyword)) {
        named("OPWM");
        return ApplyAdvanced(m_advanced[index()], keyword.rest, change);
    }
    if (SplitKeyword(lowerCommand, "epwm", keyword)) {
        named("EPWM");
        return ApplyLight(m_light[index()], keyword.rest, change);
    }
    if (SplitKeyword(lowerCommand, "flc", keyword)) {
        named("FLC");
        return ApplyFiber(m_fiber[index()], keyword.rest, change);
    }
    return false;
}

bool CLaserState::ApplyStandard(Standard& channel, std::string_view arguments, std::string& change)
{
    std::vector<double> values;
    // "fps" arguments address the first-pulse killer: "fps open" or "fps close" switches it, and
    // "fps 10,2" sets its start and increment.
    if (StartsWith(arguments, "fps")) {
        std::string_view rest = Trim(arguments.substr(3));
        if (ParseSwitch(rest, channel.killerOn)) {
            change += channel.killerOn ? "first-pulse killer on" : "first-pulse killer off";
            return true;
        }
        if (!ParseList(rest, 2, values)) {
            return false;
        }
        channel.killerStart = values[0];
        channel.killerIncrement = values[1];
        change +=
            "first-pulse killer start " + FormatNumber(values[0]) + ", increment " + FormatNumber(values[1]);
        return true;
    }
    if (ParseSwitch(arguments, channel.on)) {
        change += channel.on ? "on" : "off";
        return true;
    }
    if (!ParseList(arguments, 2, values)) {
        return false;
    }
    channel.frequency = values[0];
    channel.duty = values[1];
    change += FrequencyAndDuty(values[0], values[1]);
    return true;
}

bool CLaserState::ApplyAdvanced(Advanced& channel, std::string_view arguments, std::string& change)
{
    std::vector<double> values;
    if (ParseSwitch(arguments, channel.on)) {
        change += channel.on ? "on" : "off";
        return true;
    }
    // Needs exactly as many numbers as there are fields (six), taken in the order of kNames.
    if (!ParseList(arguments, channel.values.size(), values)) {
        return false;
    }
    // The order the command takes them in.
    constexpr std::string_view kNames[] = {"H_A", "L_A", "DELAY_A", "AB_NUM", "H_B", "L_B"};
    for (std::size_t i = 0; i < channel.values.size(); ++i) {
        channel.values[i] = values[i];
        change += (i == 0 ? "" : " ");
        change += kNames[i];
        change += ' ';
        change += FormatNumber(values[i]);
    }
    return true;
}

bool CLaserState::ApplyLight(Light& channel, std::string_view arguments, std::string& change)
{
    std::vector<double> values;
    if (ParseSwitch(arguments, channel.on)) {
        change += channel.on ? "on" : "off";
        return true;
    }
    if (!ParseList(arguments, 2, values)) {
        return false;
    }
    channel.frequency = values[0];
    channel.duty = values[1];
    change += FrequencyAndDuty(values[0], values[1]);
    return true;
}

bool CLaserState::ApplyFiber(Fiber& laser, std::string_view arguments, std::string& change)
{
    // "cl" resets every fiber field to its default, including the emergency stop.
    if (arguments == "cl") {
        laser = Fiber{};
        change += "cleared";
        return true;
    }
    // Takes "item,value". For example, "pw,100" sets the power to 100 and appends "power 100 W".
    // Other items are refused only after the value has parsed.
    auto comma = arguments.find(',');
    if (comma == std::string_view::npos) {
        return false;
    }
    std::string_view item = Trim(arguments.substr(0, comma));
    double value = 0;
    if (!ParseNumber(arguments.substr(comma + 1), value)) {
        return false;
    }
    // Any nonzero value counts as on.
    auto onOff = [value] { return value != 0 ? std::string("on") : std::string("off"); };
    if (item == "pw") {
        laser.power = value;
        change += "power " + FormatNumber(value) + " W";
    } else if (item == "qw") {
        laser.pulseWidth = value;
        change += "Q pulse width " + FormatNumber(value) + " ns";
    } else if (item == "mo") {
        laser.oscillator = value != 0;
        change += "main oscillator " + onOff();
    } else if (item == "pa") {
        laser.amplifier = value != 0;
        change += "power amplifier " + onOff();
    } else if (item == "es") {
        laser.emergencyStop = value != 0;
        change += "emergency stop " + onOff();
    } else {
        return false;
    }
    return true;
}

bool CLaserState::ApplyChannelPwm(std::string_view lowerCommand)
{
    if (!StartsWith(lowerCommand, "cpwm")) {
        return false;
    }
    std::string_view rest = lowerCommand.substr(4);
    std::uint32_t channel = 0;
    std::size_t used = 0;
    // The channel number is limited to the last index, 7, and `used` reports how many characters
    // it took.
    if (!TakeUnsigned(rest, static_cast<std::uint32_t>(m_channelPwm.size() - 1), channel, used)) {
        return false;
    }
    rest = Trim(rest.substr(used));
    std::vector<double> values;
    // The checks short-circuit, so values are indexed only after ParseList has produced exactly
    // two. Negative frequency and duty outside 0..100 are refused. Example: "cpwm2=1000,50" sets
    // channel 2 to 1000 Hz at 50 %.
    if (rest.empty() || rest.front() != '=' || !ParseList(rest.substr(1), 2, values) || values[0] < 0 ||
        values[1] < 0 || values[1] > 100) {
        return false;
    }
    m_channelPwm[channel].frequency = values[0];
    m_channelPwm[channel].duty = values[1];
    // The channel counts as on exactly when its duty is above zero.
    m_channelPwm[channel].on = values[1] > 0;
    return true;
}

bool CLaserState::StandardOn(int channel) const
{
    // Channels are 1-based here and map to m_standard[0] and [1]; any other number reads as off.
    return (channel == 1 || channel == 2) && m_standard[static_cast<std::size_t>(channel - 1)].on;
}

std::string CLaserState::ReadCapacitorFrequency()
{
    // A slow wander of a few hertz, as the gap to the work piece breathes.
    constexpr int kWander[] = {0, 3, 7, 4, -2, -6, -3, 1};
    // Example: the third read (counter 2) adds 7 and gives "152347 Hz". The 8-step cycle survives
    // the counter wrapping at 2^32, because 2^32 is a multiple of 8.
    const int step = kWander[m_capacitorReads % std::size(kWander)];
    ++m_capacitorReads;
    return FormatNumber(kCapacitorHz + step) + " Hz";
}

std::string CLaserState::ReferenceValueText() const
{
    return std::to_string(kReferenceValue);
}

std::string CLaserState::ParameterListing() const
{
    // Each line ends in "\r\n", including the last.
    return "Height adjuster parameters\r\n"
           "Reference value: " +
           std::to_string(kReferenceValue) +
           "\r\n"
           "Capacitor frequency at contact: 148000 Hz\r\n"
           "Capacitor frequency at 10 mm: 152340 Hz\r\n"
           "Follow gain: 1.25\r\n"
           "Follow height: 1.000 mm\r\n";
}

// Appends to `out` rather than replacing it, giving for example "LASER1,0".
void CLaserState::AppendStatusReply(std::string& out) const
{
    out += "LASER";
    out += StandardOn(1) ? '1' : '0';
    out += ',';
    out += StandardOn(2) ? '1' : '0';
}

} // namespace sim
