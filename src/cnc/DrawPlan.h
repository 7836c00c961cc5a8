#pragma once

#include "cnc/Segments.h"

#include <cstdint>
#include <vector>

// Which segment kinds a drawing shows, from the window's check boxes.
struct DrawChoice
{
    bool movement = true;
    bool machining = true;
    bool flight = false;
};

struct DrawStep
{
    SegmentVariant variant;
    std::uint32_t colour;
    bool travel;
};

// The variants to draw, in order, with their colours.
std::vector<DrawStep> PlanDrawing(DrawChoice choice);

class CncText;
struct PathGeometry;

// The drawing of a text as the window's check boxes choose it: each planned
// variant's segments, parsed and added in order.
void BuildPathGeometry(const CncText& text, DrawChoice choice, PathGeometry& geometry);
