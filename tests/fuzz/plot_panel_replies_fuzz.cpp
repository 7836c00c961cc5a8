// Feeds arbitrary bytes to the test run's readers of the "CSD1", "csp1" and
// "laser" replies. The reply sits in a buffer of its exact size, so a reader
// that runs past its end is caught. A path scale it gives can always be
// divided by (positive), a path point is never NaN, and the laser digits are
// the characters at positions 5 and 7 or 0.
#include "plot/panel/TestRunReplies.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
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
    const auto bytes = std::make_unique<char[]>(size == 0 ? 1 : size);
    if (size != 0) {
        std::memcpy(bytes.get(), data, size);
    }
    const std::string_view reply(bytes.get(), size);

    if (const std::optional<PathScales> scales = ReadPathScales(reply)) {
        Check(scales->x > 0 && scales->y > 0 && scales->z > 0);
    }
    if (const std::optional<PathPoint> point = ReadPathPoint(reply)) {
        Check(!std::isnan(point->x) && !std::isnan(point->y) && !std::isnan(point->z));
        Check(reply.find("X:") != std::string_view::npos);
    }
    const auto digits = ReadLaserDigits(reply);
    Check(digits[0] == (size > 5 ? reply[5] - '0' : 0));
    Check(digits[1] == (size > 7 ? reply[7] - '0' : 0));
    return 0;
}
