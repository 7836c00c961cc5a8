// The connection tests against the real system: ping really runs, the port
// and local socket tests really connect (to vek-sim too), the serial test
// opens pseudo-terminals, the runner's time limit and event dispatching.

#include "link/LocalSocketPath.h"
#include "link/SerialDevicePath.h"
#include "link/ui/CommParasSetDlgLogic.h"
#include "link/ui/LinkReconnect.h"
#include "link/ui/SerialPortProbe.h"
#include "link/ui/SocketProbe.h"
#include "link/ui/SystemProcessRunner.h"
#include "tests/link/ui/CommDialogTestSupport.h"
#include "vek/LinkConfig.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <arpa/inet.h>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <optional>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#ifdef VERUDA_TEST_WITH_SIM
#include "SimProcess.h"
#endif

namespace {

// Sets an environment variable for the scope, restoring the old value.
class CScopedEnv
{
public:
    // Saves the old value before changing anything, so the destructor can restore it, or unset the
    // variable when there was none. std::nullopt unsets it for the scope. Only the name pointer is
    // kept, so the name must outlive the object.
    CScopedEnv(const char* name, const std::optional<std::string>& value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~CScopedEnv()
    {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    CScopedEnv(const CScopedEnv&) = delete;
    CScopedEnv& operator=(const CScopedEnv&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// A pseudo-terminal pair; the slave stands for a serial port.
class CPseudoTerminal
{
public:
    CPseudoTerminal()
    {
        // O_NOCTTY keeps the test process from taking the terminal as its controlling terminal.
        // grantpt and unlockpt must succeed before the slave can be opened. On any failure
        // SlavePath stays empty, which the tests assert against.
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (m_master >= 0 && ::grantpt(m_master) == 0 && ::unlockpt(m_master) == 0)
            m_slavePath = ::ptsname(m_master);
    }
    ~CPseudoTerminal()
    {
        if (m_master >= 0)
            ::close(m_master);
    }
    CPseudoTerminal(const CPseudoTerminal&) = delete;
    CPseudoTerminal& operator=(const CPseudoTerminal&) = delete;

    const std::string& SlavePath() const { return m_slavePath; }

private:
    int m_master = -1;
    std::string m_slavePath;
};

// Owns one descriptor and closes it once on destruction. Copying is deleted so no second close can
// happen.
class CFd
{
public:
    explicit CFd(int fd) : m_fd(fd) {}
    ~CFd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CFd(const CFd&) = delete;
    CFd& operator=(const CFd&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

// A listening socket on a loopback port or a local path; closed, nothing
// listens there any more.
class CListener
{
public:
    // Binds loopback port 0 so the kernel picks a free port, then reads the port back with
    // getsockname. m_port stays -1 if any step fails.
    CListener() : m_fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_fd.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::getsockname(m_fd.Get(), reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
            ::listen(m_fd.Get(), 4) == 0)
            m_port = ntohs(address.sin_port);
    }
    // Listens on a local socket at the path. Port() is 0 on success and -1 otherwise.
    explicit CListener(const std::string& path) : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        if (::bind(m_fd.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(m_fd.Get(), 4) == 0)
            m_port = 0;
    }

    // -1 when it could not listen; 0 for a local socket.
    int Port() const { return m_port; }

private:
    CFd m_fd;
    int m_port = -1;
};

// Listens on a free port and closes it on return, giving a port number where nothing listens any
// more.
int ClosedLoopbackPort()
{
    const CListener gone;
    return gone.Port();
}

TEST(SocketProbe, ConnectsOnlyWhereSomethingListens)
{
    const CListener listener;
    ASSERT_GT(listener.Port(), 0);
    EXPECT_TRUE(ProbeTcpPort("127.0.0.1", listener.Port(), 1000));
    EXPECT_TRUE(ProbeTcpPort("127.0.0.1", listener.Port(), 1000)) << "each probe closes its connection";
    EXPECT_FALSE(ProbeTcpPort("127.0.0.1", ClosedLoopbackPort(), 1000));
    // 0 and 65536 lie outside the TCP port range, and "localhost" is refused because only a dotted
    // address is taken.
    EXPECT_FALSE(ProbeTcpPort("127.0.0.1", 0, 1000));
    EXPECT_FALSE(ProbeTcpPort("127.0.0.1", 65536, 1000));
    EXPECT_FALSE(ProbeTcpPort("localhost", listener.Port(), 1000)) << "a dotted address only, as the link";
    EXPECT_FALSE(ProbeTcpPort("", listener.Port(), 1000));

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.filePath(QStringLiteral("vek.sock")).toStdString();
    EXPECT_FALSE(ProbeLocalSocket(path, 1000)) << "nothing there yet";
    const CListener local(path);
    ASSERT_EQ(local.Port(), 0);
    EXPECT_TRUE(ProbeLocalSocket(path, 1000));
    EXPECT_FALSE(ProbeLocalSocket(folder.path().toStdString(), 1000)) << "a folder";
    EXPECT_FALSE(ProbeLocalSocket("", 1000));
    // 201 characters, too long for a local socket address.
    EXPECT_FALSE(ProbeLocalSocket("/" + std::string(200, 'x'), 1000)) << "longer than a socket address";
}

TEST(EndpointProbe, TriesTheEndpointOfEachLinkTypeAsItsOpenWould)
{
    const CListener listener;
    ASSERT_GT(listener.Port(), 0);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.filePath(QStringLiteral("vek.sock")).toStdString();
    const CListener local(path);
    ASSERT_EQ(local.Port(), 0);

    struct Case
    {
        LinkParameters parameters;
        bool reachable;
    };
    // TCP and PCIE give a callable probe whose result depends on whether something listens at the
    // endpoint. A bad address or a missing socket file gives false.
    const Case cases[] = {
        {{1, CControllerLink::kCommTcp, listener.Port(), "127.0.0.1"}, true},
        {{1, CControllerLink::kCommTcp, ClosedLoopbackPort(), "127.0.0.1"}, false},
        {{1, CControllerLink::kCommTcp, listener.Port(), "not an address"}, false},
        {{1, CControllerLink::kCommPcie, 0, path}, true},
        {{1, CControllerLink::kCommPcie, 0, folder.path().toStdString() + "/gone.sock"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameters.paramText + ":" + std::to_string(c.parameters.port));
        const auto probe = EndpointProbe(c.parameters, 1000);
        ASSERT_TRUE(probe);
        EXPECT_EQ(probe(), c.reachable);
    }
    // RS232 gives an empty probe, so callers must check it before calling.
    EXPECT_FALSE(EndpointProbe({1, CControllerLink::kCommRs232, 0, "115200,N,8,1"}))
        << "a serial device opens at once or fails: nothing to try first";
}

TEST(LocalSocketPath, NamesTheSocketAsTheControllerLibraryDoes)
{
    struct Case
    {
        std::optional<std::string> environment;
        const char* parameter;
        const char* path;
    };
    // The cases show the order used: a parameter that is a path wins, then a non-empty environment
    // value, then the default path. "card0" is no path, so the environment value is used.
    const Case cases[] = {
        {std::nullopt, "", "/tmp/vek-pcie.sock"},
        {std::nullopt, "/run/vek.sock", "/run/vek.sock"},
        {"/tmp/env.sock", "", "/tmp/env.sock"},
        {"/tmp/env.sock", "card0", "/tmp/env.sock"}, // no path: the parameter is not one
        {"/tmp/env.sock", "/run/vek.sock", "/run/vek.sock"},
        {std::string(), "x", "/tmp/vek-pcie.sock"}, // empty counts as not set
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment.value_or("(unset)") + " " + c.parameter);
        const CScopedEnv env("VEK_PCIE_SOCKET", c.environment);
        EXPECT_EQ(LocalSocketPath(c.parameter), c.path);
        EXPECT_EQ(LocalSocketPath(c.parameter), vek::LocalSocketPath(c.parameter)) << "the library agrees";
    }
}

TEST(SerialDevicePath, NamesTheDeviceAsTheControllerLibraryDoes)
{
    struct Case
    {
        std::optional<std::string> pattern;
        int port;
        const char* path;
    };
    // Without a pattern, port n maps to /dev/ttyS(n-1), and 0 or below gives an empty path. A
    // pattern replaces only the first "%d" with n itself: pattern "/dev/pts/%d" with 7 gives
    // "/dev/pts/7", and with a pattern even port 0 gives a path.
    const Case cases[] = {
        {std::nullopt, 1, "/dev/ttyS0"},
        {std::nullopt, 12, "/dev/ttyS11"},
        {std::nullopt, 0, ""},
        {std::nullopt, -3, ""},
        {std::string(), 2, "/dev/ttyS1"}, // empty counts as not set
        {"/dev/pts/%d", 7, "/dev/pts/7"},
        {"/tmp/tty%d-%d", 3, "/tmp/tty3-%d"}, // only the first is replaced
        {"/tmp/%s%n%d", 5, "/tmp/%s%n5"},     // other '%' stay as they are
        {"/dev/ttyUSB0", 9, "/dev/ttyUSB0"},  // no "%d": the one device
        {"/tmp/p%d", 0, "/tmp/p0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern.value_or("(unset)") + " " + std::to_string(c.port));
        const CScopedEnv env("VEK_SERIAL_DEVICE", c.pattern);
        EXPECT_EQ(SerialDevicePath(c.port), c.path);
        EXPECT_EQ(SerialDevicePath(c.port), vek::SerialDevicePath(c.port)) << "the library agrees";
    }
}

TEST(SerialPortProbe, OpensAFreeTerminalAndRefusesMissingHeldOrOtherFiles)
{
    CPseudoTerminal terminal;
    ASSERT_FALSE(terminal.SlavePath().empty());
    EXPECT_TRUE(ProbeSerialDevice(terminal.SlavePath()));
    EXPECT_TRUE(ProbeSerialDevice(terminal.SlavePath())) << "closed again: free for the next open";
    {
        // A plain open does not block the probe. Only the exclusive flock does, and it is released
        // when the holder closes at the end of the block.
        const CFd holder(::open(terminal.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
        ASSERT_GE(holder.Get(), 0);
        EXPECT_TRUE(ProbeSerialDevice(terminal.SlavePath())) << "an open without a lock does not hold it";
        // LOCK_NB makes the call fail at once instead of waiting if another lock is held.
        ASSERT_EQ(::flock(holder.Get(), LOCK_EX | LOCK_NB), 0);
        EXPECT_FALSE(ProbeSerialDevice(terminal.SlavePath())) << "held under an exclusive lock";
    }
    EXPECT_TRUE(ProbeSerialDevice(terminal.SlavePath())) << "free again once the holder is gone";

    EXPECT_FALSE(ProbeSerialDevice(""));
    EXPECT_FALSE(ProbeSerialDevice("/dev/veruda-no-such-tty"));
    EXPECT_FALSE(ProbeSerialDevice("/etc/hostname")) << "no terminal";
    EXPECT_FALSE(ProbeSerialDevice("/tmp")) << "a folder";
}

using SerialConnectTest = CommDialogTest;

TEST_F(SerialConnectTest, ShowsWhetherThePortOfTheNumberCanBeOpened)
{
    CPseudoTerminal terminal;
    ASSERT_FALSE(terminal.SlavePath().empty());
    // Built without a runner or probe, so the real ones run. A pattern without "%d" sends every
    // port number to the pseudo-terminal, and the second pattern names a device that does not
    // exist.
    CCommParasSetDlgLogic logic(context, observer);
    commSettings.commType = CControllerLink::kCommRs232;
    logic.Initialise();
    struct Case
    {
        std::optional<std::string> pattern;
        const char* text;
        PromptIcon icon;
    };
    const Case cases[] = {
        {terminal.SlavePath(), "Normal communication!", PromptIcon::Information},
        {"/dev/veruda-no-such-tty%d", "No existence or occupied use!", PromptIcon::Warning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const CScopedEnv env("VEK_SERIAL_DEVICE", c.pattern);
        logic.Test();
        ASSERT_TRUE(prompter.LastCall());
        EXPECT_EQ(prompter.LastCall()->title, "Test Result");
        EXPECT_EQ(prompter.LastCall()->text, c.text);
        EXPECT_EQ(prompter.LastCall()->icon, c.icon);
    }
}

// ping really runs: loopback answers; then the port decides.
TEST_F(CommDialogTest, NetworkTestPassesOnlyWhenSomethingListensOnThePort)
{
    const CListener listener;
    ASSERT_GT(listener.Port(), 0);
    // A real ping of loopback passes, so only the port decides between the two texts.
    const int closed = ClosedLoopbackPort();
    ASSERT_GT(closed, 0);
    struct Case
    {
        int port;
        QString text;
        PromptIcon icon;
    };
    const Case cases[] = {
        {listener.Port(), QStringLiteral("IP:127.0.0.1Normal communication!"), PromptIcon::Information},
        {closed,
         QStringLiteral("IP:127.0.0.1Communication exception!\nHost 127.0.0.1 answers ping, nothing listens "
                        "on port %1.")
             .arg(closed),
         PromptIcon::Warning},
    };
    CCommParasSetDlgLogic logic(context, observer);
    logic.Initialise();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        logic.SetEdits(QStringLiteral("127.0.0.1"), QString::number(c.port));
        logic.Test();
        ASSERT_TRUE(prompter.LastCall());
        EXPECT_EQ(prompter.LastCall()->text, c.text);
        EXPECT_EQ(prompter.LastCall()->icon, c.icon);
    }
}

TEST_F(CommDialogTest, PcieTestConnectsToTheLocalSocketOfTheParameter)
{
    QTemporaryDir sockets;
    ASSERT_TRUE(sockets.isValid());
    const QString path = sockets.filePath(QStringLiteral("vek.sock"));
    // Unset so the test cannot pass through a socket path taken from the environment.
    const CScopedEnv env("VEK_PCIE_SOCKET", std::nullopt);
    CCommParasSetDlgLogic logic(context, observer);
    commSettings.commType = CControllerLink::kCommPcie;
    logic.Initialise();
    logic.SetEdits(path, QStringLiteral("0"));

    logic.Test();
    ASSERT_TRUE(prompter.LastCall());
    // Without a listener, the PCIE text has no "IP:" prefix and names the socket path.
    EXPECT_EQ(prompter.LastCall()->text, "Communication exception!\nNothing listens on " + path + ".");
    EXPECT_EQ(prompter.LastCall()->icon, PromptIcon::Warning);

    const CListener listener(path.toStdString());
    ASSERT_EQ(listener.Port(), 0);
    logic.Test();
    EXPECT_EQ(prompter.LastCall()->text, "Normal communication!");
    EXPECT_EQ(prompter.LastCall()->icon, PromptIcon::Information);
    EXPECT_EQ(prompter.CallCount(), 2u);
}

#ifdef VERUDA_TEST_WITH_SIM
// The simulator on both of its ways in: the network and the PCIE stand-in.
TEST_F(CommDialogTest, ConnectTestPassesAgainstTheSimulator)
{
    // Skipped when the simulator program was not built.
    if (vektest::CSimProcess::Program().empty())
        GTEST_SKIP() << "vek-sim was not built";
    const std::string state = folder.filePath(QStringLiteral("state")).toStdString();
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(state)));
    const std::string socketPath = folder.filePath(QStringLiteral("sim.sock")).toStdString();
    vektest::CSimProcess sim(state, folder.filePath(QStringLiteral("sim.log")).toStdString());
    // The simulator also serves a local socket at socketPath, which the PCIE half then tests. Its
    // log is shown if the start fails.
    ASSERT_TRUE(sim.Start({"--local", socketPath}, socketPath)) << sim.Log();

    CCommParasSetDlgLogic logic(context, observer);
    logic.Initialise();
    logic.SetEdits(QStringLiteral("127.0.0.1"), QString::number(sim.Port()));
    logic.Test();
    ASSERT_TRUE(prompter.LastCall());
    EXPECT_EQ(prompter.LastCall()->text, "IP:127.0.0.1Normal communication!");

    // Switches to PCIE before setting the edits, since SelectType replaces them with stored
    // values.
    logic.SelectType(CControllerLink::kCommPcie);
    logic.SetEdits(QString::fromStdString(socketPath), QStringLiteral("0"));
    logic.Test();
    EXPECT_EQ(prompter.LastCall()->text, "Normal communication!");
    EXPECT_EQ(prompter.LastCall()->icon, PromptIcon::Information);
    sim.Stop();
}
#endif

TEST(SystemProcessRunner, TellsHowTheProgramEnded)
{
    struct Case
    {
        const char* program;
        QStringList arguments;
        ProcessOutcome outcome;
    };
    // A program killed by a signal counts as Failed, and a file that is not executable counts as
    // FailedToStart. `test` gets "a; false" twice as separate arguments, compares two equal
    // strings and succeeds.
    const Case cases[] = {
        {"true", {}, ProcessOutcome::Succeeded},
        {"false", {}, ProcessOutcome::Failed},
        {"sh", {"-c", "kill -9 $$"}, ProcessOutcome::Failed},
        {"/nonexistent/veruda-program", {}, ProcessOutcome::FailedToStart},
        {"/etc/hostname", {}, ProcessOutcome::FailedToStart},
        // The arguments reach the program as they are, never through a shell.
        {"test", {"a; false", "=", "a; false"}, ProcessOutcome::Succeeded},
    };
    CSystemProcessRunner runner;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        EXPECT_EQ(runner.Run(QString::fromLatin1(c.program), c.arguments, 5000), c.outcome);
    }
}

TEST(SystemProcessRunner, KillsAProgramAtTheLimitAndKeepsEventsFlowingMeanwhile)
{
    CSystemProcessRunner runner;
    int ticks = 0;
    QTimer painter; // stands for the window's painting while it waits
    QObject::connect(&painter, &QTimer::timeout, [&ticks] { ++ticks; });
    painter.start(20);
    QElapsedTimer clock;
    clock.start();
    // sleep 30 with a 400 ms limit must end as TimedOut, somewhere between 400 ms and 3 s.
    EXPECT_EQ(runner.Run(QStringLiteral("sleep"), {QStringLiteral("30")}, 400), ProcessOutcome::TimedOut);
    EXPECT_GE(clock.elapsed(), 400);
    EXPECT_LT(clock.elapsed(), 3000) << "killed, not waited for";
    // A 20 ms timer could fire about 20 times in 400 ms. At least 5 ticks shows the wait kept
    // dispatching events.
    EXPECT_GE(ticks, 5) << "the wait kept dispatching events";
}

} // namespace
