/*
 * Turns vekctl's arguments into Options in two passes. ParseOptions walks the arguments once. It
 * takes --type, --param and --port in either "--name value" or "--name=value" form and collects
 * everything else as words. Only after the loop does it fill in per-type defaults for any param
 * and port not given, so option order does not matter. ParseAction then reads the words as an
 * upload, download or gather action, or keeps them as commands to send.
 */
#include "tools/VekCtlOptions.h"

#include "vek/vek.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace vekctl {
namespace {

// Accepts only a whole decimal int. Empty text, trailing characters, a leading "+" and values
// outside int's range all give nullopt. For example, "42" gives 42, while "42x" and "" give
// nothing.
std::optional<int> ParseNumber(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> ParseType(std::string_view text)
{
    // Names must match exactly in lower case, so "TCP" is refused.
    if (text == "tcp") {
        return VEK_COMM_TCP;
    }
    if (text == "serial") {
        return VEK_COMM_RS232;
    }
    if (text == "pcie") {
        return VEK_COMM_PCIE;
    }
    return std::nullopt;
}

// "--name value" or "--name=value"; advances `at` past what it used.
bool TakeOptionValue(const std::vector<std::string>& args, std::size_t& at, std::string_view name,
                     std::string& value, std::string& error)
{
    const std::string& arg = args[at];
    // The "=" form needs the "=" right after the name, so "--typex" is not taken as "--type".
    // IsOption has already matched the name.
    if (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 && arg[name.size()] == '=') {
        value = arg.substr(name.size() + 1);
        return true;
    }
    // The spaced form takes the next argument whatever it is, even one starting with "--". It
    // moves `at` onto that argument so the caller's loop skips it.
    if (at + 1 >= args.size()) {
        error = std::string(name) + " needs a value";
        return false;
    }
    value = args[++at];
    return true;
}

bool IsOption(const std::string& arg, std::string_view name)
{
    // Matches the bare name or name=..., but not a longer option that shares the prefix.
    return arg == name ||
           (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 && arg[name.size()] == '=');
}

bool ParseAction(const std::vector<std::string>& words, Options& options, std::string& error)
{
    // With no words, the action stays kCommands with no commands, which the usage text describes
    // as reading commands from standard input.
    if (words.empty()) {
        return true;
    }
    const std::string& verb = words.front();
    if (verb == "upload") {
        // Upload needs exactly a kind and a file. Only a non-number or a negative kind is refused
        // here, so 3 passes although the usage lists 0, 1, 5, 6, 7 and 8.
        const std::optional<int> kind = words.size() == 3 ? ParseNumber(words[1]) : std::nullopt;
        if (!kind || *kind < 0) {
            error = "usage: upload KIND FILE (KIND a number: 0, 1, 5, 6, 7 or 8)";
            return false;
        }
        options.action = Action::kUpload;
        options.kind = *kind;
        options.file = words[2];
        return true;
    }
    if (verb == "download" || verb == "gather") {
        if (words.size() != 2) {
            error = "usage: " + verb + " FILE";
            return false;
        }
        options.action = verb == "download" ? Action::kDownload : Action::kGather;
        options.file = words[1];
        return true;
    }
    // Any other first word makes all the words commands, that word included, so "ver" is sent as
    // typed.
    options.commands = words;
    return true;
}

} // namespace

bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error)
{
    options = Options{};
    std::optional<std::string> param;
    std::optional<int> port;
    std::vector<std::string> words;
    for (std::size_t at = 0; at < args.size(); ++at) {
        const std::string& arg = args[at];
        std::string value;
        if (arg == "--help" || arg == "-h") {
            options.action = Action::kHelp;
            return true;
        }
        // Everything after "--" is taken as words, even text that looks like an option.
        if (arg == "--") {
            words.insert(words.end(), args.begin() + static_cast<long>(at) + 1, args.end());
            break;
        }
        if (IsOption(arg, "--type")) {
            if (!TakeOptionValue(args, at, "--type", value, error)) {
                return false;
            }
            const std::optional<int> type = ParseType(value);
            if (!type) {
                error = "--type is tcp, serial or pcie, not '" + value + "'";
                return false;
            }
            options.type = *type;
        } else if (IsOption(arg, "--param")) {
            if (!TakeOptionValue(args, at, "--param", value, error)) {
                return false;
            }
            param = value;
        } else if (IsOption(arg, "--port")) {
            if (!TakeOptionValue(args, at, "--port", value, error)) {
                return false;
            }
            port = ParseNumber(value);
            if (!port) {
                error = "--port needs a number, not '" + value + "'";
                return false;
            }
        } else if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
            error = "unknown option " + arg;
            return false;
        } else {
            words.push_back(arg);
        }
    }
    const bool serial = options.type == VEK_COMM_RS232;
    const bool local = options.type == VEK_COMM_PCIE;
    options.param = param.value_or(serial ? "115200,N,8,1" : local ? "" : "127.0.0.1");
    options.port = port.value_or(serial ? 1 : local ? 0 : 5000);
    return ParseAction(words, options, error);
}

const char* UsageText()
{
    return "Usage: vekctl [--type tcp|serial|pcie] [--param TEXT] [--port N] COMMAND...\n"
           "       vekctl [connection options] upload KIND FILE\n"
           "       vekctl [connection options] download FILE\n"
           "       vekctl [connection options] gather FILE\n"
           "\n"
           "Talks to a VEK controller (or vek-sim) through libvek.so.\n"
           "\n"
           "  COMMAND...        send each command and print each reply on its own line;\n"
           "                    without commands, read them from standard input, one a line\n"
           "  upload KIND FILE  fetch the file of an upload kind into FILE: 0 or 1 configuration,\n"
           "                    5 last CNC program, 6 debug log, 7 last commands, 8 core dump\n"
           "  download FILE     send FILE to the controller\n"
           "  gather FILE       save the gathered data into FILE\n"
           "\n"
           "  --type TYPE       tcp (default), serial or pcie\n"
           "  --param TEXT      tcp: IPv4 address (default 127.0.0.1); serial: \"115200,N,8,1\";\n"
           "                    pcie: path of the local socket\n"
           "  --port N          tcp: port (default 5000); serial: port number (default 1)\n"
           "  --help            show this text\n"
           "\n"
           "Environment: VEK_TIMEOUT_MS (default 3000), VEK_SERIAL_DEVICE, VEK_PCIE_SOCKET.\n"
           "Exit status: 0 on success, 1 when the controller or the link failed, 2 for a bad\n"
           "command line, 3 when the controller refused a command (its reply starts with\n"
           "\"Unrecognized command:\" or \"[ERR]\"); the commands after a failed or refused\n"
           "one are not sent. Failures are reported on standard error with the status name.\n";
}

} // namespace vekctl
