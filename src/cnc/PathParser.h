#pragma once

#include "cnc/CncText.h"
#include "cnc/Segments.h"

#include <cstdint>
#include <vector>

// One entry of a segment's geometry.
struct PathVertex
{
    double x = 0;
    double y = 0;
    // For the arc from this vertex to the next: tan(included angle / 4),
    // negative clockwise; 0 for a straight edge.
    double bulge = 0;
    // Not 0: a full circle of this radius centred on (x, y), no path vertex.
    double radius = 0;
    std::uint32_t line = 0; // index of the text line it came from
};

// The geometry of a segment's lines: G01 lines, G02/G03 arcs (a full circle
// when the arc ends where it starts), G30/G88 points. Coordinates are as
// written, absolute, without unit conversion; the walk starts at (0, 0).
std::vector<PathVertex> ParseSegment(const CncText& text, const Segment& segment);
