// Runs built programs for tests and benchmarks: to the end with captured
// output, or in the background until the caller stops them.
#ifndef SIM_LAUNCH_CHILDPROCESS_H
#define SIM_LAUNCH_CHILDPROCESS_H

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vektest {

// The folder of the running executable, where every built program lands.
std::string ExecutableDirectory();

struct ProcessResult
{
    int exitCode = -1; // -1 when it did not end by itself in time (it was killed)
    std::string out;
    std::string err;
};

// Runs `path` with `args`, feeding `input` to its standard input.
ProcessResult RunProcess(const std::string& path, const std::vector<std::string>& args,
                         const std::string& input, std::chrono::milliseconds timeout);

// A program left running in the background (output to `logFile` when given);
// stopped when the object goes.
class CChildProcess
{
public:
    CChildProcess() = default;
    ~CChildProcess() { Stop(); }
    CChildProcess(const CChildProcess&) = delete;
    CChildProcess& operator=(const CChildProcess&) = delete;

    bool Start(const std::string& path, const std::vector<std::string>& args,
               const std::string& logFile = {});
    // SIGTERM, then SIGKILL when it has not ended within a second.
    void Stop();
    // SIGKILL at once: the program gets no chance to say goodbye.
    void Kill();
    bool IsRunning() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
};

} // namespace vektest

#endif
