// Feeds random text to the standard G-code reading. Beyond "no crash, no
// sanitizer report": every line is read or listed as not understood, the
// counts agree, lengths and extents are numbers, and the geometry's
// polylines stay within their vertex limit.
#include "cnc/CncText.h"
#include "cnc/StandardGcode.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CncText text = CncText::FromBytes(std::string(reinterpret_cast<const char*>(data), size));
    const StandardReading reading = ReadStandardGcode(text);
    Require(reading.lines == text.LineCount());
    Require(reading.unreadCount <= reading.lines);
    Require(reading.unread.size() == std::min(reading.unreadCount, StandardReading::kMaxListedUnread));
    for (const UnreadLine& line : reading.unread) {
        Require(line.line < text.LineCount());
        Require(line.text.size() <= StandardReading::kMaxListedUnreadLength);
    }
    Require(reading.fullCircles <= reading.arcs);
    Require(reading.straightMoves + reading.arcs + reading.unreadCount <= reading.lines);
    Require(std::isfinite(reading.feedLength) && std::isfinite(reading.travelLength));
    Require(reading.feedLength >= 0 && reading.travelLength >= 0);
    const PathGeometry& geometry = reading.geometry;
    for (std::size_t p = 0; p < geometry.PolylineCount(); ++p) {
        const std::size_t count = geometry.PolylineEnd(p) - geometry.PolylineBegin(p);
        Require(count >= 2 && count <= PathGeometry::kMaxPolylineVertices);
    }
    for (std::size_t v = 0; v < geometry.VertexCount(); ++v) {
        Require(std::isfinite(geometry.x[v]) && std::isfinite(geometry.y[v]) &&
                std::isfinite(geometry.bulge[v]));
        Require(geometry.line[v] < text.LineCount());
    }
    return 0;
}
