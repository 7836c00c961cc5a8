/*
 * Opens a TCP listener, an optional Unix socket and an optional pseudo-terminal, then serves them
 * until stopped. Start() must succeed before Run(). Run() polls the listeners and hands each
 * accepted connection to its own thread. A second thread advances the motion program about once a
 * millisecond. Every thread reads the shared m_stopping flag, and Stop() also writes to a pipe so
 * a waiting poll returns at once.
 */
#include "sim/SimServer.h"

#include "sim/ConnectionHandler.h"
#include "sim/ListenSocket.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sim {

CSimServer::CSimServer(CSimController& controller, CServerOptions options)
    : m_controller(controller), m_options(std::move(options))
{
}

CSimServer::~CSimServer()
{
    // Both calls run here so that every connection and terminal thread is joined before the
    // members they use are destroyed, even when Run() was never called.
    Stop();
    EndClients();
    if (m_local.IsValid()) {
        ::unlink(m_options.localPath.c_str());
    }
}

bool CSimServer::Start(std::string& error)
{
    int wake[2];
    // The pipe is non-blocking, so Stop() never blocks when it writes to a pipe that is already
    // full.
    if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    m_wakeRead.Reset(wake[0]);
    m_wakeWrite.Reset(wake[1]);
    // ListenTcp stores the bound port in m_port, which Port() reports.
    m_tcp = ListenTcp(m_options.bindAddress, m_options.port, m_port, error);
    if (!m_tcp.IsValid()) {
        return false;
    }
    if (!m_options.localPath.empty()) {
        m_local = ListenUnix(m_options.localPath, error);
        if (!m_local.IsValid()) {
            return false;
        }
    }
    if (m_options.pty && !m_pty.Open(error)) {
        return false;
    }
    return true;
}

void CSimServer::Run()
{
    if (m_options.pty && m_pty.MasterFd() >= 0) {
        m_ptyThread = std::thread([this] {
            CConnectionHandler(m_pty.MasterFd(), TransportKind::Terminal, m_controller, m_options.faults,
                               m_stopping, m_options.limits)
                .Serve();
        });
    }
    // A motion program moves on with servo time, also while nobody asks.
    std::thread programs([this] {
        while (!m_stopping.load()) {
            m_controller.With([](CSimController& controller) { controller.AdvanceProgram(); });
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    while (!m_stopping.load()) {
        pollfd entries[3] = {
            {m_wakeRead.Get(), POLLIN, 0}, {m_tcp.Get(), POLLIN, 0}, {m_local.Get(), POLLIN, 0}};
        // The Unix socket slot is polled only when that listener exists. The wake pipe in slot 0
        // needs no handling of its own: waking poll is enough for the loop to read m_stopping
        // again.
        nfds_t count = m_local.IsValid() ? 3 : 2;
        // The one-second timeout means finished clients are reaped, and m_stopping is checked,
        // even when no descriptor becomes ready.
        int ready = ::poll(entries, count, 1000);
        // EINTR just starts another pass; any other poll error ends serving.
        if (ready < 0 && errno != EINTR) {
            break;
        }
        if (ready > 0) {
            if (entries[1].revents & POLLIN) {
                Accept(m_tcp.Get(), true);
            }
            if (count == 3 && (entries[2].revents & POLLIN)) {
                Accept(m_local.Get(), false);
            }
        }
        ReapFinishedClients();
    }
    // When the loop ended on a poll error, m_stopping is still false. EndClients sets it, so the
    // program thread ends and the join below returns.
    EndClients();
    programs.join();
}

void CSimServer::Stop()
{
    m_stopping.store(true);
    if (m_wakeWrite.IsValid()) {
        char byte = 1;
        [[maybe_unused]] ssize_t ignored = ::write(m_wakeWrite.Get(), &byte, 1);
    }
}

void CSimServer::Accept(int listener, bool tcp)
{
    vek::wire::CUniqueFd fd(::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC));
    if (!fd.IsValid()) {
        return;
    }
    // Finished clients that have not been reaped yet still count toward the limit.
    if (m_clients.size() >= kMaxConnections) {
        return; // closed here: the client sees its connection end at once
    }
    if (tcp) {
        int on = 1;
        ::setsockopt(fd.Get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    auto client = std::make_unique<Client>();
    client->fd = std::move(fd);
    // Each Client lives on the heap, so this pointer stays valid when m_clients grows. The Client
    // is erased only after its thread has been joined.
    Client* raw = client.get();
    raw->thread = std::thread([this, raw] {
        CConnectionHandler(raw->fd.Get(), TransportKind::Socket, m_controller, m_options.faults, m_stopping,
                           m_options.limits)
            .Serve();
        // Wake a blocked read of the peer at once; the descriptor is closed when the thread is joined.
        ::shutdown(raw->fd.Get(), SHUT_RDWR);
        // done is set last, so ReapFinishedClients joins only a thread that has finished using
        // raw.
        raw->done.store(true);
    });
    m_clients.push_back(std::move(client));
}

void CSimServer::ReapFinishedClients()
{
    for (auto it = m_clients.begin(); it != m_clients.end();) {
        if ((*it)->done.load()) {
            (*it)->thread.join();
            it = m_clients.erase(it);
        } else {
            ++it;
        }
    }
}

void CSimServer::EndClients()
{
    m_stopping.store(true);
    // All sockets are shut down before any join, so no handler blocked on a read can hold up the
    // others.
    for (auto& client : m_clients) {
        ::shutdown(client->fd.Get(), SHUT_RDWR);
    }
    for (auto& client : m_clients) {
        if (client->thread.joinable()) {
            client->thread.join();
        }
    }
    m_clients.clear();
    if (m_ptyThread.joinable()) {
        m_ptyThread.join();
    }
}

} // namespace sim
