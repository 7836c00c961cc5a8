// File transfers through libvek.so to vek-sim over loopback: a 50 MB file
// downloaded (kept by the controller as an application) and uploaded (served
// as its core dump), against a plain loopback echo moving the same bytes in
// the same chunks. Also counts the progress callbacks of one transfer.
#include "LoopbackEcho.h"
#include "SimServer.h"
#include "vek/vek.h"
#include "vek/wire/Frame.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

namespace {

// Link number shared by both transfer benchmarks; each opens it before its runs and closes it
// after them.
constexpr int kLink = 1;
// Decimal megabytes, 50 000 000 bytes, matching the division by 1e6 in the printed MB/s.
constexpr std::size_t kFileSize = 50u * 1000u * 1000u;

// Null when the simulator did not start or the test files could not be written; g_simError then
// holds the reason every benchmark skips with.
vekbench::CSimServer* g_sim = nullptr;
std::string g_simError;
std::string g_localFile;
// Atomic so the count stays exact if the library calls back from another thread; only the total is
// read, after the transfers return, so relaxed order is enough.
std::atomic<int> g_progressCalls{0};

void CountProgress(int)
{
    g_progressCalls.fetch_add(1, std::memory_order_relaxed);
}

bool WriteFile(const std::string& path, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // A 1 MiB block with a fixed pattern is written repeatedly and the last write is cut to what
    // remains: 50 000 000 bytes are 47 full blocks plus 716 928 bytes.
    std::string block(1u << 20, '\0');
    for (std::size_t i = 0; i < block.size(); ++i) {
        block[i] = static_cast<char>((i * 7919u) >> 3);
    }
    for (std::size_t written = 0; written < size; written += block.size()) {
        out.write(block.data(), static_cast<std::streamsize>(std::min(block.size(), size - written)));
    }
    // False if opening or any write failed, since a failed stream stays failed.
    return static_cast<bool>(out);
}

bool OpenLinkToSim(benchmark::State& state)
{
    if (g_sim == nullptr) {
        state.SkipWithError(g_simError.c_str());
        return false;
    }
    // Short-circuit: vek_open is only tried when the configuration succeeded.
    if (vek_config(kLink, VEK_COMM_TCP, g_sim->Port(), "127.0.0.1") != VEK_OK || vek_open(kLink) != VEK_OK) {
        state.SkipWithError("cannot open the link to vek-sim");
        return false;
    }
    return true;
}

void Finish(benchmark::State& state, int progressCalls)
{
    // Total bytes over all iterations becomes the library's bytes_per_second counter, which
    // CRateReporter reads.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileSize));
    // Averaged per transfer: 600 callbacks over 3 iterations report 200.
    state.counters["progress_calls"] =
        benchmark::Counter(static_cast<double>(progressCalls) / static_cast<double>(state.iterations()));
}

void BM_EchoSameChunks(benchmark::State& state)
{
    // The download's traffic without the protocol: every chunk goes out and
    // the next waits for an answer (here the echo of the chunk itself).
    vekbench::CLoopbackEcho echo;
    if (!echo.Connect()) {
        state.SkipWithError("no loopback echo");
        return;
    }
    // Chunks of the wire protocol's chunk size, so the echo moves the bytes in the same pieces as
    // a transfer; if kChunk does not divide kFileSize the last chunk is still sent whole.
    const std::string chunk(vek::wire::kChunk, 'x');
    for (auto _ : state) {
        for (std::size_t sent = 0; sent < kFileSize; sent += chunk.size()) {
            if (!echo.RoundTrip(chunk, chunk.size())) {
                state.SkipWithError("echo failed");
                return;
            }
        }
    }
    // No progress callback here, so zero calls are reported.
    Finish(state, 0);
}
BENCHMARK(BM_EchoSameChunks)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_Download50MB(benchmark::State& state)
{
    if (!OpenLinkToSim(state)) {
        return;
    }
    // Reset before the loop so the count covers only this benchmark's iterations.
    g_progressCalls = 0;
    for (auto _ : state) {
        if (vek_file_download(kLink, g_localFile.c_str(), &CountProgress, nullptr) != VEK_OK) {
            state.SkipWithError("download failed");
            // break rather than return, so Finish and vek_close still run.
            break;
        }
    }
    Finish(state, g_progressCalls.load());
    vek_close(kLink);
}
BENCHMARK(BM_Download50MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_Upload50MB(benchmark::State& state)
{
    if (!OpenLinkToSim(state)) {
        return;
    }
    // Upload target next to the local file; unlinked once the runs are over.
    const std::string target = g_localFile + ".up";
    g_progressCalls = 0;
    for (auto _ : state) {
        // The simulator serves the coredump.gz that main writes into its state folder.
        if (vek_file_upload(kLink, target.c_str(), VEK_UPLOAD_CORE_DUMP, &CountProgress, nullptr) != VEK_OK) {
            state.SkipWithError("upload failed");
            break;
        }
    }
    Finish(state, g_progressCalls.load());
    vek_close(kLink);
    ::unlink(target.c_str());
}
BENCHMARK(BM_Upload50MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Keeps each benchmark's rate and progress calls for the summary.
class CRateReporter : public benchmark::ConsoleReporter
{
public:
    struct Result
    {
        double bytesPerSecond = 0;
        double progressCalls = 0;
    };

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // Keyed by function name, so a later run of the same benchmark overwrites the figures
            // of an earlier one.
            Result& result = m_results[run.run_name.function_name];
            const auto rate = run.counters.find("bytes_per_second");
            const auto calls = run.counters.find("progress_calls");
            // A missing counter, as in a skipped benchmark, reads as 0.
            result.bytesPerSecond = rate == run.counters.end() ? 0 : rate->second.value;
            result.progressCalls = calls == run.counters.end() ? 0 : calls->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    Result Get(const std::string& name) const
    {
        const auto found = m_results.find(name);
        // An unknown name yields a zero result, which PrintFigure prints as BELOW with 0 progress
        // calls.
        return found == m_results.end() ? Result{} : found->second;
    }

private:
    std::map<std::string, Result> m_results;
};

void PrintFigure(const char* what, const CRateReporter::Result& result, double echo)
{
    // Decimal MB: 120e6 bytes/s prints 120 MB/s, "at least" 100; against an echo of 240e6 bytes/s
    // the ratio prints 0.50.
    const double megabytes = result.bytesPerSecond / 1e6;
    std::printf(
        "%s: %.0f MB/s (%s 100 MB/s), %.2f of the loopback echo, %.0f progress calls per transfer (%s)\n",
        what, megabytes, megabytes >= 100 ? "at least" : "BELOW", echo > 0 ? result.bytesPerSecond / echo : 0,
        result.progressCalls, result.progressCalls <= 300 ? "within a few hundred" : "TOO MANY");
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    vekbench::CSimServer sim;
    if (sim.Start(g_simError)) {
        g_sim = &sim;
        // Placed beside the state folder rather than in it, and named with the process id so
        // concurrent runs do not clash; it is unlinked at the end of main.
        g_localFile = sim.StateDir() + "/../" + "vekbench-transfer-" + std::to_string(::getpid()) + ".bin";
        // The local file feeds the download and coredump.gz is what the upload fetches; if either
        // write fails, all transfer benchmarks skip with this reason.
        if (!WriteFile(g_localFile, kFileSize) || !WriteFile(sim.StateDir() + "/coredump.gz", kFileSize)) {
            g_simError = "cannot write the 50 MB files";
            g_sim = nullptr;
        }
    }
    CRateReporter reporter;
    // The figures below are only available once every selected benchmark has run through this
    // reporter.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double echo = reporter.Get("BM_EchoSameChunks").bytesPerSecond;
    PrintFigure("Download of 50 MB", reporter.Get("BM_Download50MB"), echo);
    PrintFigure("Upload of 50 MB", reporter.Get("BM_Upload50MB"), echo);
    // Empty when the simulator never started, so there is nothing to remove.
    if (!g_localFile.empty()) {
        ::unlink(g_localFile.c_str());
    }
    benchmark::Shutdown();
    // Always 0: shortfalls are only marked in the printed lines.
    return 0;
}
