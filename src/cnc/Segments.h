#pragma once

#include "cnc/CncText.h"

#include <cstdint>
#include <string_view>
#include <vector>

// The kinds of segment that marker lines cut out of a CNC text.
enum class SegmentVariant
{
    Movement,        // from M2D/M2S to M1D/M1S: travel with the tool off
    Machining,       // from M1D/M1S to M2D/M2S
    M3M4,            // from M3D/M3S to M4D/M4S
    FlightMovement,  // as Movement, also opened by M2 and closed by M1 anywhere in a line
    FlightMachining, // as Machining, also opened by M1 and closed by M2
};

// A segment: the indices of its lines in the text, in order. The first may be
// the last motion line before the segment's opening line.
using Segment = std::vector<std::uint32_t>;

// A line whose first three characters are one of the variant's motion words
// (G01 G02 G03 G30, and G88 in the flight variants; G01 G02 G03 for M3/M4).
bool IsMotionLine(std::string_view line, SegmentVariant variant);

// The variant's segments, in order. Lines outside segments and a segment
// still open at the end are left out, as is a segment without a motion line.
std::vector<Segment> SplitSegments(const CncText& text, SegmentVariant variant);
