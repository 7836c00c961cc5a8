/*
 * Creates listening stream sockets, either IPv4 TCP or Unix-domain. Each function returns an
 * owning descriptor, or an empty one with `error` set to a message. Failures from system calls
 * carry the errno text.
 */
#include "sim/ListenSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace sim {
namespace {

constexpr int kBacklog = 64;

// Must be called straight after the failing call, before anything else can change errno.
std::string Failure(const std::string& what)
{
    return what + ": " + std::strerror(errno);
}

} // namespace

vek::wire::CUniqueFd ListenTcp(const std::string& address, int port, int& boundPort, std::string& error)
{
    // SOCK_CLOEXEC keeps the listening descriptor out of any child process started with exec.
    vek::wire::CUniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd.IsValid()) {
        error = Failure("socket");
        return {};
    }
    int on = 1;
    ::setsockopt(fd.Get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in socketAddress{};
    socketAddress.sin_family = AF_INET;
    socketAddress.sin_port = htons(static_cast<std::uint16_t>(port));
    // inet_pton returns 1 only for a valid dotted IPv4 address. Host names are refused.
    if (::inet_pton(AF_INET, address.c_str(), &socketAddress.sin_addr) != 1) {
        error = "not an IPv4 address: " + address;
        return {};
    }
    if (::bind(fd.Get(), reinterpret_cast<sockaddr*>(&socketAddress), sizeof socketAddress) != 0) {
        error = Failure("cannot bind " + address + ":" + std::to_string(port));
        return {};
    }
    if (::listen(fd.Get(), kBacklog) != 0) {
        error = Failure("listen");
        return {};
    }
    // Reading the address back gives the actual port, which is how a request for port 0 learns the
    // one the kernel chose.
    socklen_t length = sizeof socketAddress;
    if (::getsockname(fd.Get(), reinterpret_cast<sockaddr*>(&socketAddress), &length) != 0) {
        error = Failure("getsockname");
        return {};
    }
    boundPort = ntohs(socketAddress.sin_port);
    return fd;
}

vek::wire::CUniqueFd ListenUnix(const std::string& path, std::string& error)
{
    sockaddr_un socketAddress{};
    socketAddress.sun_family = AF_UNIX;
    // The path needs room for its terminating NUL, so it must be strictly shorter than sun_path.
    if (path.empty() || path.size() >= sizeof socketAddress.sun_path) {
        error = "socket path too long: " + path;
        return {};
    }
    std::memcpy(socketAddress.sun_path, path.c_str(), path.size() + 1);
    struct stat info
    {
    };
    // lstat does not follow symbolic links. An old socket file is removed so that bind does not
    // fail on it, while any other kind of file is refused rather than deleted.
    if (::lstat(path.c_str(), &info) == 0) {
        if (!S_ISSOCK(info.st_mode)) {
            error = path + " exists and is not a socket";
            return {};
        }
        ::unlink(path.c_str());
    }
    vek::wire::CUniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd.IsValid()) {
        error = Failure("socket");
        return {};
    }
    if (::bind(fd.Get(), reinterpret_cast<sockaddr*>(&socketAddress), sizeof socketAddress) != 0) {
        error = Failure("cannot bind " + path);
        return {};
    }
    if (::listen(fd.Get(), kBacklog) != 0) {
        error = Failure("listen");
        return {};
    }
    return fd;
}

} // namespace sim
