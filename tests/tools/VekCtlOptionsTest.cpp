/*
 * Checks ParseOptions, which turns vekctl's argument list into an Options value or returns false
 * with a reason in the error text. One table lists command lines the parser accepts. Each row
 * gives the transport type, parameter, port, action, commands, kind and file expected back. A
 * second table lists lines the parser must refuse, each of which must also leave a non-empty
 * error. Every case parses into a fresh Options and error string, so nothing carries over from one
 * case to the next.
 */
#include "tools/VekCtlOptions.h"

#include "vek/vek.h"

#include <gtest/gtest.h>

namespace vekctl {
namespace {

// One accepted command line and every Options field expected from it; kind and file are
// non-default only for the transfer actions.
struct GoodCase
{
    std::vector<std::string> args;
    int type;
    std::string param;
    int port;
    Action action;
    std::vector<std::string> commands;
    int kind;
    std::string file;
};

TEST(VekCtlOptionsTest, GoodCommandLines)
{
    const std::vector<GoodCase> cases = {
        {{}, VEK_COMM_TCP, "127.0.0.1", 5000, Action::kCommands, {}, 0, ""},
        {{"ver", "#1p"}, VEK_COMM_TCP, "127.0.0.1", 5000, Action::kCommands, {"ver", "#1p"}, 0, ""},
        {{"--port", "5123", "--param=10.0.0.2", "I100=1"},
         VEK_COMM_TCP,
         "10.0.0.2",
         5123,
         Action::kCommands,
         {"I100=1"},
         0,
         ""},
        {{"--type", "serial"}, VEK_COMM_RS232, "115200,N,8,1", 1, Action::kCommands, {}, 0, ""},
        {{"--type=serial", "--param", "9600,E,7,2", "--port", "3", "ver"},
         VEK_COMM_RS232,
         "9600,E,7,2",
         3,
         Action::kCommands,
         {"ver"},
         0,
         ""},
        {{"--type", "pcie"}, VEK_COMM_PCIE, "", 0, Action::kCommands, {}, 0, ""},
        {{"upload", "5", "lastcnc.txt"},
         VEK_COMM_TCP,
         "127.0.0.1",
         5000,
         Action::kUpload,
         {},
         5,
         "lastcnc.txt"},
        {{"download", "libcplc.so"}, VEK_COMM_TCP, "127.0.0.1", 5000, Action::kDownload, {}, 0, "libcplc.so"},
        {{"gather", "plot.txt"}, VEK_COMM_TCP, "127.0.0.1", 5000, Action::kGather, {}, 0, "plot.txt"},
        {{"--", "--odd command"},
         VEK_COMM_TCP,
         "127.0.0.1",
         5000,
         Action::kCommands,
         {"--odd command"},
         0,
         ""},
        {{"ver", "--help"}, VEK_COMM_TCP, "127.0.0.1", 5000, Action::kHelp, {}, 0, ""},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        Options options;
        std::string error;
        ASSERT_TRUE(ParseOptions(c.args, options, error)) << error;
        // For help, only the action is compared; the other fields are not checked.
        if (c.action == Action::kHelp) {
            EXPECT_EQ(options.action, Action::kHelp);
            continue;
        }
        EXPECT_EQ(options.type, c.type);
        EXPECT_EQ(options.param, c.param);
        EXPECT_EQ(options.port, c.port);
        EXPECT_EQ(options.action, c.action);
        EXPECT_EQ(options.commands, c.commands);
        EXPECT_EQ(options.kind, c.kind);
        EXPECT_EQ(options.file, c.file);
    }
}

TEST(VekCtlOptionsTest, BadCommandLinesSayWhy)
{
    // The refusals are an unknown type, an option without its value, a non-numeric port and an
    // unknown option. They also cover upload without a file, a non-numeric or negative kind,
    // download without a file, and an extra word after gather or download.
    const std::vector<std::vector<std::string>> cases = {
        {"--type", "usb"},   {"--type"},           {"--port", "50x0"},     {"--port"},
        {"--colour", "ver"}, {"upload", "5"},      {"upload", "x", "f"},   {"upload", "-1", "f"},
        {"download"},        {"gather", "a", "b"}, {"download", "a", "b"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        Options options;
        std::string error;
        EXPECT_FALSE(ParseOptions(args, options, error));
        // A false return alone does not pass: each refusal must also say why.
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
} // namespace vekctl
