/*
 * Computes what a patterned input word reads at a given time and converts patterns to and from
 * text. PatternWord derives a step count from the elapsed time and the pattern's period, then
 * applies the kind. ParsePattern and PatternText share the kKinds name table, so any text
 * PatternText makes is one ParsePattern accepts.
 */
#include "sim/InputPattern.h"

#include "sim/NumberText.h"

namespace sim {
namespace {

struct KindName
{
    std::string_view name;
    PatternKind kind;
};

constexpr KindName kKinds[] = {
    {"fixed", PatternKind::Fixed},
    {"walk", PatternKind::Walk},
    {"count", PatternKind::Count},
    {"toggle", PatternKind::Toggle},
};

std::uint32_t Mask(int bits)
{
    // Shifting a 32-bit value by 32 is undefined in C++, so a full-width word is handled apart; 24
    // bits give 0xFFFFFF.
    return bits >= 32 ? 0xFFFFFFFFu : ((std::uint32_t{1} << bits) - 1u);
}

} // namespace

std::uint32_t PatternWord(const InputPattern& pattern, std::uint32_t written, int bits,
                          std::chrono::milliseconds elapsed)
{
    // Zero or negative time gives step 0; 1300 ms at a 500 ms period is step 2.
    const std::uint64_t steps =
        elapsed.count() <= 0 ? 0 : static_cast<std::uint64_t>(elapsed.count()) / pattern.periodMs;
    std::uint32_t word = written;
    switch (pattern.kind) {
    case PatternKind::Fixed:
        break;
    case PatternKind::Walk:
        // The bit wraps after the top one: with 24 bits, step 26 lights bit 2 (value 4).
        word = std::uint32_t{1} << (steps % static_cast<std::uint64_t>(bits));
        break;
    case PatternKind::Count:
        // The sum wraps around 32 bits before the mask cuts it to width.
        word = written + static_cast<std::uint32_t>(steps);
        break;
    case PatternKind::Toggle:
        // Odd steps read the complement, so written 0x0F in 8 bits gives 0xF0.
        word = steps % 2 == 0 ? written : ~written;
        break;
    }
    return word & Mask(bits);
}

bool ParsePattern(std::string_view text, InputPattern& pattern)
{
    std::string lower;
    ToLowerInto(Trim(text), lower);
    std::string_view name = lower;
    std::string_view period;
    if (const auto comma = name.find(','); comma != std::string_view::npos) {
        period = name.substr(comma + 1);
        name = Trim(name.substr(0, comma));
    }
    for (const KindName& kind : kKinds) {
        if (name != kind.name) {
            continue;
        }
        InputPattern parsed{kind.kind, InputPattern::kDefaultPeriodMs};
        // A comma anywhere demands a valid period; without one the 500 ms default is kept.
        if (lower.find(',') != std::string::npos) {
            std::int64_t ms = 0;
            if (!ParseInteger(period, ms) || ms < InputPattern::kMinPeriodMs ||
                ms > InputPattern::kMaxPeriodMs) {
                return false;
            }
            parsed.periodMs = static_cast<std::uint32_t>(ms);
        }
        // pattern is only written once the whole text is accepted, so a failed parse leaves it
        // unchanged.
        pattern = parsed;
        return true;
    }
    return false;
}

std::string PatternText(const InputPattern& pattern)
{
    for (const KindName& kind : kKinds) {
        if (kind.kind == pattern.kind) {
            std::string text(kind.name);
            // Fixed ignores its period, so none is written.
            if (pattern.kind != PatternKind::Fixed) {
                text += "," + std::to_string(pattern.periodMs);
            }
            return text;
        }
    }
    return "fixed";
}

} // namespace sim
