/*
 * Finds the running executable's folder through the /proc/self/exe link, growing the buffer until
 * the whole target fits, and builds installation paths beside it.
 */
#include "app/base/ExePath.h"

#include <unistd.h>
#include <vector>

namespace {

bool ReadExecutablePath(std::string& path)
{
    std::vector<char> buffer(4096);
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0)
            return false;
        // A result that fills the buffer may be cut short, so only a shorter one is taken; the
        // buffer doubles from 4096, and the last try uses 2 MiB.
        if (static_cast<size_t>(n) < buffer.size()) {
            path.assign(buffer.data(), static_cast<size_t>(n));
            return true;
        }
        if (buffer.size() > (1u << 20))
            return false;
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace

bool GetExeDirectory(std::string& out)
{
    std::string path;
    if (!ReadExecutablePath(path))
        return false;
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return false;
    out += path.substr(0, slash);
    return true;
}

std::string MakeExePath(const std::string& name)
{
    std::string directory;
    if (!GetExeDirectory(directory))
        return "/" + name;
    return directory + "/" + name;
}
