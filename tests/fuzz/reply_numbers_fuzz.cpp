// Feeds random controller replies to the link's number readers. The integer
// readers are held against the C library's strtoll, which the replies were
// always meant to be read like (the process runs in the "C" locale here):
// same value, saturated to the reader's range; the real reader must never
// read past the reply.
#include "app/base/DecimalText.h"
#include "link/ReplyNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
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
    const char* reply = bytes.c_str();

    const long long expected = std::strtoll(reply, nullptr, 10);
    Require(ReplyToLong(reply) == Saturated<long>(expected));
    Require(ReplyToLong(bytes) == ReplyToLong(reply));
    Require(ReplyToInt32(reply) == Saturated<std::int32_t>(expected));
    Require(ReplyToInt32(bytes) == ReplyToInt32(reply));
    Require(ReadDecimalShort(bytes) == Saturated<std::int16_t>(expected));

    const double real = ReplyToDouble(reply);
    const double again = ReplyToDouble(bytes);
    Require(std::isnan(real) ? std::isnan(again) : again == real);
    return 0;
}
