/*
 * Cuts a CNC text into segments between opening and closing marker lines for a chosen variant, and
 * recognises the motion lines that give a segment its geometry. Opens and Closes decide which
 * marker lines start and end a segment for each variant. SplitSegments walks all lines once,
 * remembering the latest motion line so that a segment can begin at the point where the path
 * before it ended. A segment is returned only when it is closed and at least one of its lines is a
 * motion line.
 */
#include "cnc/Segments.h"

#include "cnc/LineWords.h"

#include <algorithm>

namespace {

bool Opens(std::string_view line, SegmentVariant variant)
{
    switch (variant) {
    case SegmentVariant::Movement:
        return BeginsWithAny(line, {"M2D", "M2S"});
    case SegmentVariant::Machining:
        return BeginsWithAny(line, {"M1D", "M1S"});
    case SegmentVariant::M3M4:
        return BeginsWithAny(line, {"M3D", "M3S"});
    case SegmentVariant::FlightMovement:
        return BeginsWithAny(line, {"M2D", "M2S"}) || MNumber(line) == 2;
    case SegmentVariant::FlightMachining:
        return BeginsWithAny(line, {"M1D", "M1S"}) || MNumber(line) == 1;
    }
    // Reached only for a value outside the listed enumerators.
    return false;
}

bool Closes(std::string_view line, SegmentVariant variant)
{
    switch (variant) {
    case SegmentVariant::Movement:
        return BeginsWithAny(line, {"M1D", "M1S"});
    case SegmentVariant::Machining:
        return BeginsWithAny(line, {"M2D", "M2S"});
    case SegmentVariant::M3M4:
        return BeginsWithAny(line, {"M4D", "M4S"});
    case SegmentVariant::FlightMovement:
        return BeginsWithAny(line, {"M1D", "M1S"}) || MNumber(line) == 1;
    case SegmentVariant::FlightMachining:
        return BeginsWithAny(line, {"M2D", "M2S"}) || MNumber(line) == 2;
    }
    // Reached only for a value outside the listed enumerators.
    return false;
}

} // namespace

bool IsMotionLine(std::string_view line, SegmentVariant variant)
{
    // Every motion word is three characters starting with G, so shorter lines and lines not
    // starting with G are rejected before any prefix comparison.
    if (line.size() < 3 || line[0] != 'G') {
        return false; // most lines, decided at once
    }
    switch (variant) {
    case SegmentVariant::Movement:
    case SegmentVariant::Machining:
        return BeginsWithAny(line, {"G01", "G02", "G03", "G30"});
    case SegmentVariant::M3M4:
        return BeginsWithAny(line, {"G01", "G02", "G03"});
    case SegmentVariant::FlightMovement:
    case SegmentVariant::FlightMachining:
        return BeginsWithAny(line, {"G01", "G02", "G03", "G30", "G88"});
    }
    return false;
}

std::vector<Segment> SplitSegments(const CncText& text, SegmentVariant variant)
{
    std::vector<Segment> result;
    Segment current;
    bool open = false;
    bool haveMotion = false;
    std::uint32_t lastMotion = 0;
    const auto holdsMotion = [&](const Segment& segment) {
        return std::any_of(segment.begin(), segment.end(),
                           [&](std::uint32_t index) { return IsMotionLine(text.Line(index), variant); });
    };
    for (std::size_t i = 0; i < text.LineCount(); ++i) {
        const auto index = static_cast<std::uint32_t>(i);
        const std::string_view line = text.Line(i);
        // Recorded for every line, inside a segment or not, so the next opening line can start its
        // segment at the last motion line before it.
        if (IsMotionLine(line, variant)) {
            lastMotion = index;
            haveMotion = true;
        }
        if (Opens(line, variant)) {
            // A second opening line while a segment is already open only joins that segment. Only
            // the first one pulls in the preceding motion line.
            if (!open) {
                open = true;
                // The segment starts where the path before it ended.
                if (haveMotion) {
                    current.push_back(lastMotion);
                }
            }
            current.push_back(index);
        } else if (Closes(line, variant)) {
            // A closing line with no open segment is ignored.
            if (open) {
                current.push_back(index);
                // The motion line pulled in before the opener counts here too, so a segment whose
                // only motion line came from before it is still kept. current is cleared whether
                // or not the segment is kept.
                if (holdsMotion(current)) {
                    result.push_back(std::move(current));
                }
                current.clear();
                open = false;
            }
        } else if (open) {
            current.push_back(index);
        }
    }
    // A segment still open at the end of the text is not returned.
    return result;
}
