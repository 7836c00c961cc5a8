#include "plot/base/GatherTextReader.h"

#include "plot/base/SampleDerivatives.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

constexpr int kSlotA = static_cast<int>(kChannelCount);
constexpr int kSlotB = kSlotA + 1;
constexpr unsigned kAllSampleLetters = (1u << kChannelCount) - 1;
constexpr unsigned kHeaderLetters = (1u << kSlotA) | (1u << kSlotB);

// Which value a letter announces; -1 for characters that announce none.
constexpr std::array<std::int8_t, 256> MakeSlotTable()
{
    std::array<std::int8_t, 256> table{};
    table.fill(-1);
    table['t'] = static_cast<std::int8_t>(Channel::Time);
    table['x'] = static_cast<std::int8_t>(Channel::CmdPos1);
    table['X'] = static_cast<std::int8_t>(Channel::ActPos1);
    table['y'] = static_cast<std::int8_t>(Channel::CmdPos2);
    table['Y'] = static_cast<std::int8_t>(Channel::ActPos2);
    table['u'] = static_cast<std::int8_t>(Channel::CmdVel1);
    table['U'] = static_cast<std::int8_t>(Channel::ActVel1);
    table['v'] = static_cast<std::int8_t>(Channel::CmdVel2);
    table['V'] = static_cast<std::int8_t>(Channel::ActVel2);
    table['A'] = kSlotA;
    table['B'] = kSlotB;
    return table;
}

constexpr std::array<std::int8_t, 256> kSlots = MakeSlotTable();

int SlotOf(char c)
{
    return kSlots[static_cast<unsigned char>(c)];
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

const char* SkipBlanks(const char* p, const char* end)
{
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    return p;
}

// Order of magnitude of a decimal that from_chars found out of range:
// positive when it overflowed, otherwise it underflowed.
long DecimalMagnitude(const char* p, const char* end)
{
    long magnitude = 0;
    bool leading = true;
    while (p < end && IsDigit(*p)) {
        if (*p != '0' || !leading) {
            leading = false;
            ++magnitude;
        }
        ++p;
    }
    if (p < end && *p == '.') {
        ++p;
        while (leading && p < end && *p == '0') {
            --magnitude;
            ++p;
        }
        while (p < end && IsDigit(*p))
            ++p;
    }
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool negative = p < end && *p == '-';
        if (p < end && (*p == '-' || *p == '+'))
            ++p;
        long exponent = 0;
        while (p < end && IsDigit(*p)) {
            exponent = std::min(exponent * 10 + (*p - '0'), 100'000L);
            ++p;
        }
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude;
}

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Plain decimals as gathered ("-12345.678"): digits and a fraction of at
// most 15 significant digits make an exact integer over an exact power of
// ten, and their one division is correctly rounded, so the value equals
// what from_chars reads. Anything else (an exponent, more digits) is left to
// from_chars: false then.
bool ReadPlainDecimal(const char* p, const char* end, double& magnitude, const char*& stop)
{
    std::uint64_t mantissa = 0;
    int digits = 0;
    int fraction = 0;
    const char* q = p;
    for (; q < end && IsDigit(*q); ++q, ++digits)
        mantissa = mantissa * 10 + static_cast<unsigned>(*q - '0');
    if (q < end && *q == '.') {
        ++q;
        for (; q < end && IsDigit(*q); ++q, ++digits, ++fraction)
            mantissa = mantissa * 10 + static_cast<unsigned>(*q - '0');
    }
    if (digits == 0 || digits > 15 || (q < end && (*q == 'e' || *q == 'E')))
        return false;
    magnitude = static_cast<double>(mantissa) / kPowersOfTen[fraction];
    stop = q;
    return true;
}

// The decimal number at p (optional sign, digits, point, exponent); 0 when
// none starts there. Returns where the number ends (p when there is none).
const char* ReadReal(const char* p, const char* end, double& value)
{
    value = 0;
    const char* start = SkipBlanks(p, end);
    const char* digits = start;
    const bool negative = digits < end && *digits == '-';
    if (digits < end && (*digits == '-' || *digits == '+'))
        ++digits;
    if (digits == end || !(IsDigit(*digits) || *digits == '.'))
        return p;
    double magnitude = 0;
    const char* stop = digits;
    if (!ReadPlainDecimal(digits, end, magnitude, stop)) {
        const auto [last, error] = std::from_chars(digits, end, magnitude, std::chars_format::general);
        if (error == std::errc::invalid_argument)
            return p;
        if (error == std::errc::result_out_of_range)
            magnitude = DecimalMagnitude(digits, last) > 0 ? HUGE_VAL : 0.0;
        stop = last;
    }
    value = negative ? -magnitude : magnitude;
    return stop;
}

// The leading decimal integer at p, saturated to 32 bits; 0 when none.
const char* ReadInt(const char* p, const char* end, std::int32_t& value)
{
    value = 0;
    const char* start = SkipBlanks(p, end);
    const char* digits = start;
    const bool negative = digits < end && *digits == '-';
    if (digits < end && (*digits == '-' || *digits == '+'))
        ++digits;
    std::int64_t magnitude = 0;
    const char* q = digits;
    for (; q < end && IsDigit(*q); ++q)
        magnitude = std::min<std::int64_t>(magnitude * 10 + (*q - '0'), std::int64_t{1} << 40);
    if (q == digits)
        return p;
    const std::int64_t signedValue = negative ? -magnitude : magnitude;
    value = static_cast<std::int32_t>(std::clamp<std::int64_t>(signedValue, INT32_MIN, INT32_MAX));
    return q;
}

struct LineValues
{
    unsigned seen = 0;
    std::array<double, kChannelCount> sample{};
    std::int32_t scaleA = 0;
    std::int32_t scaleB = 0;
};

// One pass over the line: the first occurrence of each letter and the number
// after it. The digits of a number hold no letter, so the scan jumps over a
// number once read, unless the character between letter and number is itself
// a letter that must still be seen.
LineValues ScanLine(const char* p, const char* end)
{
    LineValues line;
    while (p < end) {
        const int slot = SlotOf(*p);
        if (slot < 0 || (line.seen & (1u << slot)) != 0) {
            ++p;
            continue;
        }
        line.seen |= 1u << slot;
        const char* valueStart = end - p > 2 ? p + 2 : end;
        const char* valueEnd = valueStart;
        if (slot == kSlotA)
            valueEnd = ReadInt(valueStart, end, line.scaleA);
        else if (slot == kSlotB)
            valueEnd = ReadInt(valueStart, end, line.scaleB);
        else
            valueEnd = ReadReal(valueStart, end, line.sample[static_cast<std::size_t>(slot)]);
        const bool separatorIsLetter = p + 1 < end && SlotOf(p[1]) >= 0;
        p = (valueEnd > valueStart && !separatorIsLetter) ? valueEnd : p + 1;
    }
    return line;
}

void Reserve(GatherSamples& samples, std::size_t count)
{
    for (auto& values : samples.channels)
        values.reserve(count);
    for (auto& values : samples.derived)
        values.reserve(count);
}

// Lines the text can hold at most, which bounds the samples, so that the
// arrays are allocated once at their final size.
std::size_t LineCount(std::string_view text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
}

constexpr std::size_t kProgressLines = 1u << 15;

} // namespace

GatherReadResult ReadGatherText(std::string_view text, const GatherReadControl& control,
                                std::size_t maxSamples)
{
    GatherReadResult result;
    GatherSamples& samples = result.samples;
    if (text.empty())
        return result;
    Reserve(samples, std::min(LineCount(text), maxSamples));
    std::int32_t pendingA = 0;
    std::int32_t pendingB = 0;
    const char* const begin = text.data();
    const char* const textEnd = begin + text.size();
    const char* line = begin;
    std::size_t lineNumber = 0;
    while (true) {
        ++lineNumber;
        if (lineNumber % kProgressLines == 0) {
            if (control.stop.stop_requested()) {
                result.end = GatherReadEnd::Cancelled;
                break;
            }
            if (control.progress)
                control.progress(static_cast<std::size_t>(line - begin), text.size());
        }
        if (samples.Size() >= maxSamples) {
            result.end = GatherReadEnd::SampleLimit;
            break;
        }
        const auto* newline =
            static_cast<const char*>(std::memchr(line, '\n', static_cast<std::size_t>(textEnd - line)));
        const char* lineEnd = newline != nullptr ? newline : textEnd;
        const LineValues values = ScanLine(line, lineEnd);
        if ((values.seen & kHeaderLetters) == kHeaderLetters) {
            pendingA = values.scaleA;
            pendingB = values.scaleB;
        } else if ((values.seen & kAllSampleLetters) == kAllSampleLetters) {
            for (std::size_t c = 0; c < kChannelCount; ++c)
                samples.channels[c].push_back(values.sample[c]);
        } else {
            // The empty piece after a final line end is the end of the text.
            const bool lastEmpty = newline == nullptr && line == lineEnd;
            result.end = lastEmpty ? GatherReadEnd::EndOfText : GatherReadEnd::OtherLine;
            result.endLine = lastEmpty ? 0 : lineNumber;
            break;
        }
        if (newline == nullptr)
            break;
        line = newline + 1;
    }
    if (pendingA != 0 && pendingB != 0) {
        samples.headerScaleA = pendingA;
        samples.headerScaleB = pendingB;
    }
    if (result.end != GatherReadEnd::Cancelled)
        DeriveAccelerations(samples);
    return result;
}
