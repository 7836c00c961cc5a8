#include "link/SerialDevicePath.h"

#include <cstdlib>

std::string SerialDevicePath(int port)
{
    const char* pattern = std::getenv("VEK_SERIAL_DEVICE");
    if (pattern == nullptr || *pattern == '\0')
        return port >= 1 ? "/dev/ttyS" + std::to_string(port - 1) : std::string();
    // Replaced by hand, never handed to printf: the pattern comes from the
    // environment and may hold any other '%'.
    std::string path(pattern);
    const std::size_t at = path.find("%d");
    if (at != std::string::npos)
        path.replace(at, 2, std::to_string(port));
    return path;
}
