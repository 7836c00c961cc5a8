#include "link/ui/SerialPortProbe.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

class CDeviceFd
{
public:
    explicit CDeviceFd(int fd) : m_fd(fd) {}
    ~CDeviceFd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CDeviceFd(const CDeviceFd&) = delete;
    CDeviceFd& operator=(const CDeviceFd&) = delete;

    int Get() const { return m_fd; }

private:
    int m_fd;
};

// A terminal that nobody holds in exclusive mode. False for a file that is no
// terminal, which is no serial port either.
bool IsFreeTerminal(int fd)
{
    int exclusive = 0;
    return ::ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive == 0;
}

} // namespace

bool ProbeSerialDevice(const std::string& path)
{
    if (path.empty())
        return false;
    // Non-blocking: a port without carrier must not hang the open.
    const CDeviceFd device(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (device.Get() < 0 || !IsFreeTerminal(device.Get()))
        return false;
    // Held exclusively for the moment of the test. The terminal's exclusive
    // mode is only looked at, not set: it would outlive this descriptor
    // while anybody else keeps the terminal open, and the lock already keeps
    // other careful users out.
    return ::flock(device.Get(), LOCK_EX | LOCK_NB) == 0;
}
