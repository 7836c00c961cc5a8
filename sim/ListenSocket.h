// Listening sockets of the server: TCP on an IPv4 address and the Unix
// socket of the PCIE stand-in.
#ifndef SIM_LISTENSOCKET_H
#define SIM_LISTENSOCKET_H

#include "vek/wire/UniqueFd.h"

#include <string>

namespace sim {

// Port 0 binds a free port; `boundPort` receives the port in use.
vek::wire::CUniqueFd ListenTcp(const std::string& address, int port, int& boundPort, std::string& error);
// An old socket file at the path is replaced; any other file there is an error.
vek::wire::CUniqueFd ListenUnix(const std::string& path, std::string& error);

} // namespace sim

#endif
