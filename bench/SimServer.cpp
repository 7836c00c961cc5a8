#include "SimServer.h"

#include "vek/wire/UniqueFd.h"

#include <arpa/inet.h>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <netinet/in.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vekbench {
namespace {

std::string ExecutableDirectory()
{
    char path[4096];
    const ssize_t size = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (size <= 0) {
        return ".";
    }
    const std::string self(path, static_cast<std::size_t>(size));
    return self.substr(0, self.rfind('/'));
}

int FreeLoopbackPort()
{
    vek::wire::CUniqueFd probe(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    if (::bind(probe.Get(), reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::getsockname(probe.Get(), reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        return 0;
    }
    return ntohs(address.sin_port);
}

bool Accepts(int port)
{
    vek::wire::CUniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return ::connect(fd.Get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
}

} // namespace

CSimServer::~CSimServer()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
    if (!m_stateDir.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_stateDir, ignored);
    }
}

bool CSimServer::Start(std::string& error)
{
    const std::string program = ExecutableDirectory() + "/vek-sim";
    if (::access(program.c_str(), X_OK) != 0) {
        error = "no vek-sim beside the benchmark (" + program + ")";
        return false;
    }
    char stateDir[] = "/tmp/vekbenchXXXXXX";
    if (::mkdtemp(stateDir) == nullptr) {
        error = "no temporary folder";
        return false;
    }
    m_stateDir = stateDir;
    m_port = FreeLoopbackPort();
    const std::string port = std::to_string(m_port);
    std::vector<std::string> args = {program, "--port", port, "--state", m_stateDir};
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    m_pid = ::fork();
    if (m_pid == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, 1);
        ::dup2(quiet, 2);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    for (int tries = 0; tries < 500; ++tries) {
        if (Accepts(m_port)) {
            return true;
        }
        if (::waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
            m_pid = -1;
            error = "vek-sim ended at start";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    error = "vek-sim does not accept connections";
    return false;
}

} // namespace vekbench
