/*
 * Turns the vek-sim argument list into a CServerOptions. Flags without a value are handled inline.
 * Options with a value are looked up in a static table of handlers; each handler validates the
 * text and writes one field, or returns a reason. The parser prefixes that reason with the option
 * name. After every argument has been consumed, two checks run. The motor count falls back to the
 * kind's default unless --motors was given, and the travel limits must be ordered.
 */
#include "sim/ServerOptions.h"

#include "sim/MotionModel.h"
#include "sim/NumberText.h"
#include "sim/VariableDefaults.h"

#include <arpa/inet.h>
#include <functional>
#include <map>

namespace sim {
namespace {

// `upper` must already be upper case; only ASCII a to z in `text` is folded, so "gpin1" matches
// "GPIN1" but other letters must match exactly.
bool EqualsNoCase(std::string_view text, std::string_view upper)
{
    if (text.size() != upper.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'a' && text[i] <= 'z' ? static_cast<char>(text[i] - 'a' + 'A') : text[i];
        if (c != upper[i]) {
            return false;
        }
    }
    return true;
}

// Inclusive on both ends: for --port, both 0 and 65535 are accepted.
bool ParseBounded(const std::string& text, std::int64_t min, std::int64_t max, std::int64_t& value)
{
    return ParseInteger(text, value) && value >= min && value <= max;
}

using ValueHandler =
    std::function<bool(const std::string& value, CServerOptions& options, std::string& error)>;

// The returned handler's message lacks the option name; ParseServerOptions prepends it, giving for
// example "--motors expects a whole number from 1 to ...".
ValueHandler IntegerOption(std::int64_t min, std::int64_t max,
                           std::function<void(CServerOptions&, std::int64_t)> set)
{
    return [min, max, set](const std::string& value, CServerOptions& options, std::string& error) {
        std::int64_t number = 0;
        if (!ParseBounded(value, min, max, number)) {
            error = "expects a whole number from " + std::to_string(min) + " to " + std::to_string(max);
            return false;
        }
        set(options, number);
        return true;
    };
}

// A switch place in counts, or "off".
ValueHandler SwitchOption(double off, double TravelSettings::*place)
{
    // `place` is a pointer to a TravelSettings member, so one factory serves all three switch
    // options. For --neg-limit, the off value passed in is the negative of TravelSettings::kNone,
    // so an off negative limit lies below an off positive limit and the order check at the end of
    // ParseServerOptions still passes.
    return [off, place](const std::string& value, CServerOptions& options, std::string& error) {
        double number = 0;
        // Only the exact lower-case word "off" is recognised; "OFF" goes to ParseNumber.
        if (value == "off") {
            number = off;
        } else if (!ParseNumber(value, number)) {
            error = "expects a position in counts or \"off\"";
            return false;
        }
        options.travel.*place = number;
        return true;
    };
}

const std::map<std::string, ValueHandler>& ValueOptions()
{
    // Built once on the first call (a function-local static), then shared by every later parse.
    // The keys are exact option names, including the leading "--".
    static const std::map<std::string, ValueHandler> options = {
        {"--port",
         IntegerOption(0, 65535, [](CServerOptions& o, std::int64_t v) { o.port = static_cast<int>(v); })},
        {"--bind",
         [](const std::string& value, CServerOptions& options, std::string& error) {
             in_addr address{};
             // inet_pton returns 1 only for a complete dotted IPv4 address. The text is kept as
             // given, not as the parsed address.
             if (inet_pton(AF_INET, value.c_str(), &address) != 1) {
                 error = "expects an IPv4 address such as 127.0.0.1";
                 return false;
             }
             options.bindAddress = value;
             return true;
         }},
        {"--local",
         [](const std::string& value, CServerOptions& options, std::string& error) {
             // sun_path holds 108 bytes with the terminating zero.
             if (value.empty() || value.size() > 107) {
                 error = "expects a socket path of 1 to 107 characters";
                 return false;
             }
             options.localPath = value;
             return true;
         }},
        {"--state",
         [](const std::string& value, CServerOptions& options, std::string& error) {
             if (value.empty()) {
                 error = "expects a folder";
                 return false;
             }
             options.stateFolder = value;
             return true;
         }},
        {"--core-dump",
         [](const std::string& value, CServerOptions& options, std::string& error) {
             if (value.empty()) {
                 error = "expects a file";
                 return false;
             }
             options.coreDumpPath = value;
             return true;
         }},
        {"--firmware",
         [](const std::string& value, CServerOptions& options, std::string& error) {
             std::int64_t date = 0;
             // Exactly eight characters are required before the date check, so a shorter number
             // such as "2024" is refused even if it parses.
             if (value.size() != 8 || !ParseInteger(value, date) ||
                 !SimIdentity::IsValidFirmware(static_cast<int>(date))) {
                 error = "expects a date YYYYMMDD";
                 return false;
             }
             options.identity.firmware = static_cast<int>(date);
             return true;
         }},
        {"--motors",
         IntegerOption(1, kMaxMotors,
                       [](CServerOptions& o, std::int64_t v) { o.identity.motors = static_cast<int>(v); })},
        {"--kind",
         [](const std::string& value, CServerOptions& options, std::string& error) {
             if (!SimIdentity::IsValidKind(value)) {
                 error = "expects 1 to 32 letters, digits, '-', '_' or '.'";
                 return false;
             }
             options.identity.kind = value;
             return true;
         }},
        {"--servo-ms",
         [](const std::string& value, CServerOptions& options, std::string& error) {
             double period = 0;
             // The bounds come from CMotionModel, so the limits in the error text must match them.
             if (!ParseNumber(value, period) || period < CMotionModel::kMinPeriodMs ||
                 period > CMotionModel::kMaxPeriodMs) {
                 error = "expects a period from 0.1 to 100 ms";
                 return false;
             }
             options.servoMs = period;
             return true;
         }},
        {"--neg-limit", SwitchOption(-TravelSettings::kNone, &TravelSettings::negativeLimit)},
        {"--pos-limit", SwitchOption(TravelSettings::kNone, &TravelSettings::positiveLimit)},
        {"--home-switch", SwitchOption(TravelSettings::kNone, &TravelSettings::homeSwitch)},
        {"--idle-timeout-ms",
         IntegerOption(100, 86400000, [](CServerOptions& o, std::int64_t v) { o.limits.idleMs = v; })},
        {"--frame-timeout-ms",
         IntegerOption(100, 600000, [](CServerOptions& o, std::int64_t v) { o.limits.frameMs = v; })},
        {"--delay-ms",
         IntegerOption(0, 600000,
                       [](CServerOptions& o, std::int64_t v) { o.faults.delayMs = static_cast<int>(v); })},
        {"--refuse-upload", IntegerOption(0, 255,
                                          [](CServerOptions& o, std::int64_t v) {
                                              // Repeatable: each occurrence appends, and a kind
                                              // given twice appears twice in the list.
                                              o.faults.refusedUploads.push_back(
                                                  static_cast<std::uint32_t>(v));
                                          })},
        {"--input-pattern",
         [](const std::string& value, CServerOptions& options, std::string& error) {
             static constexpr std::pair<std::string_view, IoWord> kInputs[] = {
                 {"GPIN1", IoWord::GeneralIn},
                 {"EXINL1", IoWord::ExtInLow32},
                 {"EXINH1", IoWord::ExtInHigh24}};
             // Split at the first '='. With no '=', every entry in the loop fails and the generic
             // error below is reported.
             const auto equals = value.find('=');
             InputPattern pattern;
             for (const auto& [name, word] : kInputs) {
                 // The pattern text after '=' is parsed only for the input name that matches, so
                 // "exinl1=walk" is stored for EXINL1. Each accepted option appends a pattern, so
                 // the option is repeatable.
                 if (equals != std::string::npos &&
                     EqualsNoCase(std::string_view(value).substr(0, equals), name) &&
                     ParsePattern(std::string_view(value).substr(equals + 1), pattern)) {
                     options.io.patterns.emplace_back(word, pattern);
                     return true;
                 }
             }
             error = "expects GPIN1, EXINL1 or EXINH1 = fixed, walk, count or toggle, with an optional "
                     "\",<period ms>\" from 10 to 3600000";
             return false;
         }},
        {"--drop-after", IntegerOption(1, 1000000000,
                                       [](CServerOptions& o, std::int64_t v) {
                                           o.faults.dropAfter = static_cast<std::uint64_t>(v);
                                       })},
    };
    return options;
}

} // namespace

// Later occurrences of a single-valued option overwrite earlier ones; --refuse-upload and
// --input-pattern accumulate instead.
bool ParseServerOptions(const std::vector<std::string>& arguments, CServerOptions& options,
                        std::string& error)
{
    // Tracks whether the user fixed the motor count, so the kind's default is applied only when
    // they did not, whatever order --kind and --motors come in.
    bool motorsGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::string value;
        bool inlineValue = false;
        // The "name=value" form is split only for names starting with "--". "-h=1" stays whole and
        // is reported as an unknown option.
        if (auto equals = name.find('='); StartsWith(name, "--") && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
            inlineValue = true;
        }
        // Options that take no value; giving one with '=' is an error rather than being ignored.
        if (name == "--help" || name == "-h" || name == "--pty" || name == "--garble" ||
            name == "--garble-header" || name == "--refuse-downloads" || name == "--io-plug" ||
            name == "--analog-loopback" || name == "--no-height-queries") {
            if (inlineValue) {
                error = name + " takes no value";
                return false;
            }
            if (name == "--pty") {
                options.pty = true;
            } else if (name == "--garble") {
                options.faults.garble = GarbleMode::Payload;
            } else if (name == "--garble-header") {
                options.faults.garble = GarbleMode::Header;
            } else if (name == "--refuse-downloads") {
                options.faults.refuseDownloads = true;
            } else if (name == "--io-plug") {
                options.io.loopBackPlug = true;
            } else if (name == "--analog-loopback") {
                options.io.analogLoopBack = true;
            } else if (name == "--no-height-queries") {
                options.identity.heightQueries = false;
            } else {
                options.help = true;
            }
            continue;
        }
        // Anything that is neither a known flag nor a table key is refused, so a stray positional
        // argument ends the parse.
        auto handler = ValueOptions().find(name);
        if (handler == ValueOptions().end()) {
            error = "unknown option " + name;
            return false;
        }
        if (!inlineValue) {
            if (i + 1 >= arguments.size()) {
                error = name + " needs a value";
                return false;
            }
            // The next argument is taken as the value whatever it looks like, so "--state --pty"
            // sets the state folder to "--pty".
            value = arguments[++i];
        }
        // The handler leaves its own message in `error`; it is rewritten here to lead with the
        // option name.
        if (!handler->second(value, options, error)) {
            error = name + " " + error;
            return false;
        }
        motorsGiven = motorsGiven || name == "--motors";
    }
    // Applied after the loop so that a --kind given after --motors cannot override an explicit
    // count.
    if (!motorsGiven) {
        options.identity.motors = SimIdentity::DefaultMotorsFor(options.identity.kind);
    }
    // Strictly below: equal limits, such as 100 and 100, are refused.
    if (!(options.travel.negativeLimit < options.travel.positiveLimit)) {
        error = "--neg-limit must lie below --pos-limit";
        return false;
    }
    return true;
}

std::string ServerUsage()
{
    // Fixed text that does not read the option defaults or ranges, so a change to a default or a
    // bound must be made here as well.
    return "Usage: vek-sim [options]\n"
           "The virtual VEK controller: speaks the controller's command language over the VEK wire "
           "protocol.\n"
           "\n"
           "  --port N           TCP port on the bind address (default 5000; 0 picks a free port)\n"
           "  --bind ADDR        IPv4 address to listen on (default 127.0.0.1)\n"
           "  --pty              also serve a pseudo-terminal (the serial line); prints its device\n"
           "  --local PATH       also serve the PCIE stand-in on a Unix socket at PATH\n"
           "  --state DIR        folder of the saved state (\"save\"); without it the state lives in memory\n"
           "  --firmware DATE    firmware date YYYYMMDD reported by \"ver\" (default 20240315)\n"
           "  --kind NAME        controller kind reported by \"ver\" and \"#N\" (default VEK-SIM;\n"
           "                     a kind holding KTQ has 12 motors)\n"
           "  --motors N         motor count reported by \"#N\", 1 to 32 (default 8, or 12 for KTQ kinds)\n"
           "  --no-height-queries\n"
           "                     answer the height adjuster's ^PRT_25; ^PRT_27; ^PRT_28; as unrecognised,\n"
           "                     as firmware without them does\n"
           "  --core-dump FILE   file served as the core dump (upload kind 8); default coredump.gz in the\n"
           "                     state folder, and without one the upload is refused\n"
           "  --idle-timeout-ms N\n"
           "                     close a connection that sends nothing for N ms, 100 to 86400000\n"
           "                     (default 300000: five minutes); the client library connects again\n"
           "                     by itself on its next call\n"
           "  --frame-timeout-ms N\n"
           "                     close a connection whose frame stops arriving for N ms, 100 to\n"
           "                     600000 (default 10000)\n"
           "\n"
           "Motion:\n"
           "  --servo-ms MS      servo period, 0.1 to 100 ms (default 1)\n"
           "  --neg-limit C      negative travel limit of every motor, counts or off (default -50000)\n"
           "  --pos-limit C      positive travel limit, counts or off (default 450000)\n"
           "  --home-switch C    home switch, counts or off (default -10000); \"HM\" runs to it\n"
           "                     at Ix25 and makes it position 0. Places are counts of the motor's\n"
           "                     position at start; \"#nSIMAXIS=neg,pos,home\" changes one motor\n"
           "\n"
           "I/O (also at run time with \"SIMIO\"):\n"
           "  --io-plug          the extended I/O loop-back plug: the extended inputs read 0xAAA9AAA9\n"
           "  --analog-loopback  analog input n reads what \"#nD\" set on analog output n\n"
           "  --input-pattern WORD=PATTERN\n"
           "                     input word GPIN1, EXINL1 or EXINH1 follows fixed, walk, count or toggle,\n"
           "                     optionally \",<period ms>\" (default 500); repeatable\n"
           "\n"
           "Fault injection for tests:\n"
           "  --delay-ms N       wait N ms before every reply except the HELLO reply\n"
           "  --drop-after N     close a connection when its command N+1 (COMMAND or SEND_LINE) arrives\n"
           "  --garble           COMMAND replies carry random bytes instead of the reply text\n"
           "  --garble-header    COMMAND replies are sent with a broken frame header\n"
           "  --refuse-upload K  refuse file uploads of kind K (repeatable)\n"
           "  --refuse-downloads refuse every file download at its end, with an error message\n"
           "\n"
           "  --help             this text\n"
           "\n"
           "Prints \"vek-sim listening on ADDR:PORT\" (and \"vek-sim pty DEVICE\", \"vek-sim local PATH\")\n"
           "once it serves. SIGTERM and SIGINT end it.\n";
}

} // namespace sim
