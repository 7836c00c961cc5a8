/*
 * Tests whether a TCP or local-socket endpoint accepts a connection, using a non-blocking connect
 * bounded by a deadline. Both probes check and build their address and then share ConnectWithin.
 * ConnectWithin owns the socket through CSocketFd and passes a pending connect to WaitConnected.
 */
#include "link/ui/SocketProbe.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Closes the descriptor on every return path; copying is deleted so that it is closed only once.
class CSocketFd
{
public:
    explicit CSocketFd(int fd) : m_fd(fd) {}
    ~CSocketFd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CSocketFd(const CSocketFd&) = delete;
    CSocketFd& operator=(const CSocketFd&) = delete;

    int Get() const { return m_fd; }

private:
    int m_fd;
};

// Waits for a connect in progress until the deadline; a signal does not cut
// the wait short.
bool WaitConnected(int fd, Clock::time_point deadline)
{
    // The time left is recomputed on each pass, so a poll restarted after a signal waits only for
    // the rest. With 1000 ms given and a signal at 400 ms, the next poll waits about 600 ms.
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd entry{fd, POLLOUT, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        int error = 0;
        socklen_t length = sizeof error;
        // A refused connect also makes the socket writable; only a zero SO_ERROR means the
        // connection was made.
        return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
}

// Non-blocking, so that a host that drops the request costs the time limit
// and no more.
bool ConnectWithin(int family, const sockaddr* address, socklen_t size, int timeoutMs)
{
    // The deadline is taken before the socket exists, so the whole attempt fits within timeoutMs.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    const CSocketFd fd(::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (fd.Get() < 0)
        return false;
    if (::connect(fd.Get(), address, size) == 0)
        return true;
    return (errno == EINPROGRESS || errno == EAGAIN || errno == EINTR) && WaitConnected(fd.Get(), deadline);
}

} // namespace

bool ProbeTcpPort(const std::string& ipv4, int port, int timeoutMs)
{
    if (port < 1 || port > 65535)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (::inet_pton(AF_INET, ipv4.c_str(), &address.sin_addr) != 1)
        return false;
    return ConnectWithin(AF_INET, reinterpret_cast<const sockaddr*>(&address), sizeof address, timeoutMs);
}

bool ProbeLocalSocket(const std::string& path, int timeoutMs)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must leave room for its terminating NUL, which the copy below includes.
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return ConnectWithin(AF_UNIX, reinterpret_cast<const sockaddr*>(&address), sizeof address, timeoutMs);
}
