#include "LoopbackEcho.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vekbench {
namespace {

// Disables Nagle's delay on both ends, so small frames go out at once instead of being held back.
void NoDelay(int fd)
{
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
}

} // namespace

CLoopbackEcho::CLoopbackEcho()
{
    m_listen.Reset(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // sin_port stays 0, so the kernel chooses a free port.
    if (::bind(m_listen.Get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(m_listen.Get(), 1) != 0) {
        // With no listening socket no thread starts, and Connect returns false.
        m_listen.Reset();
        return;
    }
    m_thread = std::thread([this] { Serve(); });
}

CLoopbackEcho::~CLoopbackEcho()
{
    m_stop = true;
    // Closing the client ends the peer's read with 0, which makes Serve return.
    m_client.Reset();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void CLoopbackEcho::Serve()
{
    pollfd waitAccept{m_listen.Get(), POLLIN, 0};
    while (!m_stop && ::poll(&waitAccept, 1, 50) <= 0) {
    }
    if (m_stop) {
        return;
    }
    vek::wire::CUniqueFd peer(::accept(m_listen.Get(), nullptr, nullptr));
    NoDelay(peer.Get());
    char buffer[65536];
    while (!m_stop) {
        pollfd entry{peer.Get(), POLLIN, 0};
        if (::poll(&entry, 1, 50) <= 0) {
            continue;
        }
        const ssize_t got = ::read(peer.Get(), buffer, sizeof(buffer));
        if (got <= 0) {
            return;
        }
        if (::send(peer.Get(), buffer, static_cast<std::size_t>(got), MSG_NOSIGNAL) != got) {
            return;
        }
    }
}

bool CLoopbackEcho::Connect()
{
    sockaddr_in address{};
    socklen_t size = sizeof(address);
    if (!m_listen.IsValid() ||
        ::getsockname(m_listen.Get(), reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        return false;
    }
    m_client.Reset(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (::connect(m_client.Get(), reinterpret_cast<sockaddr*>(&address), size) != 0) {
        return false;
    }
    NoDelay(m_client.Get());
    return true;
}

bool CLoopbackEcho::RoundTrip(const std::string& bytes, std::size_t replySize)
{
    if (::send(m_client.Get(), bytes.data(), bytes.size(), MSG_NOSIGNAL) !=
        static_cast<ssize_t>(bytes.size())) {
        return false;
    }
    // The echo may come back in several pieces, so reads continue until replySize bytes have
    // arrived; an error or end of stream fails the round trip.
    m_buffer.resize(replySize);
    std::size_t got = 0;
    while (got < replySize) {
        const ssize_t n = ::read(m_client.Get(), m_buffer.data() + got, replySize - got);
        if (n <= 0) {
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace vekbench
