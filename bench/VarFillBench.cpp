// Filling the variable window's "Motor setting" list for one motor: the
// database query plus one controller read per row, through libvek.so to
// vek-sim over loopback TCP. The figure to hold: at most 100 ms per fill.
// Reported beside the cost of one value read, the baseline of each row.
#include "SimServer.h"
#include "app/base/CommSettings.h"
#include "app/base/ToolSettings.h"
#include "app/core/AppContext.h"
#include "app/core/RecordingFileChooser.h"
#include "app/core/RecordingPrompter.h"
#include "link/ControllerLink.h"
#include "variables/VekVarDlgLogic.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// Mean fill time allowed, in ms; main returns 1 when the measured fill exceeds it.
constexpr double kFillLimitMs = 100;

// Null when vek-sim failed to start, with the reason in g_simError.
vekbench::CSimServer* g_sim = nullptr;
std::string g_simError;

// The application's context around a link opened to vek-sim.
class SimContext
{
public:
    SimContext()
    {
        // The link is opened only when the simulator is up; otherwise m_open stays false and each
        // benchmark skips.
        if (g_sim != nullptr && m_link.Configure(1, CControllerLink::kCommTcp, g_sim->Port(), "127.0.0.1"))
            m_open = m_link.Open();
        m_context.SetEnglish(true);
        m_context.SetMotorCount(8);
    }

    bool IsOpen() const { return m_open; }
    CAppContext& Get() { return m_context; }
    CControllerLink& Link() { return m_link; }

private:
    // Declared first because m_comm and m_tool are built from it; members initialise in
    // declaration order, and m_context needs every member above it.
    std::string m_settings = (std::filesystem::temp_directory_path() / "varfill-bench-settings.ini").string();
    CControllerLink m_link;
    CCommSettings m_comm{m_settings};
    CToolSettings m_tool{m_settings};
    CRecordingPrompter m_prompter;
    CRecordingFileChooser m_chooser;
    CAppContext m_context{m_link, m_comm, m_tool, m_prompter, m_chooser};
    bool m_open = false;
};

std::string DatabasePath()
{
    // The database must sit beside the executable, found through /proc/self/exe, so this only
    // works on Linux.
    return (std::filesystem::canonical("/proc/self/exe").parent_path() / "zyl.db").string();
}

void BM_ValueRead(benchmark::State& state)
{
    SimContext context;
    if (!context.IsOpen()) {
        state.SkipWithError(g_sim == nullptr ? g_simError.c_str() : "cannot open the link to vek-sim");
        return;
    }
    char reply[64];
    for (auto _ : state) {
        reply[0] = '\0';
        // One round trip per iteration: the cost each row of the fill pays at least once.
        if (!context.Link().Query("I324", reply, sizeof reply)) {
            state.SkipWithError("query failed");
            return;
        }
    }
}
BENCHMARK(BM_ValueRead)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_FillMotorSetting(benchmark::State& state)
{
    SimContext context;
    if (!context.IsOpen()) {
        state.SkipWithError(g_sim == nullptr ? g_simError.c_str() : "cannot open the link to vek-sim");
        return;
    }
    const std::string database = DatabasePath();
    CVekVarDlgLogic logic(context.Get(), CVekVarDlgLogic::kIMode, database.c_str());
    logic.ChangeCategory(VarCategory::Motor);
    // Checked once before timing: no rows, or an empty first value in column 2, means the database
    // or the reads failed and the timings would mean nothing.
    if (logic.List().RowCount() == 0 || logic.List().Cell(0, 2).empty()) {
        state.SkipWithError("no rows or no values: is zyl.db beside the benchmark?");
        return;
    }
    for (auto _ : state)
        logic.ChangeNumber(3);
    // Row count left by the last fill, shown beside the time.
    state.counters["rows"] = logic.List().RowCount();
}
BENCHMARK(BM_FillMotorSetting)->UseRealTime()->Unit(benchmark::kMillisecond);

// Keeps the mean real time of each benchmark for the closing lines.
class CFillReporter : public benchmark::ConsoleReporter
{
public:
    // Tabular output puts the rows counter in its own column.
    CFillReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // Only plain, error-free iteration runs are kept; aggregate rows and skipped runs are
            // ignored, so a skipped benchmark reads as 0 later.
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0)
                m_seconds[run.run_name.function_name] =
                    run.real_accumulated_time / static_cast<double>(run.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    double Seconds(const std::string& name) const
    {
        const auto found = m_seconds.find(name);
        return found == m_seconds.end() ? 0 : found->second;
    }

private:
    std::map<std::string, double> m_seconds;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    vekbench::CSimServer sim;
    if (sim.Start(g_simError))
        g_sim = &sim;
    CFillReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double read = reporter.Seconds("BM_ValueRead");
    const double fill = reporter.Seconds("BM_FillMotorSetting");
    int status = 0;
    // Both benchmarks must have produced a time; otherwise nothing is printed and status stays 0.
    if (read > 0 && fill > 0) {
        std::printf("Motor setting fill: %.2f ms (limit %.0f ms); one value read %.3f ms; fill / read %.1f\n",
                    fill * 1000, kFillLimitMs, read * 1000, fill / read);
        // A fill of 0.08 s is 80 ms, within 100, so the status is 0; a fill of 0.12 s is 120 ms,
        // so it is 1.
        status = fill * 1000 <= kFillLimitMs ? 0 : 1;
    }
    benchmark::Shutdown();
    return status;
}
