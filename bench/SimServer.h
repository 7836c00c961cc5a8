// vek-sim started for a benchmark on a free loopback port in a temporary
// state folder, both gone at the end.
#ifndef BENCH_SIMSERVER_H
#define BENCH_SIMSERVER_H

#include "SimProcess.h"

#include <memory>
#include <string>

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
    int Port() const { return m_sim ? m_sim->Port() : 0; }
    // The simulator's state folder (removed with it).
    const std::string& StateDir() const { return m_stateDir; }

private:
    std::unique_ptr<vektest::CSimProcess> m_sim;
    std::string m_stateDir;
};

} // namespace vekbench

#endif
