// Feeds random range strings of the parameter database, and random numbers
// as typed into the value editor, to their readers. Beyond "no crash, no
// sanitizer report" it checks that bounds and values are always finite, and
// that a range as the list shows it ("[low,high]"), written from two numbers,
// reads back as exactly those numbers.
#include "app/base/DecimalText.h"
#include "variables/ParamRange.h"

#include <charconv>
#include <cmath>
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

std::string Shortest(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void CheckReadBack(double low, double high)
{
    if (!std::isfinite(low) || !std::isfinite(high)) {
        return;
    }
    const auto [readLow, readHigh] = ParseRange("[" + Shortest(low) + "," + Shortest(high) + "]");
    Require(readLow == low && readHigh == high);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const double low = input.ConsumeFloatingPoint<double>();
    const double high = input.ConsumeFloatingPoint<double>();
    CheckReadBack(low, high);

    const std::string text = input.ConsumeRemainingBytesAsString();
    RangeKindOf(text);
    const auto [first, second] = ParseRange(text);
    Require(std::isfinite(first) && std::isfinite(second));
    if (const std::optional<double> value = ReadDecimalReal(text)) {
        Require(std::isfinite(*value));
    }
    return 0;
}
