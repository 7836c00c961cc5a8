// The network side of vek-sim: a TCP listener, optionally a pseudo-terminal
// and a Unix socket, and one thread per connection, all talking to one
// controller under one mutex.
#ifndef SIM_SIMSERVER_H
#define SIM_SIMSERVER_H

#include "sim/PseudoTerminal.h"
#include "sim/ServerOptions.h"
#include "sim/SharedController.h"
#include "vek/wire/UniqueFd.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace sim {

class CSimServer
{
public:
    // Connections beyond this many are closed as soon as they are accepted.
    static constexpr std::size_t kMaxConnections = 64;

    CSimServer(CSimController& controller, CServerOptions options);
    ~CSimServer();
    CSimServer(const CSimServer&) = delete;
    CSimServer& operator=(const CSimServer&) = delete;

    // Opens the listeners (and the pseudo-terminal); false with a reason.
    bool Start(std::string& error);
    int Port() const { return m_port; }
    const std::string& PtyPath() const { return m_pty.SlavePath(); }

    // Serves until Stop(); then ends every connection and returns.
    void Run();
    // Safe from any thread and from a signal handler.
    void Stop();

private:
    struct Client
    {
        vek::wire::CUniqueFd fd;
        std::thread thread;
        std::atomic<bool> done{false};
    };

    void Accept(int listener, bool tcp);
    void ReapFinishedClients();
    void EndClients();

    CSharedController m_controller;
    CServerOptions m_options;
    std::atomic<bool> m_stopping{false};
    vek::wire::CUniqueFd m_wakeRead;
    vek::wire::CUniqueFd m_wakeWrite;
    vek::wire::CUniqueFd m_tcp;
    vek::wire::CUniqueFd m_local;
    CPseudoTerminal m_pty;
    std::thread m_ptyThread;
    int m_port = 0;
    std::vector<std::unique_ptr<Client>> m_clients;
};

} // namespace sim

#endif
