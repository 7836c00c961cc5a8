// vek-sim run by a test or a benchmark on a free loopback port in a state
// folder of its own.
#ifndef SIM_LAUNCH_SIMPROCESS_H
#define SIM_LAUNCH_SIMPROCESS_H

#include "ChildProcess.h"

#include <string>
#include <vector>

namespace vektest {

// A loopback port that was free a moment ago.
int FreeLoopbackPort();

class CSimProcess
{
public:
    // The vek-sim beside the test executable, empty when it was not built.
    static std::string Program();

    CSimProcess(std::string stateFolder, std::string logFile);

    // Starts vek-sim on Port() with `extraArgs` and waits until it accepts
    // connections (on the local socket instead, when one is given).
    bool Start(const std::vector<std::string>& extraArgs = {}, const std::string& localSocket = {});
    void Stop() { m_process.Stop(); }
    void Kill() { m_process.Kill(); }
    // Freezes or thaws it: connections stay open, nothing is answered.
    void Freeze();
    void Thaw();
    int Port() const { return m_port; }
    std::string Log() const;

private:
    CChildProcess m_process;
    std::string m_stateFolder;
    std::string m_logFile;
    int m_port;
};

} // namespace vektest

#endif
