// The connection tests against the real system: ping really runs, the serial
// test opens pseudo-terminals, the runner's time limit and event dispatching.

#include "link/SerialDevicePath.h"
#include "link/ui/CommParasSetDlgLogic.h"
#include "link/ui/SerialPortProbe.h"
#include "link/ui/SystemProcessRunner.h"
#include "tests/link/ui/CommDialogTestSupport.h"
#include "vek/LinkConfig.h"

#include <QElapsedTimer>
#include <QTimer>
#include <cstdlib>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <optional>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Sets an environment variable for the scope, restoring the old value.
class CScopedEnv
{
public:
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

TEST(SerialDevicePath, NamesTheDeviceAsTheControllerLibraryDoes)
{
    struct Case
    {
        std::optional<std::string> pattern;
        int port;
        const char* path;
    };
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
        const CFd holder(::open(terminal.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
        ASSERT_GE(holder.Get(), 0);
        EXPECT_TRUE(ProbeSerialDevice(terminal.SlavePath())) << "an open without a lock does not hold it";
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

// ping really runs: loopback answers.
TEST_F(CommDialogTest, PingOfTheLoopbackAddressPasses)
{
    CCommParasSetDlgLogic logic(context, observer);
    logic.Initialise();
    logic.SetEdits(QStringLiteral("127.0.0.1"), QStringLiteral("5000"));
    logic.Test();
    ASSERT_TRUE(prompter.LastCall());
    EXPECT_EQ(prompter.LastCall()->text, "IP:127.0.0.1Normal communication!");
    EXPECT_EQ(prompter.LastCall()->icon, PromptIcon::Information);
}

TEST(SystemProcessRunner, TellsHowTheProgramEnded)
{
    struct Case
    {
        const char* program;
        QStringList arguments;
        ProcessOutcome outcome;
    };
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
    EXPECT_EQ(runner.Run(QStringLiteral("sleep"), {QStringLiteral("30")}, 400), ProcessOutcome::TimedOut);
    EXPECT_GE(clock.elapsed(), 400);
    EXPECT_LT(clock.elapsed(), 3000) << "killed, not waited for";
    EXPECT_GE(ticks, 5) << "the wait kept dispatching events";
}

} // namespace
