// The plot's reading of a 20,000,000-byte gathered text into samples with
// their derived values, the file read included: the fastest of several runs
// against a bound (other load on the machine only ever slows a run down; the
// median is printed beside it), and the memory the reading takes beyond the text against
// twice what the samples' nine doubles need. A plain program: it prints each
// figure beside its limit, then PASS or OVER, and exits non-zero when over.
#include "plot/base/GatherTextReader.h"
#include "plot/base/PlotDataFile.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Live and peak heap bytes, counted by the replaced operators below.
std::atomic<std::size_t> g_live{0};
std::atomic<std::size_t> g_peak{0};

void Count(std::size_t bytes)
{
    const std::size_t live = g_live.fetch_add(bytes) + bytes;
    std::size_t peak = g_peak.load();
    while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
    }
}

// Each block carries its size in front, so that delete can count it.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Allocate(std::size_t bytes)
{
    void* block = std::malloc(bytes + kHeader);
    if (block == nullptr)
        throw std::bad_alloc();
    *static_cast<std::size_t*>(block) = bytes;
    Count(bytes);
    return static_cast<char*>(block) + kHeader;
}

void Release(void* pointer)
{
    if (pointer == nullptr)
        return;
    void* block = static_cast<char*>(pointer) - kHeader;
    g_live.fetch_sub(*static_cast<std::size_t*>(block));
    std::free(block);
}

constexpr std::size_t kTextBytes = 20'000'000;
constexpr double kLimitMs = 100.0;
constexpr double kMemoryFactor = 2.0;

using Clock = std::chrono::steady_clock;

// A minute-long gather of two motors moving back and forth, as vek-sim
// writes it, cut at a line end near 20,000,000 bytes.
std::string GatheredText()
{
    std::string text = "A=1000,B=1000\n";
    text.reserve(kTextBytes + 256);
    char line[256];
    for (long i = 0;; ++i) {
        const double t = static_cast<double>(i);
        const double x = 80000.0 * std::sin(t / 3000.0);
        const double y = 50000.0 * std::cos(t / 2000.0);
        const double u = 80000.0 / 3.0 * std::cos(t / 3000.0);
        const double v = -25000.0 * std::sin(t / 2000.0);
        const int length = std::snprintf(line, sizeof line,
                                         "X=%.3f,Y=%.3f,U=%.3f,V=%.3f,x=%.3f,y=%.3f,u=%.3f,v=%.3f,t=%.3f\n",
                                         x - 1.234, y + 0.567, u - 0.5, v + 0.25, x, y, u, v, t);
        if (text.size() + static_cast<std::size_t>(length) > kTextBytes)
            break;
        text.append(line, static_cast<std::size_t>(length));
    }
    return text;
}

// CPU time of this process, ms: beside the wall time it shows how much of a
// slow run was spent waiting for a processor.
double CpuMilliseconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

void* operator new(std::size_t bytes)
{
    return Allocate(bytes);
}
void* operator new[](std::size_t bytes)
{
    return Allocate(bytes);
}
void operator delete(void* pointer) noexcept
{
    Release(pointer);
}
void operator delete[](void* pointer) noexcept
{
    Release(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept
{
    Release(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept
{
    Release(pointer);
}

int main(int argc, char** argv)
{
    int runs = 7;
    for (int i = 1; i + 1 < argc; i += 2)
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::atoi(argv[i + 1]);
    if (runs < 1) {
        std::fprintf(stderr, "usage: plot_bench [--runs N]\n");
        return 2;
    }

    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("plot_bench_" + std::to_string(::getpid()) + ".txt");
    {
        const std::string text = GatheredText();
        if (!std::filesystem::exists(path.parent_path()) ||
            !WritePlotDataFile(path.string(), AxisScales{1000, 1000}, text)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    const std::size_t fileBytes = std::filesystem::file_size(path);

    std::vector<double> times;
    std::vector<double> cpuTimes;
    std::size_t samples = 0;
    std::size_t peakBeyondText = 0;
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        const double cpuStart = CpuMilliseconds();
        std::string text;
        if (ReadPlotDataFile(path.string(), text) != ImportResult::Read) {
            std::fprintf(stderr, "cannot read %s\n", path.c_str());
            std::filesystem::remove(path);
            return 1;
        }
        const std::size_t beforeParse = g_live.load();
        g_peak.store(beforeParse);
        const GatherReadResult result = ReadGatherText(text);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        cpuTimes.push_back(CpuMilliseconds() - cpuStart);
        samples = result.samples.Size();
        peakBeyondText = std::max(peakBeyondText, g_peak.load() - beforeParse);
        if (result.end != GatherReadEnd::EndOfText) {
            std::fprintf(stderr, "the text was not read to its end\n");
            std::filesystem::remove(path);
            return 1;
        }
    }
    std::filesystem::remove(path);

    const double medianMs = Median(times);
    const double fastestMs = *std::min_element(times.begin(), times.end());
    const double sampleDoubles = static_cast<double>(samples) * kChannelCount * sizeof(double);
    const double memoryRatio = static_cast<double>(peakBeyondText) / sampleDoubles;
    std::printf(
        "read and parse %zu bytes into %zu samples with derived values: fastest %.1f ms (limit %.0f ms), "
        "median %.1f ms over %d runs\n",
        fileBytes, samples, fastestMs, kLimitMs, medianMs, runs);
    std::printf("processor time per run: median %.1f ms\n", Median(cpuTimes));
    std::printf("peak memory beyond the text: %.1f MB, %.2f times the samples' doubles (limit %.1f)\n",
                static_cast<double>(peakBeyondText) / 1e6, memoryRatio, kMemoryFactor);
    const bool within = fastestMs <= kLimitMs && memoryRatio <= kMemoryFactor;
    std::printf("%s\n", within ? "PASS" : "OVER");
    return within ? 0 : 1;
}
