// Feeds random command texts and random sequences of controller operations
// to the virtual controller. Beyond "no crash, no sanitizer report" it checks
// that replies stay bounded and that the configuration it writes restores
// the same configuration on a fresh controller.
#include "SimConfigCheck.h"
#include "sim/SimController.h"
#include "vek/vek.h"

#include <cstdint>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>

namespace {

// Beginnings of real commands, so that random tails reach the deeper parsers.
constexpr const char* kPrefixes[] = {
    "",           "#1",     "#12->",   "#3->1000/",  "&2",        "&3#4->",     "I",           "I5",
    "M1",         "P",      "Q",       "open prog ", "close",     "open gmbuf", "open buffer", "close gmbuf",
    "prog del ",  "SGCP ",  "SGCP 3 ", "*GPOUT1=",   "*EXOUTH1=", "*AI",        "CSD",         "csp",
    "SPWM ",      "OPWM2 ", "FLC PW,", "CPWM",       "b",         "#1J=",       "#2j:",        "#1HMP=",
    "T:D2,",      "#3T",    "save",    "Reset",      "PR",        "GMBUFCNT",   "ver",         "#N",
    "#1SIMAXIS=", "#2J",    "#1HM",    "gatgat",     "endgat",    "I1",         "#4K",         "#1J^",
    "a",          "#1P",    "#1MS",    "pr",         "laser",     "&2#1J+",     "#2SIMFAULT",  "#1SIMFAULT=",
};

constexpr const char* kFileNames[] = {"a.cfg",   "b.txt",   "libcplc.so", "rom.7z",
                                      "app.bin", "cor.dat", "..",         ""};

// Replies never echo more than a bounded part of a command.
constexpr std::size_t kMaxReply = 4096;

void RunOperation(sim::CSimController& controller, FuzzedDataProvider& input, std::string& reply)
{
    const int operation = input.ConsumeIntegralInRange(0, 10);
    if (operation <= 4) {
        std::string command = input.PickValueInArray(kPrefixes);
        command += input.ConsumeRandomLengthString(256);
        controller.Execute(command, reply);
        if (reply.size() > kMaxReply) {
            std::abort();
        }
        return;
    }
    std::string text = input.ConsumeRandomLengthString(2048);
    std::string bytes;
    std::uint32_t word = 0;
    switch (operation) {
    case 5:
        controller.SendLine(text);
        break;
    case 6:
        controller.DownloadData(text, [](std::string_view, int) {});
        break;
    case 7:
        controller.DownloadFile(input.PickValueInArray(kFileNames), text, [](std::string_view, int) {});
        break;
    case 8:
        controller.UploadFile(input.ConsumeIntegralInRange<std::uint32_t>(0, 9), bytes);
        break;
    case 10:
        // Let the motors run for a while, then read what was gathered.
        for (int periods = input.ConsumeIntegralInRange(1, 2000); periods > 0; --periods) {
            controller.Motion().Step();
        }
        controller.UploadData(VEK_DATA_GATHER, bytes);
        if (bytes.size() > 20000000) {
            std::abort();
        }
        break;
    default:
        word = input.ConsumeIntegral<std::uint32_t>();
        controller.WriteIo(word % 7, 1, word);
        controller.ReadIo(word % 7, word % 2 + 1, word);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    sim::SimIdentity identity;
    identity.motors = input.ConsumeIntegralInRange(1, 32);
    identity.firmware = input.ConsumeBool() ? 20180703 : 20240315;
    sim::CSimController controller(identity, sim::CStateFolder());
    std::string reply;
    while (input.remaining_bytes() > 0) {
        RunOperation(controller, input, reply);
    }
    CheckConfigurationRoundTrip(controller);
    return 0;
}
