// vek-sim as a program: its command line, the line that tells tests where it
// listens, and a clean end on SIGTERM.
#include "SimTestSupport.h"
#include "vek/wire/FrameStream.h"
#include "vek/wire/UniqueFd.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

// Declared here so posix_spawn can hand the test's own environment to the child unchanged.
extern char** environ;

namespace {

using namespace std::chrono_literals;

// A vek-sim child process with its standard output on a pipe.
class SimProcess
{
public:
    // If pipe2 fails the constructor returns with m_pid still -1, which the tests catch through
    // their Pid() assertion; no process is started then.
    explicit SimProcess(const std::vector<std::string>& arguments)
    {
        int out[2];
        // O_CLOEXEC keeps both pipe ends out of the child; only the dup2 copy on its standard
        // output survives the exec, because dup2 clears close-on-exec on the new descriptor.
        if (::pipe2(out, O_CLOEXEC) != 0) {
            return;
        }
        m_output.Reset(out[0]);
        // Only the read end stays with the object; the write end is held just for the spawn, so
        // the child ends up as the writer that ReadOutput waits on for end of file.
        vek::wire::CUniqueFd writeEnd(out[1]);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, writeEnd.Get(), STDOUT_FILENO);
        // argv[0] is the program path itself, followed by the caller's arguments in order.
        std::vector<std::string> all{VEK_SIM_PROGRAM};
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (auto& argument : all) {
            // data() yields the mutable char pointers argv needs; they point into all, which lives
            // until the spawn has returned.
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, VEK_SIM_PROGRAM, &actions, nullptr, argv.data(), environ) != 0) {
            // The pid posix_spawn leaves on failure is not relied on; -1 makes the destructor and
            // the Pid() checks skip the process.
            m_pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    ~SimProcess()
    {
        // A child still running is killed and then reaped so it does not linger; after WaitExit
        // has reaped it, m_pid is -1 and this is skipped.
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    // Standard output until it ends or the time is up.
    std::string ReadOutput(std::chrono::milliseconds limit, const std::string& until = {})
    {
        // Each wait is a 50 ms poll, so the deadline is checked often even when the child writes
        // nothing. The until text is checked before each read, so the result can run past it, e.g.
        // hold more than one line when "\n" is sought.
        std::string text;
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            if (!until.empty() && text.find(until) != std::string::npos) {
                break;
            }
            pollfd entry{m_output.Get(), POLLIN, 0};
            if (::poll(&entry, 1, 50) <= 0) {
                continue;
            }
            char buffer[512];
            ssize_t got = ::read(m_output.Get(), buffer, sizeof buffer);
            // Zero means end of file: every copy of the write end is closed, normally because the
            // child has exited.
            if (got <= 0) {
                break;
            }
            text.append(buffer, static_cast<std::size_t>(got));
        }
        return text;
    }
    // The exit status, or -1 when it did not end in time.
    int WaitExit(std::chrono::milliseconds limit)
    {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                // A death by signal is reported as 128 plus the signal number, as shells do, e.g.
                // SIGTERM 15 gives 143; m_pid becomes -1 so the destructor does not touch a reaped
                // pid.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(10ms);
        }
        return -1;
    }
    pid_t Pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    vek::wire::CUniqueFd m_output;
};

TEST(SimProcessTest, TellsItsPortServesAndEndsCleanlyOnSigterm)
{
    simtest::TempFolder folder;
    // Port 0 lets the child choose a free port, which it announces on its first output line.
    SimProcess process(
        {"--port", "0", "--state", folder.Path(), "--kind", "KTQ-SIM", "--firmware", "20230621"});
    ASSERT_GT(process.Pid(), 0);
    std::string line = process.ReadOutput(5000ms, "\n");
    const std::string prefix = "vek-sim listening on 127.0.0.1:";
    ASSERT_EQ(line.substr(0, prefix.size()), prefix) << line;
    // stoi stops at the first non-digit, so the trailing newline is ignored, e.g. "...:41234\n"
    // gives 41234.
    int port = std::stoi(line.substr(prefix.size()));
    ASSERT_GT(port, 0);

    vek::wire::CUniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    vek::wire::CFrameStream stream(fd.Get());
    auto command = [&stream](const std::string& text) {
        vek::wire::Frame reply;
        EXPECT_EQ(stream.Write(vek::wire::MakeRequest(vek::wire::kOpCommand, text), 3000ms),
                  vek::wire::StreamStatus::kOk);
        EXPECT_EQ(stream.Read(reply, 3000ms), vek::wire::StreamStatus::kOk);
        return reply.payload;
    };
    // These replies echo the --kind and --firmware values given on the command line.
    EXPECT_EQ(command("#N"), "12,KTQ-SIM");
    EXPECT_EQ(command("ver"), "VEK:20230621 KTQ-SIM");
    EXPECT_EQ(command("I316=5"), "");
    EXPECT_EQ(command("save"), "OK");
    // save writes its file into the folder passed as --state.
    EXPECT_TRUE(std::filesystem::exists(folder.Path() + "/flash.cfg"));

    ASSERT_EQ(::kill(process.Pid(), SIGTERM), 0);
    // Zero is required: a child that died of the signal instead would report 143 here.
    EXPECT_EQ(process.WaitExit(5000ms), 0);
}

TEST(SimProcessTest, CommandLineErrorsAndHelp)
{
    struct Case
    {
        std::vector<std::string> arguments;
        int exitCode;
        std::string output;
    };
    // Each case expects an exit code and a text in the output; an empty text always matches, since
    // find("") returns 0.
    const Case cases[] = {
        {{"--help"}, 0, "--drop-after"},
        {{"--port", "70000"}, 2, ""},
        {{"--motors", "0"}, 2, ""},
        {{"--firmware", "2024"}, 2, ""},
        {{"--kind", "bad kind"}, 2, ""},
        {{"--bind", "localhost"}, 2, ""},
        {{"--no-such-option"}, 2, ""},
        {{"--port"}, 2, ""},
        {{"--help"}, 0, "--servo-ms"},
        {{"--servo-ms", "0"}, 2, ""},
        {{"--servo-ms", "abc"}, 2, ""},
        {{"--neg-limit", "left"}, 2, ""},
        {{"--neg-limit", "10", "--pos-limit", "5"}, 2, ""},
    };
    for (const auto& c : cases) {
        SimProcess process(c.arguments);
        // No until text is given, so this reads to end of file, which comes when the child exits.
        std::string output = process.ReadOutput(5000ms);
        // The first argument labels a failing case in the test output.
        EXPECT_EQ(process.WaitExit(5000ms), c.exitCode) << c.arguments.front();
        EXPECT_NE(output.find(c.output), std::string::npos) << c.arguments.front();
    }
}

} // namespace
