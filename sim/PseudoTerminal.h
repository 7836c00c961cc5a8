// A pseudo-terminal in raw mode that stands in for the controller's serial
// port: clients open the slave device, the server reads and writes frames on
// the master. The server keeps the slave open itself, so that the master
// stays usable between clients instead of reporting a hang-up.
#ifndef SIM_PSEUDOTERMINAL_H
#define SIM_PSEUDOTERMINAL_H

#include "vek/wire/UniqueFd.h"

#include <string>

namespace sim {

class CPseudoTerminal
{
public:
    bool Open(std::string& error);

    int MasterFd() const { return m_master.Get(); }
    const std::string& SlavePath() const { return m_slavePath; }

private:
    vek::wire::CUniqueFd m_master;
    vek::wire::CUniqueFd m_slave;
    std::string m_slavePath;
};

} // namespace sim

#endif
