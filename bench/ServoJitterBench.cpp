// How steady vek-sim's servo period stays while clients poll it: the servo
// loop of an in-process vek-sim (the same controller, server and servo thread
// as the program) runs motors 1 and 2 with gathering on, and client threads
// poll it through libvek.so over loopback TCP:
//   idle      no client (the baseline of the same run)
//   monitors  "#1MS" every 60 ms and "#1P".."#16P" every 20 ms, the status and
//             position monitors on a serial line (their fastest rates)
//   flat out  both clients without pause
// For each phase it prints the servo periods measured, their mean and the
// 50th/99th percentile and largest deviation from the nominal period, and the
// polls served. The aim: the 99th percentile within 10 % of the period.
//
// Options: --seconds S per phase (default 5), --servo-ms P (default 1).
#include "sim/ServoThread.h"
#include "sim/SimController.h"
#include "sim/SimServer.h"
#include "vek/vek.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

struct PollPlan
{
    const char* name;
    bool poll;
    std::chrono::milliseconds statusPeriod;
    std::chrono::milliseconds positionPeriod;
};

// One client thread on its own link, sending `commands` in turn, one batch per period.
class CPoller
{
public:
    CPoller(int link, int port, std::vector<std::string> commands, std::chrono::milliseconds period)
        : m_link(link), m_port(port), m_commands(std::move(commands)), m_period(period)
    {
    }
    ~CPoller() { Stop(); }

    bool Start()
    {
        if (vek_config(m_link, VEK_COMM_TCP, m_port, "127.0.0.1") != VEK_OK || vek_open(m_link) != VEK_OK) {
            return false;
        }
        m_thread = std::thread([this] { Run(); });
        return true;
    }
    void Stop()
    {
        m_stop.store(true);
        if (m_thread.joinable()) {
            m_thread.join();
            vek_close(m_link);
        }
    }
    long Polls() const { return m_polls.load(); }
    long Failures() const { return m_failures.load(); }

private:
    void Run()
    {
        char reply[4096];
        auto next = std::chrono::steady_clock::now();
        while (!m_stop.load()) {
            for (const auto& command : m_commands) {
                if (vek_get_response(m_link, command.c_str(), reply, sizeof reply) == VEK_OK) {
                    ++m_polls;
                } else {
                    ++m_failures;
                }
            }
            if (m_period.count() > 0) {
                next += m_period;
                std::this_thread::sleep_until(next);
            }
        }
    }

    int m_link;
    int m_port;
    std::vector<std::string> m_commands;
    std::chrono::milliseconds m_period;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<long> m_polls{0};
    std::atomic<long> m_failures{0};
};

std::vector<std::string> PositionQueries()
{
    std::vector<std::string> queries;
    for (int motor = 1; motor <= 16; ++motor) {
        queries.push_back("#" + std::to_string(motor) + "P");
    }
    return queries;
}

bool RunPhase(const PollPlan& plan, int port, double seconds, sim::CServoThread& servo)
{
    CPoller status(1, port, {"#1MS"}, plan.statusPeriod);
    CPoller positions(2, port, PositionQueries(), plan.positionPeriod);
    if (plan.poll && (!status.Start() || !positions.Start())) {
        std::fprintf(stderr, "cannot open links to the in-process vek-sim\n");
        return false;
    }
    servo.ResetTiming();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    sim::ServoTiming timing = servo.Timing();
    status.Stop();
    positions.Stop();
    double p99Share = timing.deviationP99Ms / timing.nominalMs * 100;
    std::printf("%-10s periods %7llu  mean %.4f ms  deviation p50 %.3f ms  p99 %.3f ms (%.1f %%)  max %.3f ms"
                "  polls/s %8.0f  failed %ld  %s\n",
                plan.name, static_cast<unsigned long long>(timing.periods), timing.meanMs,
                timing.deviationP50Ms, timing.deviationP99Ms, p99Share, timing.deviationMaxMs,
                static_cast<double>(status.Polls() + positions.Polls()) / seconds,
                status.Failures() + positions.Failures(), p99Share <= 10 ? "within 10 %" : "BEYOND 10 %");
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    double seconds = 5;
    double servoMs = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seconds") == 0) {
            seconds = std::atof(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--servo-ms") == 0) {
            servoMs = std::atof(argv[i + 1]);
        }
    }
    if (!(seconds > 0) || !(servoMs >= sim::CMotionModel::kMinPeriodMs)) {
        std::fprintf(stderr, "usage: vek_sim_servo_bench [--seconds S] [--servo-ms P]\n");
        return 2;
    }

    sim::CSimController controller(sim::SimIdentity{}, sim::CStateFolder());
    controller.Motion().SetPeriodMs(servoMs);
    sim::CServoThread servo(controller.Motion());
    servo.Start();
    sim::CServerOptions options;
    options.port = 0;
    sim::CSimServer server(controller, options);
    std::string error;
    if (!server.Start(error)) {
        std::fprintf(stderr, "vek-sim server: %s\n", error.c_str());
        return 1;
    }
    std::thread serving([&server] { server.Run(); });
    // Motion to compute and to gather while the clients poll.
    for (const char* command : {"#1SIMAXIS=off,off,off", "#2SIMAXIS=off,off,off", "gatgat", "#1J+", "#2J-"}) {
        controller.Execute(command);
    }

    std::this_thread::sleep_for(50ms);
    std::printf("servo period %.3f ms, %.1f s per phase, real-time priority %s\n", servoMs, seconds,
                servo.Timing().realTimePriority ? "granted" : "not granted (ordinary scheduling)");
    const PollPlan plans[] = {
        {"idle", false, 0ms, 0ms},
        {"monitors", true, 60ms, 20ms},
        {"flat out", true, 0ms, 0ms},
    };
    bool ok = true;
    for (const auto& plan : plans) {
        ok = RunPhase(plan, server.Port(), seconds, servo) && ok;
    }
    server.Stop();
    serving.join();
    servo.Stop();
    return ok ? 0 : 1;
}
