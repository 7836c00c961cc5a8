#pragma once

#include <string>

// The local socket a PCIE link with parameter text `parameter` connects to,
// named the way the controller library names it: the parameter itself when
// it starts with '/', else VEK_PCIE_SOCKET when set, else /tmp/vek-pcie.sock.
std::string LocalSocketPath(const std::string& parameter);
