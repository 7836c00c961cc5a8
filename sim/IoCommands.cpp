/*
 * Declares the I/O commands: reads and writes of whole digital words, analog channels by name or
 * by "#nD", and SIMIO, which reports or changes the simulated wiring. Each matcher tests the
 * lowercased line through FindAccess or a helper, and each runner repeats that lookup to get its
 * table entry and index before touching context.state.io. Analog entries carry member-function
 * pointers, so one read and one write runner serve every channel kind. SIMIO edits a copy of the
 * I/O state and stores it only when every setting was accepted.
 */
#include "sim/IoCommands.h"

#include "sim/NumberText.h"

#include <array>
#include <cstdint>
#include <optional>

namespace sim {
namespace {

struct WordName
{
    std::string_view name;
    IoWord word;
};

// Names are compared with the lowercased line, so "*GPOUT1" and "*gpout1" are the same command.
constexpr WordName kWords[] = {
    {"*gpin", IoWord::GeneralIn},     {"*gpout", IoWord::GeneralOut},  {"*exinl", IoWord::ExtInLow32},
    {"*exoutl", IoWord::ExtOutLow32}, {"*exinh", IoWord::ExtInHigh24}, {"*exouth", IoWord::ExtOutHigh24},
};

struct AnalogName
{
    std::string_view name;
    int channels;
    double (CIoWords::*read)(int) const;
    void (CIoWords::*write)(int, double);
};

// Each entry bounds its index by its own channel count and picks the CIoWords member to read or
// write.
constexpr AnalogName kAnalog[] = {
    {"*eai", kPreciseInputs, &CIoWords::PreciseInput, &CIoWords::SetPreciseInput},
    {"*ai", kAnalogInputs, &CIoWords::AnalogInput, &CIoWords::SetAnalogInput},
    {"*ao", kAnalogOutputs, &CIoWords::AnalogOutput, &CIoWords::SetAnalogOutput},
};

// "<name><index><rest>": the name, then digits, then a value or nothing.
struct IoAccess
{
    std::string_view index;
    std::string_view rest; // empty for a read, "=..." for a write
};

// Whether the line names `name` followed by an index. Names never contain
// one another followed by a digit ("*gpin1" is not "*gp" + "in1"), so one
// line fits at most one name.
bool SplitAccess(std::string_view lower, std::string_view name, IoAccess& access)
{
    if (!StartsWith(lower, name)) {
        return false;
    }
    // Example: "*gpout1=5" splits into index "1" and rest "=5", while "*ai3" gives index "3" and
    // an empty rest.
    std::string_view text = lower.substr(name.size());
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
        ++digits;
    }
    // A name without digits after it is no access, so "*gpin" alone matches nothing.
    if (digits == 0) {
        return false;
    }
    access = IoAccess{text.substr(0, digits), Trim(text.substr(digits))};
    return true;
}

// Serves both tables, since each entry type has a name member; access is overwritten by every
// attempt and holds the split of the entry returned.
template <typename Entry, std::size_t N>
const Entry* FindAccess(const Entry (&entries)[N], const CommandLine& line, bool write, IoAccess& access)
{
    for (const Entry& entry : entries) {
        // A read needs nothing after the index; a write needs text starting with "=", so "*ao1 5"
        // is neither.
        if (SplitAccess(line.lower, entry.name, access) && access.rest.empty() != write &&
            (!write || StartsWith(access.rest, "="))) {
            return &entry;
        }
    }
    return nullptr;
}

bool RunWordRead(CommandContext& context, const CommandLine& line, std::string& reply)
{
    IoAccess access;
    const WordName* entry = FindAccess(kWords, line, false, access);
    int group = 0;
    if (!ParseIndex(access.index, 1, 1, group)) {
        return false; // only group 1 exists
    }
    reply += std::to_string(context.state.io.Read(entry->word));
    return true;
}

bool RunWordWrite(CommandContext& context, const CommandLine& line, std::string& reply)
{
    IoAccess access;
    const WordName* entry = FindAccess(kWords, line, true, access);
    int group = 0;
    std::uint32_t value = 0;
    // substr(1) drops the "=" FindAccess required, so "*gpout1=255" hands "255" to ParseWord.
    if (!ParseIndex(access.index, 1, 1, group) || !ParseWord(access.rest.substr(1), value)) {
        return false;
    }
    context.state.io.Write(entry->word, value);
    reply = kAck;
    return true;
}

bool RunAnalogRead(CommandContext& context, const CommandLine& line, std::string& reply)
{
    IoAccess access;
    const AnalogName* entry = FindAccess(kAnalog, line, false, access);
    int channel = 0;
    // The range comes from the entry, so each channel kind accepts 1 up to its own count.
    if (!ParseIndex(access.index, 1, entry->channels, channel)) {
        return false;
    }
    // The read goes through the entry's member-function pointer on the shared I/O state.
    AppendNumber(reply, (context.state.io.*entry->read)(channel));
    return true;
}

bool RunAnalogWrite(CommandContext& context, const CommandLine& line, std::string& reply)
{
    IoAccess access;
    const AnalogName* entry = FindAccess(kAnalog, line, true, access);
    int channel = 0;
    double volts = 0;
    // Unlike the word write, the rest goes to ParseAssignment with its "=" still on.
    if (!ParseIndex(access.index, 1, entry->channels, channel) || !ParseAssignment(access.rest, volts)) {
        return false;
    }
    (context.state.io.*entry->write)(channel, volts);
    reply = kAck;
    return true;
}

// "#1D2.5" sets analog output 1.
bool IsAnalogOutputByMotor(const CommandLine& line)
{
    double volts = 0;
    // A D action without a number is not taken as an analog output.
    return line.motor != 0 && StartsWith(line.motorAction, "d") &&
           ParseNumber(line.motorAction.substr(1), volts);
}

bool RunAnalogOutputByMotor(CommandContext& context, const CommandLine& line, std::string& reply)
{
    double volts = 0;
    // Motor numbers above the count of analog outputs are refused; a successful write also makes
    // that motor the selected one.
    if (line.motor > kAnalogOutputs || !ParseNumber(line.motorAction.substr(1), volts)) {
        return false;
    }
    context.state.io.SetAnalogOutput(line.motor, volts);
    context.state.selectedMotor = line.motor;
    reply = kAck;
    return true;
}

// The input words a pattern can be given to, by the names of their reads.
constexpr WordName kInputs[] = {
    {"gpin1", IoWord::GeneralIn},
    {"exinl1", IoWord::ExtInLow32},
    {"exinh1", IoWord::ExtInHigh24},
};

bool IsWiring(const CommandLine& line)
{
    // "simio" must stand alone or be followed by a blank or tab, so "simiox" is not a wiring
    // command.
    return line.lower == "simio" || StartsWith(line.lower, "simio ") || StartsWith(line.lower, "simio\t");
}

std::optional<bool> ParseSwitch(std::string_view text)
{
    // Only these four spellings count; anything else, such as "yes" or "2", makes the setting
    // fail.
    if (text == "1" || text == "on") {
        return true;
    }
    if (text == "0" || text == "off") {
        return false;
    }
    return std::nullopt;
}

// What "SIMIO" reports and "SIMIO <settings>" takes, setting by setting.
std::string WiringText(const CIoWords& io)
{
    std::string text = std::string("PLUG=") + (io.HasLoopBackPlug() ? "1" : "0") +
                       " LOOPBACK=" + (io.HasAnalogLoopBack() ? "1" : "0");
    // Names are upper-cased for the report, and the command line is lowercased before ApplyWiring
    // reads it, so a report can be sent back as SIMIO settings.
    for (const WordName& input : kInputs) {
        std::string name(input.name);
        for (char& c : name) {
            c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        }
        text += " " + name + "=" + PatternText(io.Pattern(input.word));
    }
    return text;
}

// Applies "name=value" to a copy of the wiring; false for anything unknown.
bool ApplyWiring(CIoWords& io, std::string_view setting)
{
    const auto equals = setting.find('=');
    if (equals == std::string_view::npos) {
        return false;
    }
    // The split is at the first "=", so "gpin1=walk,250" gives name "gpin1" and value "walk,250".
    const std::string_view name = setting.substr(0, equals);
    const std::string_view value = setting.substr(equals + 1);
    if (name == "plug" || name == "loopback") {
        const std::optional<bool> on = ParseSwitch(value);
        if (!on) {
            return false;
        }
        name == "plug" ? io.SetLoopBackPlug(*on) : io.SetAnalogLoopBack(*on);
        return true;
    }
    for (const WordName& input : kInputs) {
        InputPattern pattern;
        if (name == input.name && ParsePattern(value, pattern)) {
            // A known input with a value ParsePattern refuses falls through to false; otherwise
            // SetPattern's own result decides.
            return io.SetPattern(input.word, pattern);
        }
    }
    return false;
}

bool RunWiring(CommandContext& context, const CommandLine& line, std::string& reply)
{
    // The text after "simio" holds the settings, and an empty rest asks for the report.
    std::string_view settings = Trim(line.lower.substr(std::string_view("simio").size()));
    if (settings.empty()) {
        reply = WiringText(context.state.io);
        return true;
    }
    // All or nothing: a line with one bad setting changes none.
    CIoWords io = context.state.io;
    std::string_view setting;
    // The first setting ApplyWiring refuses ends the command, and the partly changed copy is
    // discarded.
    while (TakeWord(settings, setting)) {
        if (!ApplyWiring(io, setting)) {
            return false;
        }
    }
    // Only here does the changed copy replace the live I/O state.
    context.state.io = io;
    reply = kAck;
    return true;
}

// Each entry gives a name, the syntax and reply text, where it may run, a matcher and a runner;
// the matchers build a scratch IoAccess only to test the line.
constexpr CommandSpec kCommands[] = {
    {"io.word-read", "`*GPIN1`, `*GPOUT1`, `*EXINL1`, `*EXOUTL1`, `*EXINH1`, `*EXOUTH1`",
     "the word as unsigned decimal; high words keep 24 bits; inputs as `SIMIO` wires them", InBuffer::Runs,
     [](const CommandLine& line) {
         IoAccess access;
         return FindAccess(kWords, line, false, access) != nullptr;
     },
     RunWordRead},
    {"io.word-write", "`*GPOUT1=n` (and the other words, inputs for tests)", "`OK`", InBuffer::Runs,
     [](const CommandLine& line) {
         IoAccess access;
         return FindAccess(kWords, line, true, access) != nullptr;
     },
     RunWordWrite},
    {"io.analog-read", "`*AIn`, `*EAIn`, `*AOn`",
     "volts; inputs nobody set read a plausible voltage with a few mV of ripple (`*EAIn` a few tens of uV)",
     InBuffer::Runs,
     [](const CommandLine& line) {
         IoAccess access;
         return FindAccess(kAnalog, line, false, access) != nullptr;
     },
     RunAnalogRead},
    {"io.analog-write", "`*AOn=v`, `*AIn=v`, `*EAIn=v` (inputs for tests)", "`OK`", InBuffer::Runs,
     [](const CommandLine& line) {
         IoAccess access;
         return FindAccess(kAnalog, line, true, access) != nullptr;
     },
     RunAnalogWrite},
    {"io.analog-output", "`#nDv`",
     "`OK`, analog output n (1..4) to v volts; `*AOn` reads it back, and so does `*AIn` with the analog "
     "loop-back on",
     InBuffer::Runs, IsAnalogOutputByMotor, RunAnalogOutputByMotor},
    {"io.wiring", "`SIMIO`, `SIMIO PLUG=1 LOOPBACK=1 GPIN1=walk,250 EXINL1=count EXINH1=toggle,100`",
     "`PLUG=0 LOOPBACK=0 GPIN1=fixed EXINL1=fixed EXINH1=fixed` / `OK`: the loop-back plug (extended "
     "inputs read 0xAAA9AAA9), the analog loop-back (`*AIn` reads output n) and the input patterns "
     "`fixed`, `walk`, `count`, `toggle` with a period in ms (simulator only)",
     InBuffer::Runs, IsWiring, RunWiring},
};

} // namespace

// The table is static, so the span stays valid for the program's life.
std::span<const CommandSpec> CIoCommands::Declarations()
{
    return kCommands;
}

} // namespace sim
