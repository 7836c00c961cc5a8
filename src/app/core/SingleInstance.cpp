/*
 * Keeps one instance per user. Acquire takes an exclusive flock on a private lock file; as
 * primary, it writes its pid there and listens on a local socket, while a secondary calls Connect
 * and then Send, which writes "show" or "quit" and waits for "ok". The primary reads each client's
 * line through socket notifiers and emits showRequested or quitRequested after acknowledging. The
 * destructor closes the clients, removes the socket file while the lock is still held, and
 * releases the lock last.
 */
#include "app/core/SingleInstance.h"

#include <QSocketNotifier>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr const char* kShowLine = "show\n";
constexpr const char* kQuitLine = "quit\n";
constexpr const char* kAcknowledgement = "ok\n";
constexpr size_t kMaxRequestLength = 16;
constexpr int kListenBacklog = 8;

// XDG_RUNTIME_DIR is used only when it is an absolute path to an existing folder. Otherwise the
// file goes to /tmp with the user id in its name, as in "/tmp/veruda-1000.lock" for uid 1000.
std::string RuntimeFolderPath(const char* name, const char* extension)
{
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    struct stat info
    {
    };
    if (runtimeDir != nullptr && runtimeDir[0] == '/' && ::stat(runtimeDir, &info) == 0 &&
        S_ISDIR(info.st_mode))
        return std::string(runtimeDir) + "/" + name + extension;
    return "/tmp/" + std::string(name) + "-" + std::to_string(::getuid()) + extension;
}

bool MakeSocketAddress(const std::string& path, sockaddr_un& address)
{
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    // sun_path must hold the path and its terminating null, so a path of sizeof(sun_path)
    // characters or more is refused rather than cut short.
    if (path.empty() || path.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

bool WriteAll(int fd, const char* text)
{
    size_t left = std::strlen(text);
    while (left > 0) {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE; partial sends
        // loop until the whole text has gone out.
        const ssize_t n = ::send(fd, text, left, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        text += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

constexpr const char* kNotPrivate = "the lock file belongs to another user or others may open it";

// A regular file of the user that no other user may open (flock needs no
// more than a read-only descriptor).
bool IsPrivateFile(int fd)
{
    struct stat info
    {
    };
    // Every group and other permission bit must be clear, and the owner must be this user, whoever
    // created the file.
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::getuid() &&
           (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

constexpr const char* kForeignSocket = "the socket is served by another user";

// The process at the other end of a connected local socket runs as this user.
bool IsOwnPeer(int fd)
{
    ucred peer{};
    socklen_t size = sizeof(peer);
    // SO_PEERCRED gives the peer's credentials, and the size check rejects a short answer.
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof(peer) &&
           peer.uid == ::getuid();
}

void CloseFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace

// The bytes read so far from one accepted connection, and the notifier that reports it readable.
struct CSingleInstance::Client
{
    QSocketNotifier* notifier = nullptr;
    std::string received;
};

CSingleInstance::CSingleInstance(std::string lockPath, std::string socketPath, QObject* parent)
    : QObject(parent), m_lockPath(std::move(lockPath)), m_socketPath(std::move(socketPath))
{
}

CSingleInstance::~CSingleInstance()
{
    // Each client's notifier is deleted before its descriptor is closed.
    for (auto& [fd, client] : m_clients) {
        delete client->notifier;
        ::close(fd);
    }
    m_clients.clear();
    delete m_serverNotifier;
    if (m_serverFd >= 0) {
        CloseFd(m_serverFd);
        ::unlink(m_socketPath.c_str()); // ours while we hold the lock
    }
    CloseFd(m_clientFd);
    CloseFd(m_lockFd); // releases the lock
}

std::string CSingleInstance::DefaultLockPath()
{
    return RuntimeFolderPath("veruda", ".lock");
}

std::string CSingleInstance::DefaultSocketPath()
{
    return RuntimeFolderPath("veruda", ".sock");
}

void CSingleInstance::Fail(const std::string& what, int error)
{
    m_lastError = what + ": " + std::strerror(error);
}

CSingleInstance::Role CSingleInstance::Acquire()
{
    // A second Acquire returns the first one's role without reopening the file. After a failure
    // m_lockFd is -1, so a later call tries again.
    if (m_lockFd >= 0)
        return m_role;
    // O_NOFOLLOW refuses a symbolic link at the lock path; mode 0600 applies only when the file is
    // created here.
    m_lockFd = ::open(m_lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_lockFd < 0) {
        Fail(m_lockPath, errno);
        return m_role = Role::Failed;
    }
    if (!IsPrivateFile(m_lockFd)) {
        // In a shared folder such as /tmp anyone may have made the file first:
        // whoever can open it can hold the lock for ever and answer on our
        // socket in our place. Refused rather than trusted.
        m_lastError = m_lockPath + ": " + kNotPrivate;
        CloseFd(m_lockFd);
        return m_role = Role::Failed;
    }
    if (::flock(m_lockFd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        // Another process holds the lock. This instance becomes secondary and keeps the
        // descriptor, so PrimaryPid can read the holder's pid.
        if (error == EWOULDBLOCK)
            return m_role = Role::Secondary;
        Fail(m_lockPath, error);
        CloseFd(m_lockFd);
        return m_role = Role::Failed;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Truncating first means a shorter pid leaves no digits of an older one behind.
    if (::ftruncate(m_lockFd, 0) != 0 || ::pwrite(m_lockFd, pid.data(), pid.size(), 0) < 0)
        Fail(m_lockPath, errno); // the lock holds all the same; only the pid is unknown
    m_role = Role::Primary;
    // A failed Listen leaves the role Primary, with the reason in m_lastError; the instance then
    // accepts no requests.
    Listen();
    return m_role;
}

void CSingleInstance::Listen()
{
    sockaddr_un address;
    if (!MakeSocketAddress(m_socketPath, address)) {
        Fail(m_socketPath, ENAMETOOLONG);
        return;
    }
    // The socket is non-blocking, so accept4 returns instead of waiting when the pending
    // connection has already gone.
    m_serverFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_serverFd < 0) {
        Fail(m_socketPath, errno);
        return;
    }
    // A socket file left by an instance that died is stale: the lock is ours.
    ::unlink(m_socketPath.c_str());
    if (::bind(m_serverFd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(m_serverFd, kListenBacklog) != 0) {
        Fail(m_socketPath, errno);
        CloseFd(m_serverFd);
        return;
    }
    m_serverNotifier = new QSocketNotifier(m_serverFd, QSocketNotifier::Read, this);
    connect(m_serverNotifier, &QSocketNotifier::activated, this, &CSingleInstance::OnConnectionPending);
}

void CSingleInstance::OnConnectionPending()
{
    // A failed accept is ignored; the notifier fires again for the next connection.
    const int fd = ::accept4(m_serverFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0)
        return;
    auto client = std::make_unique<Client>();
    client->notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(client->notifier, &QSocketNotifier::activated, this, [this, fd] { OnClientReadable(fd); });
    m_clients.emplace(fd, std::move(client));
}

void CSingleInstance::DropClient(int fd)
{
    const auto found = m_clients.find(fd);
    if (found == m_clients.end())
        return;
    // Disabled first, so the closed descriptor raises no further activations before the deferred
    // delete.
    found->second->notifier->setEnabled(false);
    found->second->notifier->deleteLater(); // it may be the one calling us
    m_clients.erase(found);
    ::close(fd);
}

void CSingleInstance::OnClientReadable(int fd)
{
    const auto found = m_clients.find(fd);
    if (found == m_clients.end())
        return;
    Client& client = *found->second;
    char buffer[kMaxRequestLength];
    const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
    // A notifier that fired with nothing to read, or an interrupted read, waits for the next
    // activation.
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (n <= 0) {
        DropClient(fd);
        return;
    }
    client.received.append(buffer, static_cast<size_t>(n));
    // A request ends at '\n'. Until then, bytes gather across reads, and 16 bytes or more without
    // a newline end the connection.
    if (client.received.find('\n') == std::string::npos) {
        if (client.received.size() >= kMaxRequestLength)
            DropClient(fd); // not one of ours
        return;
    }
    // The whole buffer is compared, so "show\n" followed by more bytes matches neither request and
    // the client is dropped unanswered.
    const std::string line = client.received;
    const bool show = line == kShowLine;
    const bool quit = line == kQuitLine;
    if (show || quit)
        WriteAll(fd, kAcknowledgement);
    // The connection is closed before the signal is emitted, so its slots run with it already
    // gone.
    DropClient(fd);
    if (show)
        emit showRequested();
    else if (quit)
        emit quitRequested();
}

pid_t CSingleInstance::PrimaryPid() const
{
    if (m_lockFd < 0)
        return 0;
    // At most 31 bytes are read, which keeps the last zero as a terminator.
    char text[32] = {};
    const ssize_t n = ::pread(m_lockFd, text, sizeof(text) - 1, 0);
    if (n <= 0)
        return 0;
    char* end = nullptr;
    const long pid = std::strtol(text, &end, 10);
    // Only a number followed by a newline or the end of the text counts. The values 0 and 1 and
    // negatives give 0, the same as an unreadable file.
    if (end == text || (*end != '\n' && *end != '\0') || pid <= 1)
        return 0;
    return static_cast<pid_t>(pid);
}

bool CSingleInstance::Connect(std::chrono::milliseconds patience)
{
    // A connection left open by an earlier Connect is closed first.
    CloseFd(m_clientFd);
    sockaddr_un address;
    if (!MakeSocketAddress(m_socketPath, address)) {
        Fail(m_socketPath, ENAMETOOLONG);
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        // Blocking, unlike the server's socket: connect waits, and the reads in Send are bounded
        // by poll.
        m_clientFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_clientFd < 0) {
            Fail(m_socketPath, errno);
            return false;
        }
        if (::connect(m_clientFd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
            if (IsOwnPeer(m_clientFd))
                return true;
            // Whoever made the socket in a shared folder is not our instance:
            // it would take our requests and answer them in its place.
            m_lastError = m_socketPath + ": " + kForeignSocket;
            CloseFd(m_clientFd);
            return false;
        }
        const int error = errno;
        CloseFd(m_clientFd);
        // The running instance may hold the lock but not listen yet.
        const bool mayComeUp = error == ENOENT || error == ECONNREFUSED || error == EAGAIN || error == EINTR;
        // With a patience of 0, only one attempt is made.
        if (!mayComeUp || std::chrono::steady_clock::now() >= deadline) {
            Fail(m_socketPath, error);
            return false;
        }
        // Retries every 50 ms until the deadline: a patience of 500 ms allows about ten attempts.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

bool CSingleInstance::Send(Request request, std::chrono::milliseconds timeout)
{
    if (m_clientFd < 0)
        return false;
    const int fd = m_clientFd;
    // Send uses up the connection. The descriptor is closed on every path, and a second Send
    // without a new Connect returns false.
    m_clientFd = -1;
    const bool sent = WriteAll(fd, request == Request::Show ? kShowLine : kQuitLine);
    std::string answer;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Reading stops at a newline, after 16 bytes, at the deadline, or on a poll error or the end
    // of the stream.
    while (sent && answer.find('\n') == std::string::npos && answer.size() < kMaxRequestLength) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd waiting{fd, POLLIN, 0};
        const int ready = ::poll(&waiting, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        char buffer[kMaxRequestLength];
        const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
        if (n <= 0)
            break;
        answer.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    // Only an exact "ok\n" counts. A failed write leaves the answer empty and falls through to the
    // error.
    if (answer == kAcknowledgement)
        return true;
    m_lastError = m_socketPath + ": the running instance did not answer";
    return false;
}
