// The motor status and position monitors polling vek-sim over TCP while two
// motors move: how late the interface thread handles an event posted to it
// (probes every 5 ms from another thread) and how much of one core the
// application uses. Limits: 16 ms at the 99th percentile, 10 % of a core.
// A plain program (run offscreen): it measures one long run, not iterations.

#include "SimServer.h"
#include "app/base/CommSettings.h"
#include "app/base/ToolSettings.h"
#include "app/core/AppContext.h"
#include "app/core/RecordingFileChooser.h"
#include "app/core/RecordingPrompter.h"
#include "link/ControllerLink.h"
#include "motors/MotorStatusLogic.h"
#include "motors/MotorStatusPane.h"
#include "motors/PSNLogic.h"
#include "motors/PSNPane.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The first two seconds are left out of the figures; measuring starts at kWarmUp and the
// application quits at kWarmUp + kMeasure.
constexpr auto kWarmUp = std::chrono::seconds(2);
constexpr auto kMeasure = std::chrono::seconds(20);
constexpr auto kProbePeriod = std::chrono::milliseconds(5);
constexpr double kLatencyLimitMs = 16.0;
constexpr double kCpuLimitPercent = 10.0;

// User plus system time of the whole process, so the prober thread counts as well.
double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Takes a copy, sorts it and indexes at fraction times the size, clamped to the last element; with
// 1000 values, 0.99 picks index 990 and 1.0 picks index 999, the maximum. An empty set gives 0.
double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, static_cast<size_t>(fraction * values.size()));
    return values[index];
}

// The reply is discarded and the result is not checked.
void Ask(CControllerLink& link, const char* command)
{
    std::string reply;
    link.Query(command, reply, 256);
}

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);

    vekbench::CSimServer sim;
    std::string error;
    if (!sim.Start(error)) {
        std::fprintf(stderr, "vek-sim: %s\n", error.c_str());
        return 2;
    }
    QTemporaryDir folder;
    const std::string settingsPath = QDir(folder.path()).filePath("Settings.ini").toStdString();
    CCommSettings comm(settingsPath);
    CToolSettings tool(settingsPath);
    CRecordingPrompter prompter;
    CRecordingFileChooser chooser;
    CControllerLink link;
    CAppContext context(link, comm, tool, prompter, chooser);
    if (!link.Configure(1, CControllerLink::kCommTcp, sim.Port(), "127.0.0.1") || !link.Open()) {
        std::fprintf(stderr, "cannot open the link to vek-sim\n");
        return 2;
    }
    // Two motors sweeping back and forth so that every position changes.
    Ask(link, "I124=20");
    Ask(link, "I224=20");
    Ask(link, "#1J+");
    Ask(link, "#2J=-40000");

    QMainWindow window;
    // The window is the parent of both panes, which then poll the link through the shared context.
    auto* position = new CPSNPane(context, &window);
    auto* status = new CMotorStatusPane(context, &window);
    window.addDockWidget(Qt::LeftDockWidgetArea, position);
    window.addDockWidget(Qt::LeftDockWidgetArea, status);
    window.resize(800, 700);
    window.show();

    // Only the queued lambdas push to this vector, and they run on the interface thread, so it
    // needs no lock.
    std::vector<double> latenciesMs;
    latenciesMs.reserve(10000);
    std::atomic<bool> measuring{false};
    std::atomic<bool> probing{true};
    // Each period a lambda carrying its send time is posted to the window; the time it waits in
    // the queue is the latency. Advancing next by a fixed step keeps the 5 ms rhythm from drifting
    // when a wake-up is late.
    std::thread prober([&] {
        auto next = Clock::now();
        while (probing.load()) {
            next += kProbePeriod;
            std::this_thread::sleep_until(next);
            const auto sent = Clock::now();
            QMetaObject::invokeMethod(
                &window,
                [&, sent] {
                    // Probes handled during the warm-up, or after measuring is cleared, are
                    // dropped.
                    if (measuring.load())
                        latenciesMs.push_back(
                            std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                },
                Qt::QueuedConnection);
        }
    });

    double cpuAtStart = 0.0;
    Clock::time_point wallAtStart;
    // The baselines for processor and wall time are taken at the moment measuring starts.
    QTimer::singleShot(kWarmUp, [&] {
        cpuAtStart = CpuSeconds();
        wallAtStart = Clock::now();
        measuring = true;
    });
    QTimer::singleShot(kWarmUp + kMeasure, [&] { application.quit(); });
    application.exec();
    // Stops the recording before the final processor reading; probes still queued when exec
    // returns never run.
    measuring = false;
    // 1.5 s of processor time over 20 s of wall time gives 7.5 % of one core.
    const double cpuPercent = 100.0 * (CpuSeconds() - cpuAtStart) /
                              std::chrono::duration<double>(Clock::now() - wallAtStart).count();
    // The prober is stopped only after the processor figure is read, so its own work is included
    // in that figure.
    probing = false;
    prober.join();
    Ask(link, "#1J/");
    Ask(link, "#2J/");

    const double p50 = Percentile(latenciesMs, 0.50);
    const double p99 = Percentile(latenciesMs, 0.99);
    const double worst = Percentile(latenciesMs, 1.0);
    std::printf(
        "monitors polling vek-sim over TCP for %lld s (status every %lld ms, positions every %lld ms)\n",
        static_cast<long long>(kMeasure.count()),
        static_cast<long long>(CMotorStatusLogic::kNetworkPeriod.count()),
        static_cast<long long>(CPSNLogic::kNetworkPeriod.count()));
    std::printf("interface thread event latency: %zu probes, median %.2f ms, p99 %.2f ms, max %.2f ms "
                "(limit p99 %.0f ms)\n",
                latenciesMs.size(), p50, p99, worst, kLatencyLimitMs);
    std::printf("application CPU: %.2f %% of one core (limit %.0f %%)\n", cpuPercent, kCpuLimitPercent);
    // Both limits must hold for PASS, and the exit status follows it.
    const bool passed = p99 <= kLatencyLimitMs && cpuPercent <= kCpuLimitPercent;
    std::printf("%s\n", passed ? "PASS" : "FAIL");
    return passed ? 0 : 1;
}
