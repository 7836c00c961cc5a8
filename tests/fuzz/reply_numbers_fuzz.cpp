// Feeds arbitrary bytes to the readers of numbers in controller replies and
// typed fields. None may crash or read past the text; a number the strict
// readers accept is the one the reply readers find at its start, a reply
// never reads as NaN, and a value meant for the controller is always finite.
#include "app/base/DecimalText.h"
#include "link/ControllerQueries.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Check(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The C-like readers stop at a NUL as the C functions do; compare on the
    // part before it.
    const std::string_view untilNul = text.substr(0, text.find('\0'));

    const std::int32_t integer = ReadDecimalInt(text);
    ReadDecimalLong(text);
    ReadDecimalShort(text);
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

    Check(AxisScaleInReply(text).has_value() == (text.find("->") != std::string_view::npos));
    return 0;
}
