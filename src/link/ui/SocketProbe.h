#pragma once

#include <string>

// The connection tests of the socket links: connects as the controller
// library would and closes again at once, waiting at most timeoutMs. Plain
// POSIX, no Qt.

// False when ipv4 is no dotted address, the port is outside 1..65535, or
// nothing accepts the connection in time.
bool ProbeTcpPort(const std::string& ipv4, int port, int timeoutMs);

// False when the path does not fit a local socket address or nothing accepts
// the connection on it in time.
bool ProbeLocalSocket(const std::string& path, int timeoutMs);
