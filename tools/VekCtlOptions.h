// The command line of vekctl.
#ifndef TOOLS_VEKCTLOPTIONS_H
#define TOOLS_VEKCTLOPTIONS_H

#include <string>
#include <vector>

namespace vekctl {

enum class Action
{
    kCommands, // send the commands given, or those read from standard input
    kUpload,   // fetch a file of an upload kind
    kDownload, // send a file
    kGather,   // save the gathered data
    kHelp,
};

struct Options
{
    int type = 1; // VEK_COMM_TCP
    std::string param = "127.0.0.1";
    int port = 5000;
    Action action = Action::kCommands;
    std::vector<std::string> commands;
    int kind = 0;
    std::string file;
};

// Fills `options` from argv[1..]; false with the reason in `error` for a
// command line that makes no sense. Without --param and --port, each type
// takes its own defaults (serial "115200,N,8,1" on port 1, pcie the default
// local socket).
bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error);

const char* UsageText();

} // namespace vekctl

#endif
