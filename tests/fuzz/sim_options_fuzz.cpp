// Feeds random command lines to vek-sim's option parser; arguments are the
// input's pieces between NUL bytes. A refused command line must say why, and
// an accepted one must hold only values the server can start with.
#include "sim/MotionModel.h"
#include "sim/ServerOptions.h"
#include "sim/VariableDefaults.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

// Splits at every NUL and keeps empty pieces. For example, "a\0\0b" gives "a", "", "b", an empty
// input gives one empty argument, and a trailing NUL adds a final empty one, because the loop runs
// while start <= size.
std::vector<std::string> SplitAtNul(std::string_view input)
{
    std::vector<std::string> arguments;
    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t end = input.find('\0', start);
        if (end == std::string_view::npos) {
            end = input.size();
        }
        arguments.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }
    return arguments;
}

// Aborts on the first accepted option that lies outside the range the server can start with.
void CheckAccepted(const sim::CServerOptions& options)
{
    Require(options.port >= 0 && options.port <= 65535);
    Require(options.identity.motors >= 1 && options.identity.motors <= sim::kMaxMotors);
    Require(sim::SimIdentity::IsValidKind(options.identity.kind));
    Require(sim::SimIdentity::IsValidFirmware(options.identity.firmware));
    Require(options.servoMs >= sim::CMotionModel::kMinPeriodMs &&
            options.servoMs <= sim::CMotionModel::kMaxPeriodMs);
    // Strict: a travel range whose two limits are equal is refused as well.
    Require(options.travel.negativeLimit < options.travel.positiveLimit);
    Require(options.localPath.size() <= 107);
    Require(options.limits.idleMs >= 100 && options.limits.frameMs >= 100);
    Require(options.faults.delayMs >= 0);
    // Each wired pattern must sit on an input word and keep its period within the pattern's
    // bounds.
    for (const auto& [word, pattern] : options.io.patterns) {
        Require(sim::CIoWords::IsInput(word));
        Require(pattern.periodMs >= sim::InputPattern::kMinPeriodMs &&
                pattern.periodMs <= sim::InputPattern::kMaxPeriodMs);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string> arguments =
        SplitAtNul(std::string_view(reinterpret_cast<const char*>(data), size));
    sim::CServerOptions options;
    std::string error;
    // Each outcome has its own test: accepted options must pass every range check, and a refusal
    // must have written a reason into error.
    if (sim::ParseServerOptions(arguments, options, error)) {
        CheckAccepted(options);
    } else {
        Require(!error.empty());
    }
    return 0;
}
