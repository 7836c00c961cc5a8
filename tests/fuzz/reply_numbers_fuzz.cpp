// Feeds arbitrary bytes to the readers of numbers in controller replies and
// typed fields, and to the link's readers of the "ver", axis definition and
// "PR" replies. The integer readers are held against the C library's strtoll,
// which the replies were always meant to be read like (the process runs in
// the "C" locale here): same value, saturated to the reader's range. The
// reply sits in a buffer of its exact size, so that a reader that runs past
// its end is caught. A number the strict readers accept is the one the reply
// readers find at its start, a reply never reads as NaN, and a value meant
// for the controller is always finite.
#include "app/base/DecimalText.h"
#include "link/ControllerQueries.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

void Check(bool condition)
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

void CheckNumberReaders(std::string_view text, const char* reply)
{
    // The C-like readers stop at a NUL as the C functions do.
    const std::string_view untilNul(reply);
    const long long expected = std::strtoll(reply, nullptr, 10);
    const std::int32_t integer = ReadDecimalInt(text);
    Check(integer == Saturated<std::int32_t>(expected));
    Check(ReadDecimalLong(text) == Saturated<std::int64_t>(expected));
    Check(ReadDecimalShort(text) == Saturated<std::int16_t>(expected));
    Check(!std::isnan(ReadDecimalDouble(text)));

    const std::optional<double> real = ReadDecimalReal(text, std::nullopt);
    Check(!real || std::isfinite(*real));
    Check(ReadDecimalReal(text).has_value() || !real);

    if (const std::optional<std::int32_t> strict = ParseDecimalInt(untilNul))
        Check(*strict == integer);
    if (const std::optional<double> strict = ParseDecimalReal(untilNul)) {
        Check(std::isfinite(*strict));
        Check(ReadDecimalReal(untilNul, std::nullopt) == strict);
    }
}

void CheckReplyReaders(std::string_view text, const char* reply)
{
    Check(AxisScaleInReply(text).has_value() == (text.find("->") != std::string_view::npos));

    // "ver": the marker must be there; a date is at most eight characters,
    // sign included.
    const std::optional<std::int32_t> date = ReplyValueAfter(reply, "VEK:", 8);
    Check(date.has_value() == (std::strstr(reply, "VEK:") != nullptr));
    Check(!date || (*date >= -9999999 && *date <= 99999999));

    // "PR": busy only with a "B" right after the first comma, and the value
    // is only touched when there are two commas.
    std::int32_t value = 12345;
    const bool busy = ReadProgramRunReply(reply, &value);
    const char* firstComma = std::strchr(reply, ',');
    Check(!busy || (firstComma != nullptr && firstComma[1] == 'B'));
    if (firstComma == nullptr || std::strchr(firstComma + 1, ',') == nullptr) {
        Check(value == 12345);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // As the library hands a reply over: bytes up to the first NUL.
    const auto terminated = std::make_unique<char[]>(size + 1);
    std::copy(text.begin(), text.end(), terminated.get());
    const char* reply = terminated.get();

    CheckNumberReaders(text, reply);
    CheckReplyReaders(text, reply);
    return 0;
}
