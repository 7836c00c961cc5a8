/*
 * Runs vek-sim for tests on top of CChildProcess, on a loopback port chosen at construction, with
 * its own state folder and log file. Start waits until the simulator accepts a TCP or local
 * connection. Freeze and Thaw stop and continue it with SIGSTOP and SIGCONT, and Freeze reads
 * /proc until every thread shows as stopped.
 */
#include "SimProcess.h"

#include "vek/wire/UniqueFd.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <netinet/in.h>
#include <signal.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

// Whether every thread of the process is in the stopped state ('T').
bool AllThreadsStopped(pid_t pid)
{
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    bool any = false;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream stat(task.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // The state letter follows the last ')' and a space. The search runs from the end because
        // the command name in parentheses may itself contain ')' or spaces.
        const auto close = line.rfind(')');
        if (close == std::string::npos || close + 2 >= line.size())
            return false;
        // 't' is the tracing stop, which is also counted as stopped.
        if (line[close + 2] != 'T' && line[close + 2] != 't')
            return false;
        any = true;
    }
    // False when no task was listed, for example when the process is gone.
    return any;
}

} // namespace

namespace vektest {
namespace {

bool AcceptsTcp(int port)
{
    vek::wire::CUniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A successful connect is taken to mean the server is ready; the connection is not used for
    // anything else.
    return ::connect(fd.Get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
}

bool AcceptsLocal(const std::string& path)
{
    vek::wire::CUniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // strncpy leaves room for the terminator, so a longer path is cut off rather than overrunning
    // the buffer.
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    return ::connect(fd.Get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
}

} // namespace

int FreeLoopbackPort()
{
    vek::wire::CUniqueFd probe(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    // Binding to port 0 lets the kernel pick a free port, which getsockname then reports. 0 means
    // either call failed.
    if (::bind(probe.Get(), reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::getsockname(probe.Get(), reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        return 0;
    }
    return ntohs(address.sin_port);
}

std::string CSimProcess::Program()
{
    const std::string path = ExecutableDirectory() + "/vek-sim";
    // The file must be executable; otherwise the empty path makes the child started by Start fail
    // its exec.
    return ::access(path.c_str(), X_OK) == 0 ? path : std::string();
}

CSimProcess::CSimProcess(std::string stateFolder, std::string logFile)
    : m_stateFolder(std::move(stateFolder)), m_logFile(std::move(logFile)), m_port(FreeLoopbackPort())
{
}

bool CSimProcess::Start(const std::vector<std::string>& extraArgs, const std::string& localSocket)
{
    std::vector<std::string> args = {"--port", std::to_string(m_port), "--state", m_stateFolder};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    if (!m_process.Start(Program(), args, m_logFile)) {
        return false;
    }
    // Up to 500 tries 10 ms apart, about five seconds, before giving up. The child is left running
    // when it never answers.
    for (int tries = 0; tries < 500; ++tries) {
        if (localSocket.empty() ? AcceptsTcp(m_port) : AcceptsLocal(localSocket)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

void CSimProcess::Freeze()
{
    ::kill(m_process.Pid(), SIGSTOP);
    // The stop is delivered asynchronously: wait until every thread of the
    // simulator has stopped, or a request sent next could still be answered.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // Checks every millisecond for up to two seconds and returns either way.
    while (!AllThreadsStopped(m_process.Pid()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void CSimProcess::Thaw()
{
    ::kill(m_process.Pid(), SIGCONT);
}

std::string CSimProcess::Log() const
{
    std::ifstream in(m_logFile, std::ios::binary);
    // Reads the whole log; a file that cannot be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace vektest
