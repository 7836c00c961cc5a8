// The motion of vek-sim in real time: the servo loop keeps wall-clock time,
// and a vek-sim process moves, stops at its limit and homes while it is polled.
#include "SimTestSupport.h"
#include "sim/ServoThread.h"
#include "vek/wire/FrameStream.h"
#include "vek/wire/Payload.h"
#include "vek/wire/UniqueFd.h"

#include <arpa/inet.h>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Declared for posix_spawn, which passes the test's own environment on to vek-sim.
extern char** environ;

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

class ServoLoopPeriod : public testing::TestWithParam<double>
{
};

// The model's period count is compared with wall-clock time over about 400 ms. At 0.5 ms that is
// about 800 periods, and it may miss by 10 % plus 3 periods for start and stop.
TEST_P(ServoLoopPeriod, StepsAsManyPeriodsAsWallClockTimeHolds)
{
    sim::CMotionModel motion;
    motion.SetPeriodMs(GetParam());
    sim::CServoThread servo(motion);
    auto start = Clock::now();
    std::uint64_t before = motion.Periods();
    servo.Start();
    std::this_thread::sleep_for(400ms);
    servo.Stop();
    double elapsedMs = SecondsSince(start) * 1000;
    double stepped = static_cast<double>(motion.Periods() - before);
    // Late wake-ups are made up, so model time keeps up with the clock.
    EXPECT_NEAR(stepped, elapsedMs / GetParam(), elapsedMs / GetParam() * 0.1 + 3);
    sim::ServoTiming timing = servo.Timing();
    EXPECT_GT(timing.periods, 0u);
    EXPECT_DOUBLE_EQ(timing.nominalMs, GetParam());
    // The worst deviation can't lie below the 99th percentile; the 0.001 ms allows for rounding.
    EXPECT_GE(timing.deviationMaxMs, timing.deviationP99Ms - 0.001);
}

INSTANTIATE_TEST_SUITE_P(Motion, ServoLoopPeriod, testing::Values(1.0, 0.5, 4.0));

// vek-sim started with motion options, and a frame client on its port.
class SimWithMotion
{
public:
    // Spawns vek-sim with its standard output on a pipe and connects to the port it announces;
    // when any of these steps fails it leaves no stream, so Connected() is false.
    explicit SimWithMotion(std::vector<std::string> arguments)
    {
        int out[2];
        // O_CLOEXEC keeps both pipe ends out of the child; the dup2 action gives the child a copy
        // of the write end as its standard output.
        if (::pipe2(out, O_CLOEXEC) != 0) {
            return;
        }
        vek::wire::CUniqueFd readEnd(out[0]);
        vek::wire::CUniqueFd writeEnd(out[1]);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, writeEnd.Get(), STDOUT_FILENO);
        // "--port 0" lets the system pick a free port, which vek-sim then prints; the program path
        // also serves as argv[0].
        arguments.insert(arguments.begin(), {VEK_SIM_PROGRAM, "--port", "0"});
        std::vector<char*> argv;
        for (auto& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, VEK_SIM_PROGRAM, &actions, nullptr, argv.data(), environ) != 0) {
            m_pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        // Closes the parent's copy of the write end, so a read sees end of file once vek-sim exits
        // or if it never started.
        writeEnd.Reset();
        Connect(readEnd.Get());
    }
    // SIGTERM, then waitpid, so the child is reaped before another test starts a new one.
    ~SimWithMotion()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    bool Connected() const { return m_stream != nullptr; }

    std::string Command(const std::string& text)
    {
        vek::wire::Frame reply;
        // Both the write and the read are limited to 3 s; a failed write or read gives "<no
        // reply>", which matches none of the replies the tests wait for, so PollUntil keeps
        // polling.
        if (m_stream->Write(vek::wire::MakeRequest(vek::wire::kOpCommand, text), 3000ms) !=
                vek::wire::StreamStatus::kOk ||
            m_stream->Read(reply, 3000ms) != vek::wire::StreamStatus::kOk) {
            return "<no reply>";
        }
        return reply.payload;
    }
    // Polls `query` until its reply is `wanted`; the seconds that took, or -1.
    double PollUntil(const std::string& query, const std::string& wanted, double limitSeconds = 5)
    {
        auto start = Clock::now();
        while (SecondsSince(start) < limitSeconds) {
            if (Command(query) == wanted) {
                return SecondsSince(start);
            }
            std::this_thread::sleep_for(2ms);
        }
        return -1;
    }

private:
    // Reads the child's output until a whole line has arrived, 5 s have passed or the pipe has
    // closed, polling 50 ms at a time. The line must begin with the announcement; std::stoi then
    // reads the digits after it and stops at the newline.
    void Connect(int output)
    {
        std::string text;
        const std::string prefix = "vek-sim listening on 127.0.0.1:";
        auto start = Clock::now();
        while (text.find('\n') == std::string::npos && SecondsSince(start) < 5) {
            pollfd entry{output, POLLIN, 0};
            char buffer[256];
            if (::poll(&entry, 1, 50) > 0) {
                ssize_t got = ::read(output, buffer, sizeof buffer);
                if (got <= 0) {
                    return;
                }
                text.append(buffer, static_cast<std::size_t>(got));
            }
        }
        if (text.rfind(prefix, 0) != 0) {
            return;
        }
        int port = std::stoi(text.substr(prefix.size()));
        m_fd.Reset(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(m_fd.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            m_stream = std::make_unique<vek::wire::CFrameStream>(m_fd.Get());
        }
    }

    pid_t m_pid = -1;
    vek::wire::CUniqueFd m_fd;
    std::unique_ptr<vek::wire::CFrameStream> m_stream;
};

TEST(SimMotionProcess, MovesRunToTheLimitAndHomeInRealTime)
{
    // Motor 1 gets a 1 ms servo period, a negative limit at -3000 counts and a home switch at
    // -1000; the query echoes them as negative limit, positive limit and home switch.
    SimWithMotion sim({"--servo-ms", "1", "--neg-limit", "-3000", "--home-switch", "-1000"});
    ASSERT_TRUE(sim.Connected());
    EXPECT_EQ(sim.Command("#1SIMAXIS"), "-3000,450000,-1000");

    // 10,000 counts at 100,000 counts/s with 0.1 s ramps take 0.2 s.
    EXPECT_EQ(sim.Command("#1J=10000"), "OK");
    double moved = sim.PollUntil("#1P", "10000");
    EXPECT_GE(moved, 0.2 - 0.01);
    EXPECT_LT(moved, 2.0);
    EXPECT_EQ(sim.Command("M105"), "1");

    // The run to the negative limit and the home search of the jog window.
    EXPECT_EQ(sim.Command("#1j-"), "OK");
    double toLimit = sim.PollUntil("M102", "1");
    EXPECT_GE(toLimit, 0.13 - 0.01); // 13,000 counts at speed, plus half the ramp
    EXPECT_LT(toLimit, 2.0);
    EXPECT_EQ(sim.Command("#1HM"), "OK");
    // A result of at least 0 means the home flag came within PollUntil's 5 s; the switch position
    // then reads as 0.
    EXPECT_GE(sim.PollUntil("M103", "1"), 0.0);
    EXPECT_EQ(sim.Command("#1P"), "0");
}

} // namespace
