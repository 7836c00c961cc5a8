// Feeds random controller replies to the link's reply readers. The integer
// readers are held against the C library's strtoll, which the replies were
// always meant to be read like (the process runs in the "C" locale here):
// same value, saturated to the reader's range. The reply sits in a buffer of
// its exact size, so that a reader that runs past its end is caught.
#include "app/base/DecimalText.h"
#include "link/ReplyNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace {

void Require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

template <typename Int> Int Saturated(long long value)
{
    return static_cast<Int>(
        std::clamp<long long>(value, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // As the library hands it over: bytes up to the first NUL.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto terminated = std::make_unique<char[]>(size + 1);
    std::copy(bytes.begin(), bytes.end(), terminated.get());
    const char* reply = terminated.get();

    const long long expected = std::strtoll(reply, nullptr, 10);
    Require(ReplyToLong(reply) == Saturated<long>(expected));
    Require(ReplyToLong(bytes) == ReplyToLong(reply));
    Require(ReplyToInt32(reply) == Saturated<std::int32_t>(expected));
    Require(ReplyToInt32(bytes) == ReplyToInt32(reply));
    Require(ReadDecimalShort(bytes) == Saturated<std::int16_t>(expected));

    const double real = ReplyToDouble(reply);
    const double again = ReplyToDouble(bytes);
    Require(std::isnan(real) ? std::isnan(again) : again == real);

    // "ver" and axis definitions: the marker must be there; a date is at most
    // eight characters, sign included.
    const std::optional<std::int32_t> date = ReplyValueAfter(reply, "VEK:", 8);
    Require(date.has_value() == (std::strstr(reply, "VEK:") != nullptr));
    Require(!date || (*date >= -9999999 && *date <= 99999999));
    Require(ReplyValueAfter(reply, "->", std::numeric_limits<std::size_t>::max()).has_value() ==
            (std::strstr(reply, "->") != nullptr));

    // "PR": busy only with a "B" right after the first comma, and the value
    // is only touched when there are two commas.
    std::int32_t value = 12345;
    const bool busy = ReadProgramRunReply(reply, &value);
    const char* firstComma = std::strchr(reply, ',');
    Require(!busy || (firstComma != nullptr && firstComma[1] == 'B'));
    if (firstComma == nullptr || std::strchr(firstComma + 1, ',') == nullptr) {
        Require(value == 12345);
    }
    return 0;
}
