/*
 * Starts other programs with fork and execv and reaps them with waitpid. RunProcess runs one to
 * the end: a single poll loop under one deadline writes its input and reads its standard output
 * and error through pipes, and the child is killed if it has not exited in time. CChildProcess
 * keeps one background child whose output goes to a log file. Start stops any previous child
 * first, and Stop, Kill and the destructor wait to reap it.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vektest {
namespace {

using Clock = std::chrono::steady_clock;

// The pointers point into path and args, so those strings must outlive the vector. It is built
// before fork, so the child does not allocate.
std::vector<char*> MakeArgv(const std::string& path, const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    return argv;
}

// Waits for the child to end within `timeout`; -1 if it did not.
int WaitExit(pid_t pid, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            // A normal exit gives its status, and a signal gives 128 plus its number, so SIGKILL
            // gives 137. -2 means waitpid failed for a reason other than an interrupt.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (done < 0 && errno != EINTR) {
            return -2;
        }
        if (Clock::now() >= deadline) {
            return -1;
        }
        // Polls every 5 ms instead of blocking, so the timeout can be kept.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace

std::string ExecutableDirectory()
{
    char path[4096];
    // readlink does not terminate the text, so size bounds it. On failure the current directory is
    // used.
    const ssize_t size = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (size <= 0) {
        return ".";
    }
    const std::string self(path, static_cast<std::size_t>(size));
    // Keeps everything before the last slash, so /a/b/tests gives /a/b.
    return self.substr(0, self.rfind('/'));
}

ProcessResult RunProcess(const std::string& path, const std::vector<std::string>& args,
                         const std::string& input, std::chrono::milliseconds timeout)
{
    int in[2], out[2], err[2];
    // O_CLOEXEC keeps these pipe ends out of the child, apart from the three that dup2 installs as
    // its standard streams. If any pipe fails, the result is empty with exitCode -1.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
        return {};
    }
    std::vector<char*> argv = MakeArgv(path, args);
    const pid_t pid = ::fork();
    // In the child, exit status 127 means execv failed.
    if (pid == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        ::execv(path.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    // The parent has closed the child's ends of the pipes, so reads see end-of-file once the child
    // closes its output.
    ProcessResult result;
    std::size_t written = 0;
    // Non-blocking stdin makes a full pipe give a short write instead of stalling the loop. Empty
    // input is closed at once so the child sees end-of-file.
    int inFd = in[1];
    ::fcntl(inFd, F_SETFL, O_NONBLOCK);
    if (input.empty()) {
        ::close(inFd);
        inFd = -1;
    }
    const auto deadline = Clock::now() + timeout;
    bool outOpen = true, errOpen = true;
    while ((outOpen || errOpen) && Clock::now() < deadline) {
        // poll ignores entries whose fd is -1, which is how closed streams and a finished stdin
        // drop out.
        pollfd fds[3] = {
            {outOpen ? out[0] : -1, POLLIN, 0}, {errOpen ? err[0] : -1, POLLIN, 0}, {inFd, POLLOUT, 0}};
        // The 50 ms poll timeout lets the loop check the deadline even while the child is silent.
        if (::poll(fds, 3, 50) < 0 && errno != EINTR) {
            break;
        }
        char buffer[4096];
        for (int i = 0; i < 2; ++i) {
            if (fds[i].revents == 0) {
                continue;
            }
            // revents is also set on a hang-up, where read returns 0 and the stream is marked
            // closed.
            const ssize_t got = ::read(fds[i].fd, buffer, sizeof(buffer));
            if (got > 0) {
                (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                (i == 0 ? outOpen : errOpen) = false;
            }
        }
        if (inFd >= 0 && fds[2].revents != 0) {
            const ssize_t n = ::write(inFd, input.data() + written, input.size() - written);
            if (n > 0) {
                written += static_cast<std::size_t>(n);
            }
            // Stdin is closed once everything is written or a write fails, which gives the child
            // end-of-file.
            if (n < 0 || written == input.size()) {
                ::close(inFd);
                inFd = -1;
            }
        }
    }
    if (inFd >= 0) {
        ::close(inFd);
    }
    ::close(out[0]);
    ::close(err[0]);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // The wait uses what is left of the deadline, but at least 100 ms, so a child that just closed
    // its output still has time to exit.
    result.exitCode = WaitExit(pid, std::max(left, std::chrono::milliseconds(100)));
    // On timeout the child is killed and reaped, and exitCode stays -1.
    if (result.exitCode == -1) {
        ::kill(pid, SIGKILL);
        WaitExit(pid, std::chrono::seconds(5));
    }
    return result;
}

bool CChildProcess::Start(const std::string& path, const std::vector<std::string>& args,
                          const std::string& logFile)
{
    // Any running child is stopped first, so one object never holds two.
    Stop();
    std::vector<char*> argv = MakeArgv(path, args);
    const std::string log = logFile.empty() ? "/dev/null" : logFile;
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Opened in the child in append mode. If opening fails, the child keeps the parent's
        // stdout and stderr.
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd >= 0) {
            ::dup2(fd, 1);
            ::dup2(fd, 2);
        }
        ::execv(path.c_str(), argv.data());
        ::_exit(127);
    }
    m_pid = pid;
    // A failed fork stores -1, so IsRunning stays false.
    return pid > 0;
}

void CChildProcess::Stop()
{
    if (m_pid <= 0) {
        return;
    }
    ::kill(m_pid, SIGTERM);
    ::kill(m_pid, SIGCONT); // a stopped program must wake up to end
    // The child has one second to end after SIGTERM; after that it gets SIGKILL and up to five
    // more seconds to be reaped.
    if (WaitExit(m_pid, std::chrono::seconds(1)) == -1) {
        ::kill(m_pid, SIGKILL);
        WaitExit(m_pid, std::chrono::seconds(5));
    }
    m_pid = -1;
}

void CChildProcess::Kill()
{
    if (m_pid <= 0) {
        return;
    }
    ::kill(m_pid, SIGKILL);
    WaitExit(m_pid, std::chrono::seconds(5));
    // m_pid is cleared even if the child was not reaped within the wait.
    m_pid = -1;
}

} // namespace vektest
