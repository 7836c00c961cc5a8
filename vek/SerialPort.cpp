#include "vek/SerialPort.h"

#include <fcntl.h>
#include <sys/file.h>
#include <termios.h>

namespace vek {
namespace {

speed_t SpeedOf(int baud)
{
    switch (baud) {
    case 110:
        return B110;
    case 300:
        return B300;
    case 600:
        return B600;
    case 1200:
        return B1200;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 230400:
        return B230400;
    case 460800:
        return B460800;
    case 921600:
        return B921600;
    default:
        return B115200;
    }
}

tcflag_t CharacterSizeOf(int dataBits)
{
    switch (dataBits) {
    case 5:
        return CS5;
    case 6:
        return CS6;
    case 7:
        return CS7;
    default:
        return CS8;
    }
}

void ApplySettings(termios& mode, const SerialSettings& settings)
{
    cfmakeraw(&mode);
    mode.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    mode.c_cflag |= CLOCAL | CREAD | CharacterSizeOf(settings.dataBits);
    if (settings.parity != 'N') {
        mode.c_cflag |= PARENB;
        mode.c_iflag |= INPCK;
        if (settings.parity == 'O') {
            mode.c_cflag |= PARODD;
        }
    }
    if (settings.stopBits == 2) {
        mode.c_cflag |= CSTOPB;
    }
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    cfsetispeed(&mode, SpeedOf(settings.baud));
    cfsetospeed(&mode, SpeedOf(settings.baud));
}

} // namespace

wire::CUniqueFd OpenSerialPort(const std::string& device, const SerialSettings& settings)
{
    wire::CUniqueFd fd(::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.IsValid()) {
        return {};
    }
    // The line is ours alone while the link is open: a second program on it
    // would take the other's replies. Other programs that ask (flock) see it
    // as busy; one that holds it makes this open fail.
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
        return {};
    }
    termios mode{};
    if (::tcgetattr(fd.Get(), &mode) != 0) {
        return {};
    }
    ApplySettings(mode, settings);
    if (::tcsetattr(fd.Get(), TCSANOW, &mode) != 0) {
        return {};
    }
    // Bytes left from an earlier, abandoned exchange would start the next
    // reply in the wrong place.
    ::tcflush(fd.Get(), TCIOFLUSH);
    return fd;
}

} // namespace vek
