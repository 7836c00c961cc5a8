// How an input word of the virtual controller changes by itself, so that
// lamps and programs have something moving to look at without hardware.
#ifndef SIM_INPUTPATTERN_H
#define SIM_INPUTPATTERN_H

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace sim {

enum class PatternKind : std::uint8_t
{
    Fixed,  // the word as written
    Walk,   // one bit walking from bit 0 up through the word, one step per period
    Count,  // the written word counting up by one per period
    Toggle, // the written word and its complement in turn, one per period
};

struct InputPattern
{
    static constexpr std::uint32_t kDefaultPeriodMs = 500;
    static constexpr std::uint32_t kMinPeriodMs = 10;
    static constexpr std::uint32_t kMaxPeriodMs = 3600000;

    PatternKind kind = PatternKind::Fixed;
    std::uint32_t periodMs = kDefaultPeriodMs;

    bool operator==(const InputPattern&) const = default;
};

// The word a `bits`-wide input reads `elapsed` after its pattern was set,
// with `written` the value last written to it.
std::uint32_t PatternWord(const InputPattern& pattern, std::uint32_t written, int bits,
                          std::chrono::milliseconds elapsed);

// "fixed", "walk", "count" or "toggle" (any case), optionally followed by
// ",<period ms>" from kMinPeriodMs to kMaxPeriodMs. False for anything else.
bool ParsePattern(std::string_view text, InputPattern& pattern);
// The pattern as ParsePattern reads it: "fixed", "walk,500".
std::string PatternText(const InputPattern& pattern);

} // namespace sim

#endif
