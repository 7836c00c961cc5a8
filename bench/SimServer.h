// vek-sim started for a benchmark on a free loopback port, stopped at the end.
#ifndef BENCH_SIMSERVER_H
#define BENCH_SIMSERVER_H

#include <string>
#include <sys/types.h>

namespace vekbench {

class CSimServer
{
public:
    CSimServer() = default;
    ~CSimServer();
    CSimServer(const CSimServer&) = delete;
    CSimServer& operator=(const CSimServer&) = delete;

    // Starts the vek-sim found beside this executable and waits until it
    // accepts connections; false with the reason in `error`.
    bool Start(std::string& error);
    int Port() const { return m_port; }
    // The simulator's state folder (removed with it).
    const std::string& StateDir() const { return m_stateDir; }

private:
    pid_t m_pid = -1;
    int m_port = 0;
    std::string m_stateDir;
};

} // namespace vekbench

#endif
