// Feeds random settings to vek-sim's I/O wiring: "SIMIO" lines through the
// interpreter and pattern texts to their reader, then reads the inputs at
// random times. An accepted setting must read back as what was set, and no
// input word may carry more bits than its word has.
#include "sim/InputPattern.h"
#include "sim/IoWords.h"
#include "sim/SimController.h"
#include "sim/StateFolder.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>

namespace {

void Require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

bool IsRefused(const std::string& reply)
{
    return reply.rfind("Unrecognized command:", 0) == 0;
}

void CheckPattern(const std::string& text, FuzzedDataProvider& input)
{
    sim::InputPattern pattern;
    if (!sim::ParsePattern(text, pattern)) {
        return;
    }
    Require(pattern.periodMs >= sim::InputPattern::kMinPeriodMs &&
            pattern.periodMs <= sim::InputPattern::kMaxPeriodMs);
    sim::InputPattern again;
    Require(sim::ParsePattern(sim::PatternText(pattern), again) && again == pattern);
    const int bits = input.ConsumeBool() ? 24 : 32;
    const std::uint32_t word =
        sim::PatternWord(pattern, input.ConsumeIntegral<std::uint32_t>(), bits,
                         std::chrono::milliseconds(input.ConsumeIntegral<std::int64_t>()));
    Require(bits == 32 || word <= 0xFFFFFFu);
}

void CheckWiring(sim::CSimController& controller, const std::string& settings)
{
    const std::string before = controller.Execute("SIMIO");
    const std::string reply = controller.Execute("SIMIO " + settings);
    if (reply == before) {
        return; // only blanks after SIMIO: the report itself
    }
    Require(reply == "OK" || IsRefused(reply));
    const std::string after = controller.Execute("SIMIO");
    if (IsRefused(reply)) {
        Require(after == before); // all or nothing
        return;
    }
    // What SIMIO reports, set again, changes nothing.
    Require(controller.Execute("SIMIO " + after) == "OK");
    Require(controller.Execute("SIMIO") == after);
    const std::string high = controller.Execute("*EXINH1");
    Require(std::strtoull(high.c_str(), nullptr, 10) <= 0xFFFFFFu);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    sim::CSimController controller(sim::SimIdentity{}, sim::CStateFolder(std::string()));
    while (input.remaining_bytes() > 0) {
        const std::string text = input.ConsumeRandomLengthString(128);
        if (input.ConsumeBool()) {
            CheckPattern(text, input);
        } else {
            CheckWiring(controller, text);
        }
    }
    return 0;
}
