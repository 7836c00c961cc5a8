/*
 * Opens the non-blocking byte stream for a link's configuration. OpenTransport resets `out`, then
 * dispatches on the type. TCP and the local socket go through ConnectSocket, which starts a
 * non-blocking connect and polls until a deadline set by the link's timeout. Serial goes through
 * OpenSerialPort and records the line's byte rate. A peer that cannot be reached gives
 * VEK_E_CONNECT; an unknown type gives VEK_E_ARG.
 */
#include "vek/Transport.h"

#include "vek/SerialPort.h"
#include "vek/vek.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>

namespace vek {
namespace {

using Clock = std::chrono::steady_clock;

bool WaitConnected(int fd, Clock::time_point deadline)
{
    for (;;) {
        // Rounded up, so 0.4 ms left still polls for 1 ms instead of returning at once; the
        // deadline is fixed, so a retry after EINTR gets only the time that is left.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            return false;
        }
        pollfd entry{fd, POLLOUT, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        // Zero means the deadline passed with the connect still pending.
        if (ready <= 0) {
            return false;
        }
        int error = 0;
        socklen_t size = sizeof(error);
        // POLLOUT only says the connect has finished; SO_ERROR tells whether it succeeded, for
        // example holding ECONNREFUSED.
        return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
}

int OpenTcp(const LinkConfig& config, TransportStream& out)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // MakeLinkConfig has already held the port to 1..65535, so the cast keeps its value.
    address.sin_port = htons(static_cast<std::uint16_t>(config.port));
    if (inet_pton(AF_INET, config.param.c_str(), &address.sin_addr) != 1) {
        return VEK_E_CONNECT;
    }
    out.fd = ConnectSocket(AF_INET, &address, sizeof(address), config.timeout);
    if (!out.fd.IsValid()) {
        return VEK_E_CONNECT;
    }
    // Requests are small and each waits for its reply: send them at once.
    const int on = 1;
    ::setsockopt(out.fd.Get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    return VEK_OK;
}

int OpenLocal(const LinkConfig& config, TransportStream& out)
{
    const std::string path = LocalSocketPath(config.param);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path and its terminating NUL must both fit in sun_path, hence ">=".
    if (path.size() >= sizeof(address.sun_path)) {
        return VEK_E_CONNECT;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    out.fd = ConnectSocket(AF_UNIX, &address, sizeof(address), config.timeout);
    return out.fd.IsValid() ? VEK_OK : VEK_E_CONNECT;
}

int OpenSerial(const LinkConfig& config, TransportStream& out)
{
    const std::string device = SerialDevicePath(config.port);
    if (device.empty()) {
        return VEK_E_CONNECT;
    }
    out.fd = OpenSerialPort(device, config.serial);
    if (!out.fd.IsValid()) {
        return VEK_E_CONNECT;
    }
    // One start bit plus data, parity and stop bits: "115200,N,8,1" gives 10 bits and 11520 bytes
    // per second, and "9600,E,7,2" gives 11 bits and 872.
    const int bitsPerByte =
        1 + config.serial.dataBits + (config.serial.parity == 'N' ? 0 : 1) + config.serial.stopBits;
    out.bytesPerSecond = config.serial.baud / bitsPerByte;
    return VEK_OK;
}

} // namespace

wire::CUniqueFd ConnectSocket(int family, const void* address, unsigned addressSize,
                              std::chrono::milliseconds timeout)
{
    wire::CUniqueFd fd(::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!fd.IsValid()) {
        return {};
    }
    // Taken before connect, so the whole connect, including the poll wait, shares one timeout.
    const Clock::time_point deadline = Clock::now() + timeout;
    if (::connect(fd.Get(), static_cast<const sockaddr*>(address), addressSize) == 0) {
        return fd;
    }
    // These errno values mean the connect is still pending; any other error fails at once with an
    // invalid descriptor.
    if ((errno == EINPROGRESS || errno == EAGAIN || errno == EINTR) && WaitConnected(fd.Get(), deadline)) {
        return fd;
    }
    return {};
}

int OpenTransport(const LinkConfig& config, TransportStream& out)
{
    // Reset first, so a rate left over from an earlier serial stream never carries into a TCP or
    // local stream.
    out = TransportStream{};
    switch (config.type) {
    case VEK_COMM_TCP:
        return OpenTcp(config, out);
    case VEK_COMM_PCIE:
        return OpenLocal(config, out);
    case VEK_COMM_RS232:
        return OpenSerial(config, out);
    default:
        return VEK_E_ARG;
    }
}

} // namespace vek
