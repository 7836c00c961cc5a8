// A data upload of at least 20,000,000 bytes through libvek.so from vek-sim
// over loopback TCP, against a plain loopback echo of the same bytes in the
// same chunks (one frame each). The bytes are gathered samples of an in-process vek-sim
// (the program's controller and server) whose servo loop this program steps
// itself, so that the minutes of gathering they stand for take a moment. The
// first upload formats the samples, which the simulator does once per block;
// it is shown apart, and the figure is the median of the uploads after it,
// which measure the transfer. The aim: at most 3 times the echo.
//
// Options: --runs N uploads and echoes measured (default 7).
#include "LoopbackEcho.h"
#include "sim/SimController.h"
#include "sim/SimServer.h"
#include "vek/vek.h"
#include "vek/wire/Frame.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLink = 1;
constexpr std::size_t kLeastBytes = 20000000;
constexpr double kLimit = 3.0;
// Servo periods gathered between looks at the size of the text.
constexpr int kPeriodsPerLook = 20000;
constexpr int kMostLooks = 20;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Uploads the gathered data once; its size, or 0 when the upload failed.
std::size_t UploadOnce()
{
    char* data = nullptr;
    int length = 0;
    return vek_data_upload(kLink, &data, &length, VEK_DATA_GATHER, 0, 0) == VEK_OK
               ? static_cast<std::size_t>(length)
               : 0;
}

// Gathers moving motors until the text reaches `least` bytes; its size, or 0.
std::size_t GatherAtLeast(sim::CSimController& controller, std::size_t least)
{
    char reply[64];
    for (const char* command : {"gatgat", "#1J=100000000", "#2J=-100000000"}) {
        if (vek_get_response(kLink, command, reply, sizeof(reply)) != VEK_OK) {
            return 0;
        }
    }
    std::size_t size = 0;
    for (int look = 0; look < kMostLooks && size < least; ++look) {
        for (int i = 0; i < kPeriodsPerLook; ++i) {
            controller.Motion().Step();
        }
        size = UploadOnce();
    }
    vek_get_response(kLink, "endgat", reply, sizeof(reply));
    return size >= least ? size : 0;
}

double EchoMilliseconds(vekbench::CLoopbackEcho& echo, std::size_t size)
{
    const std::string chunk(vek::wire::kDataChunk, 'x');
    const Clock::time_point start = Clock::now();
    for (std::size_t sent = 0; sent < size; sent += chunk.size()) {
        const std::size_t piece = std::min(chunk.size(), size - sent);
        if (!echo.RoundTrip(piece == chunk.size() ? chunk : chunk.substr(0, piece), piece)) {
            return -1;
        }
    }
    return MillisecondsSince(start);
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 7;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--runs") == 0) {
            runs = std::atoi(argv[i + 1]);
        }
    }
    if (runs < 1) {
        std::fprintf(stderr, "usage: vek_data_bench [--runs N]\n");
        return 2;
    }

    sim::CSimController controller(sim::SimIdentity{}, sim::CStateFolder());
    sim::CServerOptions options;
    options.port = 0;
    sim::CSimServer server(controller, options);
    std::string error;
    if (!server.Start(error)) {
        std::fprintf(stderr, "vek-sim server: %s\n", error.c_str());
        return 1;
    }
    std::thread serving([&server] { server.Run(); });
    const auto stopServer = [&] {
        vek_close(kLink);
        server.Stop();
        serving.join();
    };
    if (vek_config(kLink, VEK_COMM_TCP, server.Port(), "127.0.0.1") != VEK_OK || vek_open(kLink) != VEK_OK) {
        std::fprintf(stderr, "cannot open the link to vek-sim\n");
        stopServer();
        return 1;
    }

    const std::size_t size = GatherAtLeast(controller, kLeastBytes);
    if (size == 0) {
        std::fprintf(stderr, "vek-sim did not gather %zu bytes\n", kLeastBytes);
        stopServer();
        return 1;
    }
    // The gathering above already formatted all but the last block.
    Clock::time_point start = Clock::now();
    const bool firstOk = UploadOnce() == size;
    const double firstMs = MillisecondsSince(start);

    std::vector<double> uploads;
    for (int i = 0; i < runs && firstOk; ++i) {
        start = Clock::now();
        if (UploadOnce() != size) {
            break;
        }
        uploads.push_back(MillisecondsSince(start));
    }
    stopServer();

    vekbench::CLoopbackEcho echo;
    std::vector<double> echoes;
    for (bool connected = echo.Connect(); connected && echoes.size() < static_cast<std::size_t>(runs);) {
        const double ms = EchoMilliseconds(echo, size);
        if (ms < 0) {
            break;
        }
        echoes.push_back(ms);
    }
    if (uploads.size() != static_cast<std::size_t>(runs) || echoes.size() != static_cast<std::size_t>(runs)) {
        std::fprintf(stderr, "an upload or an echo failed\n");
        return 1;
    }

    const double uploadMs = Median(uploads);
    const double echoMs = Median(echoes);
    const double ratio = uploadMs / echoMs;
    std::printf("data upload of %zu bytes: first %.1f ms (formats the last block), then median %.1f ms "
                "(%.0f MB/s) over %d runs\n",
                size, firstMs, uploadMs, static_cast<double>(size) / uploadMs / 1000.0, runs);
    std::printf("loopback echo of the same bytes in %u-byte chunks: median %.1f ms\n", vek::wire::kDataChunk,
                echoMs);
    std::printf("upload / echo: %.2f (limit %.1f)\n", ratio, kLimit);
    const bool within = ratio <= kLimit;
    std::printf("%s\n", within ? "PASS" : "OVER");
    return within ? 0 : 1;
}
