/*
 * Picks the socket path in order: an absolute parameter, then a non-empty VEK_PCIE_SOCKET, then
 * the fixed default.
 */
#include "link/LocalSocketPath.h"

#include <cstdlib>

std::string LocalSocketPath(const std::string& parameter)
{
    if (!parameter.empty() && parameter.front() == '/')
        return parameter;
    const char* fromEnvironment = std::getenv("VEK_PCIE_SOCKET");
    if (fromEnvironment != nullptr && *fromEnvironment != '\0')
        return fromEnvironment;
    return "/tmp/vek-pcie.sock";
}
