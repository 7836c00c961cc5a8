/*
 * Creates a pseudo-terminal pair, opens its slave side and puts it in raw mode. On success it
 * keeps both descriptors and the slave's path.
 */
#include "sim/PseudoTerminal.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>

namespace sim {

bool CPseudoTerminal::Open(std::string& error)
{
    // Every failure returns false, with the failing step and the system error text in error.
    auto fail = [&error](const char* what) {
        error = std::string(what) + ": " + std::strerror(errno);
        return false;
    };
    vek::wire::CUniqueFd master(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (!master.IsValid()) {
        return fail("posix_openpt");
    }
    if (::grantpt(master.Get()) != 0 || ::unlockpt(master.Get()) != 0) {
        return fail("cannot unlock the pseudo-terminal");
    }
    char name[128];
    if (::ptsname_r(master.Get(), name, sizeof name) != 0) {
        return fail("ptsname");
    }
    vek::wire::CUniqueFd slave(::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (!slave.IsValid()) {
        return fail("cannot open the pseudo-terminal slave");
    }
    termios settings{};
    if (::tcgetattr(slave.Get(), &settings) != 0) {
        return fail("tcgetattr");
    }
    ::cfmakeraw(&settings);
    if (::tcsetattr(slave.Get(), TCSANOW, &settings) != 0) {
        return fail("tcsetattr");
    }
    // The members change only after every step has succeeded; on failure the object keeps what it
    // held before.
    m_master = std::move(master);
    m_slave = std::move(slave);
    m_slavePath = name;
    return true;
}

} // namespace sim
