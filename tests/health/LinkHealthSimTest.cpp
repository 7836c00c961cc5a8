// The application against vek-sim losing and regaining the controller: the
// status bar and the output window tell, the link comes back by itself, and
// nothing (above all no motion) is sent again on reconnection.

#include "SimProcess.h"
#include "app/ui/MainFrame.h"
#include "link/ControllerLink.h"
#include "link/ui/LinkHealthMonitor.h"
#include "link/ui/LinkHealthTexts.h"
#include "motors/MotorWindows.h"
#include "support/PumpEvents.h"
#include "support/RecordingLog.h"
#include "support/TestAppContext.h"
#include "terminal/CmdDialog.h"
#include "terminal/CmdPane.h"
#include "terminal/TerminalWindows.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <arpa/inet.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

// A loopback port whose listener never accepts and whose backlog is full:
// the kernel drops further connection requests, so a connect to it neither
// succeeds nor fails until its own limit, like a host behind a pulled cable.
class CUnansweringPort
{
public:
    // The socket has SOCK_CLOEXEC so that it is not inherited when the simulator process is
    // started while it is open.
    explicit CUnansweringPort(int port) : m_listener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        const int on = 1;
        ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        const sockaddr_in address = Loopback(port);
        // When bind or listen fails, m_full stays false, and the test stops at IsFull instead of
        // hanging.
        if (::bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_listener, 0) != 0)
            return;
        // Fill the queue until a connect hangs.
        for (int i = 0; i < 16 && !m_full; ++i) {
            const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            m_clients.push_back(client);
            // The sockets are non-blocking, so connect returns at once; 0 means the kernel
            // accepted the connection into the queue.
            if (::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
                continue;
            pollfd entry{client, POLLOUT, 0};
            // poll returns 0 on timeout, meaning the socket never became writable and the connect
            // is left hanging.
            m_full = ::poll(&entry, 1, 200) == 0;
        }
    }
    ~CUnansweringPort()
    {
        // The client sockets stay open for the port's whole lifetime; closing them earlier would
        // free queue slots and let the next connect through.
        for (const int client : m_clients)
            ::close(client);
        ::close(m_listener);
    }
    CUnansweringPort(const CUnansweringPort&) = delete;
    CUnansweringPort& operator=(const CUnansweringPort&) = delete;

    bool IsFull() const { return m_full; }

private:
    static sockaddr_in Loopback(int port)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        // Port and address are put in network byte order as sockaddr_in requires.
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }

    int m_listener;
    std::vector<int> m_clients;
    bool m_full = false;
};

class LinkHealthSimTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test is skipped, not failed, when no simulator program was found.
        if (vektest::CSimProcess::Program().empty())
            GTEST_SKIP() << "vek-sim was not built";
        ASSERT_TRUE(m_app.folder.isValid());
        QDir(m_app.folder.path()).mkpath(QStringLiteral("state"));
        m_sim = std::make_unique<vektest::CSimProcess>(m_app.Path("state"), m_app.Path("sim.log"));
        m_app.comm.commType = CControllerLink::kCommTcp;
        m_app.comm.ipAddress = "127.0.0.1";
        m_app.comm.ipPort = m_sim->Port();
        // Four motors, to match the "--motors 4" each test passes to the simulator.
        m_app.context.SetMotorCount(4);
    }

    // The frame is destroyed here, while the simulator and the link still exist, since both are
    // destroyed only after TearDown.
    void TearDown() override { m_frame.reset(); }

    void MakeFrame()
    {
        MainFrameOptions options;
        options.profilePath = QString::fromStdString(m_app.Path("p.ini"));
        AddMotorPanes(options.panes, m_app.context);
        AddTerminalPanes(options.panes, m_app.context);
        m_frame = std::make_unique<CMainFrame>(m_app.context, std::move(options));
        // The log is attached after the frame is built, so m_log holds only what is written from
        // then on.
        m_app.context.SetOutputLog(&m_log);
    }

    ELinkState State() const { return m_frame->LinkHealth().State(); }
    QString StatusText() const { return m_frame->findChild<QLabel*>(QStringLiteral("LinkState"))->text(); }
    bool WaitFor(ELinkState state, int ms)
    {
        // True as soon as the state is reached; false once ms milliseconds pass without it.
        return PumpUntil([&] { return State() == state; }, ms);
    }

    // The commands the simulator received since it started, oldest first.
    QString RecentCommands()
    {
        const std::string path = m_app.Path("recent.txt");
        // The link writes the upload to path; when the file cannot be opened the result is empty,
        // and the caller's isEmpty check fails.
        EXPECT_TRUE(m_link.UploadFile(path.c_str(), 7, nullptr, nullptr));
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }

    CControllerLink m_link;
    CTestAppContext m_app{m_link};
    RecordingLog m_log;
    std::unique_ptr<vektest::CSimProcess> m_sim;
    std::unique_ptr<CMainFrame> m_frame;
};

TEST_F(LinkHealthSimTest, ALostControllerIsShownAtOnceAndComesBackWithoutMotion)
{
    ASSERT_TRUE(m_sim->Start({"--motors", "4"})) << m_sim->Log();
    MakeFrame();
    ASSERT_EQ(State(), ELinkState::Connected);
    EXPECT_EQ(StatusText(), "Controller connected");
    std::string reply;
    ASSERT_TRUE(m_link.Query("I124=20", reply));
    ASSERT_TRUE(m_link.Query("#1J+", reply)) << "motor 1 jogs while the controller goes";
    // Pumps events for 300 ms while the motor jogs, so the controller is lost in mid-motion.
    PumpUntil([] { return false; }, 300);

    m_sim->Stop();
    EXPECT_TRUE(WaitFor(ELinkState::NotAnswering, 2000));
    EXPECT_EQ(StatusText(), "Controller not answering");
    EXPECT_TRUE(m_log.AllText().contains("Link: Controller not answering")) << m_log.AllText().toStdString();
    // Recorded before the reconnection, so the check below can show that polling has resumed with
    // a newer reply.
    const QDateTime lastBeforeLoss = m_frame->LinkHealth().LastGoodReply();
    ASSERT_TRUE(lastBeforeLoss.isValid());
    EXPECT_TRUE(m_frame->findChild<QLabel*>(QStringLiteral("LinkState"))
                    ->toolTip()
                    .contains(lastBeforeLoss.toString(QStringLiteral("HH:mm:ss"))))
        << "the time of the last good reply on hover";

    ASSERT_TRUE(m_sim->Start({"--motors", "4"})) << m_sim->Log();
    const CLinkHealth::Timing timing;
    // The longest retry gap plus 2 s gives the retry schedule time to reach the restarted
    // simulator.
    EXPECT_TRUE(WaitFor(ELinkState::Connected, static_cast<int>(timing.maxRetry.count()) + 2000));
    EXPECT_EQ(StatusText(), "Controller connected");
    // The library may find the controller again before a reconnect is due.
    ASSERT_FALSE(m_log.lines.empty());
    const QString last = m_log.lines.back().text;
    EXPECT_TRUE(last.contains("Link: Controller connected") || last.contains("Reconnected to the controller"))
        << last.toStdString();
    EXPECT_TRUE(PumpUntil([&] { return m_frame->LinkHealth().LastGoodReply() > lastBeforeLoss; }, 1000))
        << "the monitors poll again";

    const QString commands = RecentCommands();
    EXPECT_FALSE(commands.isEmpty());
    // In multiline mode $ ends each line, so a line ending in J with +, -, =, ^ or :, in HM, or in
    // an R not after a capital letter counts as motion: "#1J+" and "#1HM" match, "PR" does not,
    // because its R follows P.
    const QRegularExpression motion(QStringLiteral(R"((J[+\-=^:]|HM|(^|[^A-Z])R)\s*$)"),
                                    QRegularExpression::MultilineOption);
    EXPECT_FALSE(motion.match(commands).hasMatch()) << commands.toStdString();
}

TEST_F(LinkHealthSimTest, AnOfflineStartConnectsOnceTheControllerAppears)
{
    MakeFrame();
    ASSERT_EQ(State(), ELinkState::Offline);
    EXPECT_EQ(StatusText(), "Offline");
    ASSERT_TRUE(m_sim->Start({"--motors", "4"})) << m_sim->Log();
    const CLinkHealth::Timing timing;
    EXPECT_TRUE(WaitFor(ELinkState::Connected, static_cast<int>(timing.maxRetry.count()) + 1000));
    EXPECT_FALSE(m_link.IsOffline());
    EXPECT_TRUE(m_log.AllText().contains("Reconnected to the controller"));
}

TEST_F(LinkHealthSimTest, FailedRetriesDoNotFillTheTerminalWithWelcomeLines)
{
    MakeFrame();
    ASSERT_EQ(State(), ELinkState::Offline);
    auto* terminal = m_frame->findChild<CCmdPane*>();
    ASSERT_NE(terminal, nullptr);
    const int before = terminal->Dialog().Logic().LineCount();
    // Retries at 1 s and 3 s, both failing: the first stops the offline
    // monitors and says so once; the second changes nothing.
    PumpUntil([] { return false; }, 3600);
    EXPECT_EQ(State(), ELinkState::Offline);
    // The difference may be 0 or 1, so the offline notice appears at most once in the terminal.
    EXPECT_LE(terminal->Dialog().Logic().LineCount() - before, 1);
}

TEST_F(LinkHealthSimTest, ARetryAgainstAHostThatNeverAnswersKeepsTheWindowResponsive)
{
    ASSERT_TRUE(m_sim->Start({"--motors", "4"})) << m_sim->Log();
    MakeFrame();
    ASSERT_EQ(State(), ELinkState::Connected);
    m_sim->Stop();
    ASSERT_TRUE(WaitFor(ELinkState::NotAnswering, 2000));
    // The port the simulator left is taken by a listener that never accepts, so the next retry's
    // connect hangs instead of being refused.
    const CUnansweringPort blackhole(m_sim->Port());
    ASSERT_TRUE(blackhole.IsFull());

    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer ticker;
    ticker.setInterval(50);
    QObject::connect(&ticker, &QTimer::timeout,
                     [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
    const CLinkHealth::Timing timing;
    EXPECT_TRUE(WaitFor(ELinkState::Reconnecting, static_cast<int>(timing.maxRetry.count()) + 1000));
    EXPECT_EQ(StatusText().toStdString(), LinkStateText(ELinkState::Reconnecting).toStdString());
    // Timing starts only once the retry is under way, so the wait before it is not counted.
    sinceTick.start();
    ticker.start();
    // The hanging connect must give up within 5 s and go back to NotAnswering.
    EXPECT_TRUE(WaitFor(ELinkState::NotAnswering, 5000)) << "a retry that finds no one fails as before";
    ticker.stop();
    // Ticks come every 50 ms, so a gap of 500 ms or more means the event loop was held up.
    EXPECT_LT(longestGap, 500) << "the window stopped for " << longestGap << " ms during the retry";
    EXPECT_TRUE(m_link.IsOffline());
}

TEST_F(LinkHealthSimTest, WithAutomaticReconnectionOffTheLinkWaitsForTheUser)
{
    m_app.comm.autoReconnect = false;
    MakeFrame();
    ASSERT_EQ(State(), ELinkState::Offline);
    ASSERT_TRUE(m_sim->Start({"--motors", "4"})) << m_sim->Log();
    // The simulator is up, but for 2.5 s nothing connects, because no retry is scheduled.
    EXPECT_FALSE(WaitFor(ELinkState::Connected, 2500));
    // The Reconnect tool button is the user's only way back when automatic reconnection is off.
    m_frame->findChild<QToolButton*>(QStringLiteral("Reconnect"))->click();
    EXPECT_TRUE(WaitFor(ELinkState::Connected, 2000));
    EXPECT_EQ(StatusText(), "Controller connected");
    EXPECT_TRUE(m_log.AllText().contains("Reconnected to the controller"));
}

} // namespace
