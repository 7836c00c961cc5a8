/*
 * Runs vek-sim in a fresh temporary state folder and removes both on destruction, releasing the
 * process object before deleting the folder it was given.
 */
#include "SimServer.h"

#include <filesystem>
#include <stdlib.h>

namespace vekbench {

CSimServer::~CSimServer()
{
    m_sim.reset();
    if (!m_stateDir.empty()) {
        std::error_code ignored;
        // The non-throwing overload is used because a destructor must not throw, and a folder left
        // behind is not worth failing over.
        std::filesystem::remove_all(m_stateDir, ignored);
    }
}

bool CSimServer::Start(std::string& error)
{
    if (vektest::CSimProcess::Program().empty()) {
        error = "no vek-sim beside the benchmark";
        return false;
    }
    // mkdtemp replaces the trailing XXXXXX in place, so the template must be a writable array, not
    // a literal pointer.
    char stateDir[] = "/tmp/vekbenchXXXXXX";
    if (::mkdtemp(stateDir) == nullptr) {
        error = "no temporary folder";
        return false;
    }
    m_stateDir = stateDir;
    // No log file: the simulator's output would mix with the benchmark's report.
    m_sim = std::make_unique<vektest::CSimProcess>(m_stateDir, std::string());
    if (!m_sim->Start()) {
        error = "vek-sim did not start or does not accept connections";
        return false;
    }
    return true;
}

} // namespace vekbench
