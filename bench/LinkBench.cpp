// The cost of the link: a command round trip through libvek.so to vek-sim
// over loopback TCP, against a plain loopback echo of the same bytes, and the
// rate at which lines stream into an open command buffer.
#include "LoopbackEcho.h"
#include "SimServer.h"
#include "vek/vek.h"
#include "vek/wire/Frame.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace {

// Every benchmark uses this one link number and closes it before returning, so the benchmarks take
// the link in turn.
constexpr int kLink = 1;
constexpr const char* kCommand = "#1p";

// Set by main only after the simulator has started; while null, the benchmarks that need vek-sim
// skip with g_simError as the reason.
vekbench::CSimServer* g_sim = nullptr;
std::string g_simError;

// Skips the benchmark and returns false when there is no simulator or configuring or opening the
// link fails; after true the caller owns the open link and must vek_close it.
bool OpenLinkToSim(benchmark::State& state)
{
    if (g_sim == nullptr) {
        state.SkipWithError(g_simError.c_str());
        return false;
    }
    if (vek_config(kLink, VEK_COMM_TCP, g_sim->Port(), "127.0.0.1") != VEK_OK || vek_open(kLink) != VEK_OK) {
        state.SkipWithError("cannot open the link to vek-sim");
        return false;
    }
    return true;
}

void BM_EchoRoundTrip(benchmark::State& state)
{
    // The same bytes as a query and its reply: the request frame there, and
    // a reply frame of the size vek-sim answers with, back.
    char reply[256] = {};
    // A real query is made once, before timing, only to learn the size of the reply; with no
    // simulator the reply stays empty and only the header size counts.
    std::string request = vek::wire::EncodeFrame(vek::wire::MakeRequest(vek::wire::kOpCommand, kCommand));
    if (g_sim != nullptr && vek_config(kLink, VEK_COMM_TCP, g_sim->Port(), "127.0.0.1") == VEK_OK &&
        vek_open(kLink) == VEK_OK) {
        vek_get_response(kLink, kCommand, reply, sizeof(reply));
        vek_close(kLink);
    }
    // The request is padded with zero bytes up to the reply's size and left as it is when longer,
    // so each echo carries the larger of the two; a 12-byte request with a 20-byte reply becomes
    // 20 bytes.
    const std::size_t replySize = vek::wire::kHeaderSize + std::string(reply).size();
    request.resize(std::max(request.size(), replySize), '\0');
    vekbench::CLoopbackEcho echo;
    if (!echo.Connect()) {
        state.SkipWithError("no loopback echo");
        return;
    }
    for (auto _ : state) {
        // Waits for the whole padded frame to come back, so one iteration is a full
        // send-and-receive.
        if (!echo.RoundTrip(request, request.size())) {
            state.SkipWithError("echo failed");
            return;
        }
    }
}
// Wall time, because most of a round trip is spent waiting on the socket rather than on the
// processor.
BENCHMARK(BM_EchoRoundTrip)->UseRealTime();

void BM_QueryRoundTrip(benchmark::State& state)
{
    if (!OpenLinkToSim(state)) {
        return;
    }
    char reply[256];
    for (auto _ : state) {
        // break rather than return, so the link below is still closed.
        if (vek_get_response(kLink, kCommand, reply, sizeof(reply)) != VEK_OK) {
            state.SkipWithError("query failed");
            break;
        }
    }
    vek_close(kLink);
}
BENCHMARK(BM_QueryRoundTrip)->UseRealTime();

void BM_SendLineStream(benchmark::State& state)
{
    if (!OpenLinkToSim(state) || vek_cnc_start(kLink) != VEK_OK) {
        state.SkipWithError("cannot open the command buffer");
        return;
    }
    long line = 0;
    char text[64];
    for (auto _ : state) {
        std::snprintf(text, sizeof(text), "G01 X%ld.5 Y%ld.25 F3000", line % 1000, line % 777);
        if (vek_cnc_send(kLink, text) != VEK_OK) {
            state.SkipWithError("send failed");
            break;
        }
        ++line;
    }
    // One item per sent line, so the report shows lines per second.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    // The command buffer is ended before the link it was opened on is closed.
    vek_cnc_end(kLink);
    vek_close(kLink);
}
BENCHMARK(BM_SendLineStream)->UseRealTime();

// Keeps the medians of the repeated runs to compare them at the end.
class CMedianReporter : public benchmark::ConsoleReporter
{
public:
    // Stores the real time of each "median" aggregate under its function name, then prints as
    // usual; medians appear only when runs are repeated.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                m_medians[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // 0.0 for a name with no median, which main reads as "no figure".
    double Median(const std::string& name) const
    {
        const auto found = m_medians.find(name);
        return found == m_medians.end() ? 0.0 : found->second;
    }

private:
    std::map<std::string, double> m_medians;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    vekbench::CSimServer sim;
    // sim lives in main until after the benchmarks have run, so g_sim stays valid for all of them.
    if (sim.Start(g_simError)) {
        g_sim = &sim;
    }
    CMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double echo = reporter.Median("BM_EchoRoundTrip");
    const double query = reporter.Median("BM_QueryRoundTrip");
    // Both medians are needed; a query median of 60 µs against an echo median of 20 µs prints
    // 3.00.
    if (echo > 0 && query > 0) {
        std::printf("Query round trip / loopback echo, median: %.2f\n", query / echo);
    } else {
        std::printf("Run with --benchmark_repetitions=N (N > 1) for the median ratio.\n");
    }
    benchmark::Shutdown();
    return 0;
}
