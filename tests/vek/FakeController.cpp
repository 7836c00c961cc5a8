/*
 * Runs a fake controller on one background thread. The constructor installs default handlers,
 * opens the chosen transport and starts either AcceptLoop (TCP or local socket) or
 * ServePseudoTerminal. Serve reads frames through CFrameStream in 20 ms steps so that m_stop is
 * checked often. Answer runs the handler under m_mutex, records requests other than HELLO, and
 * then sends, ignores or drops. SendInPieces trickles the encoded bytes for slow-peer cases.
 * Because Serve runs inside the accept loop, connections are served one at a time. The destructor
 * sets m_stop, joins the thread and removes the local socket's file and folder.
 */
#include "FakeController.h"

#include "vek/wire/FrameStream.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <stdlib.h>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <termios.h>
#include <unistd.h>

namespace vektest {

using namespace std::chrono_literals;
using vek::wire::Frame;

namespace {
// Longest wait between checks of m_stop, which bounds how long the destructor's join can take.
constexpr auto kPollStep = 20ms;

// Raw bytes to a socket or a pseudo-terminal, blocking or not.
bool WriteAll(int fd, std::string_view bytes)
{
    // Loops until every byte is out and gives up if the descriptor stays unwritable for 2000 ms.
    // MSG_NOSIGNAL turns a closed peer into an error instead of SIGPIPE.
    while (!bytes.empty()) {
        pollfd entry{fd, POLLOUT, 0};
        if (::poll(&entry, 1, 2000) <= 0) {
            return false;
        }
        long written = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        // A pseudo-terminal is not a socket, so send fails with ENOTSOCK and plain write is used
        // instead.
        if (written < 0 && errno == ENOTSOCK) {
            written = ::write(fd, bytes.data(), bytes.size());
        }
        if (written < 0 && (errno == EAGAIN || errno == EINTR)) {
            continue;
        }
        // A result of 0, or any error other than EAGAIN or EINTR, ends the write as failed.
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}
} // namespace

CFakeController::CFakeController(Transport transport)
{
    // Default: a COMMAND is answered with "echo:" plus its payload, and any other op gets an empty
    // reply with status 0.
    m_handler = [](const Frame& request) {
        if (request.op == vek::wire::kOpCommand) {
            return Reply(request, "echo:" + request.payload);
        }
        return Reply(request);
    };
    m_helloHandler = [](const Frame& request) { return Reply(request, "fake controller"); };
    switch (transport) {
    case Transport::kTcp:
        ListenTcp();
        break;
    case Transport::kLocalSocket:
        ListenLocal();
        break;
    case Transport::kPseudoTerminal:
        OpenPseudoTerminal();
        // A pseudo-terminal has nothing to accept, so it returns early and AcceptLoop is never
        // started.
        m_thread = std::thread([this] { ServePseudoTerminal(); });
        return;
    }
    m_thread = std::thread([this] { AcceptLoop(); });
}

CFakeController::~CFakeController()
{
    // m_stop must be set before join, because both serving loops only leave when they see it.
    m_stop = true;
    m_thread.join();
    // m_directory is set only by ListenLocal, so TCP and pseudo-terminal controllers skip the file
    // cleanup.
    if (!m_directory.empty()) {
        ::unlink(m_path.c_str());
        ::rmdir(m_directory.c_str());
    }
}

void CFakeController::ListenTcp()
{
    m_listen.Reset(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    // The address is zero-initialised, so sin_port is 0 and the kernel picks a free loopback port.
    // getsockname then reads that port back into m_port.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    if (::bind(m_listen.Get(), reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(m_listen.Get(), 8) != 0 ||
        ::getsockname(m_listen.Get(), reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        throw std::runtime_error("fake controller: cannot listen on loopback");
    }
    m_port = ntohs(address.sin_port);
}

void CFakeController::ListenLocal()
{
    // mkdtemp replaces the XXXXXX in place with a unique folder name, and the socket file lives
    // inside that folder.
    char directory[] = "/tmp/vekfakeXXXXXX";
    if (::mkdtemp(directory) == nullptr) {
        throw std::runtime_error("fake controller: no temporary folder");
    }
    m_directory = directory;
    m_path = m_directory + "/pcie.sock";
    m_listen.Reset(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies at most one byte less than sun_path's size, so the zero-initialised last byte keeps
    // the path terminated.
    std::strncpy(address.sun_path, m_path.c_str(), sizeof(address.sun_path) - 1);
    if (::bind(m_listen.Get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(m_listen.Get(), 8) != 0) {
        throw std::runtime_error("fake controller: cannot listen on a local socket");
    }
}

void CFakeController::OpenPseudoTerminal()
{
    // The master side is non-blocking and m_listen holds it; clients open the slave device named
    // by m_path.
    m_listen.Reset(::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!m_listen.IsValid() || ::grantpt(m_listen.Get()) != 0 || ::unlockpt(m_listen.Get()) != 0) {
        throw std::runtime_error("fake controller: no pseudo-terminal");
    }
    // Raw mode passes bytes through unchanged, with no line editing or character translation.
    termios mode{};
    ::tcgetattr(m_listen.Get(), &mode);
    ::cfmakeraw(&mode);
    ::tcsetattr(m_listen.Get(), TCSANOW, &mode);
    m_path = ::ptsname(m_listen.Get());
}

void CFakeController::SetHandler(FakeHandler handler)
{
    // The handler is swapped under m_mutex because the serving thread calls it inside Answer under
    // the same lock.
    std::lock_guard lock(m_mutex);
    m_handler = std::move(handler);
}

void CFakeController::SetHelloHandler(FakeHandler handler)
{
    std::lock_guard lock(m_mutex);
    m_helloHandler = std::move(handler);
}

std::vector<Frame> CFakeController::Requests() const
{
    // Returns a copy taken under the lock, so the caller can read it while the thread keeps
    // appending.
    std::lock_guard lock(m_mutex);
    return m_requests;
}

FakeResponse CFakeController::Reply(const Frame& request, std::string payload, int status)
{
    // Builds a single reply frame with the request's op, the given status and payload, and the
    // default kSend action.
    return FakeResponse{{vek::wire::MakeReply(request.op, status, std::move(payload))}};
}

void CFakeController::AcceptLoop()
{
    while (!m_stop) {
        pollfd entry{m_listen.Get(), POLLIN, 0};
        // Wakes at least every 20 ms to check m_stop, even when no client connects.
        if (::poll(&entry, 1, static_cast<int>(kPollStep.count())) <= 0) {
            continue;
        }
        // The connection is counted on accept, and Serve blocks until it ends; CUniqueFd closes it
        // when the loop iteration ends.
        vek::wire::CUniqueFd connection(::accept4(m_listen.Get(), nullptr, nullptr, SOCK_CLOEXEC));
        if (connection.IsValid()) {
            ++m_connections;
            Serve(connection.Get());
        }
    }
}

void CFakeController::ServePseudoTerminal()
{
    // The terminal stays; each time the client lets go of it (an error on
    // the master side) the next open counts as a new connection.
    ++m_connections;
    while (!m_stop) {
        Serve(m_listen.Get());
        // Serve returns when the client side fails or the response is a drop. The pause keeps this
        // loop from spinning while no client has the terminal open.
        std::this_thread::sleep_for(kPollStep);
    }
}

void CFakeController::Serve(int fd)
{
    vek::wire::CFrameStream stream(fd);
    while (!m_stop) {
        Frame request;
        const vek::wire::StreamStatus status = stream.Read(request, kPollStep);
        // A read timeout only means nothing arrived within 20 ms; the loop goes round to check
        // m_stop.
        if (status == vek::wire::StreamStatus::kTimeout) {
            continue;
        }
        // Any other read failure or a failed answer ends this connection.
        if (status != vek::wire::StreamStatus::kOk || !Answer(stream, request)) {
            return;
        }
        // Counted after Answer returns true, which also happens for an ignored request.
        ++m_answered;
    }
}

bool CFakeController::Answer(vek::wire::CFrameStream& stream, const Frame& request)
{
    FakeResponse response;
    {
        // HELLO is answered by its own handler and not recorded; every other request is recorded
        // before its handler runs.
        std::lock_guard lock(m_mutex);
        if (request.op == vek::wire::kOpHello) {
            response = m_helloHandler(request);
        } else {
            m_requests.push_back(request);
            response = m_handler(request);
        }
    }
    switch (response.action) {
    case FakeResponse::Action::kIgnore:
        return true;
    case FakeResponse::Action::kDrop:
        return false;
    case FakeResponse::Action::kSend:
        break;
    }
    // Either slow-peer option sends the raw bytes in pieces; otherwise each frame goes through the
    // stream with a 2 s write limit.
    if (response.pieceSize > 0 || response.sendAtMost != std::string::npos) {
        return SendInPieces(stream.Fd(), response);
    }
    for (const Frame& frame : response.frames) {
        if (stream.Write(frame, 2s) != vek::wire::StreamStatus::kOk) {
            return false;
        }
    }
    return true;
}

bool CFakeController::SendInPieces(int fd, const FakeResponse& response)
{
    std::string bytes;
    for (const Frame& frame : response.frames) {
        bytes += vek::wire::EncodeFrame(frame);
    }
    // Truncates to sendAtMost, which is npos unless set. Example: 30 encoded bytes with pieceSize
    // 8 go out as 8, 8, 8 and 6 bytes, with three gaps between them.
    bytes.resize(std::min(bytes.size(), response.sendAtMost));
    const std::size_t piece = response.pieceSize > 0 ? response.pieceSize : bytes.size();
    // substr clamps the last piece to what remains. Stopping the controller ends the loop early
    // and still returns true.
    for (std::size_t offset = 0; offset < bytes.size() && !m_stop; offset += piece) {
        if (offset > 0) {
            std::this_thread::sleep_for(response.pieceGap);
        }
        if (!WriteAll(fd, std::string_view(bytes).substr(offset, piece))) {
            return false;
        }
    }
    return true;
}

} // namespace vektest
