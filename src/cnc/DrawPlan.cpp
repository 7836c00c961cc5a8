/*
 * Turns the window's check boxes into an ordered list of segment variants with colours. It then
 * builds the path geometry by splitting the text into each variant's segments, parsing each
 * segment and adding it with its step's colour and travel flag.
 */
#include "cnc/DrawPlan.h"

#include "cad/UpperVectorState.h"
#include "cnc/PathGeometry.h"
#include "cnc/PathParser.h"

std::vector<DrawStep> PlanDrawing(DrawChoice choice)
{
    using enum SegmentVariant;
    constexpr std::uint32_t kSoftGreen = PackColour(117, 250, 141);
    constexpr std::uint32_t kSoftRed = PackColour(235, 51, 36);
    constexpr std::uint32_t kGreen = PackColour(0, 255, 0);
    constexpr std::uint32_t kRed = PackColour(255, 0, 0);
    constexpr std::uint32_t kYellow = PackColour(255, 255, 0);
    const SegmentVariant movement = choice.flight ? FlightMovement : Movement;
    const SegmentVariant machining = choice.flight ? FlightMachining : Machining;
    if (choice.movement && choice.machining) {
        // With both kinds shown, softer colours are used and movement is added before machining.
        return {{movement, kSoftGreen, true}, {machining, kSoftRed, false}};
    }
    if (choice.movement) {
        return {{movement, kGreen, true}};
    }
    if (choice.machining) {
        if (choice.flight) {
            return {{machining, kRed, false}};
        }
        // Without 2D flight, machining also adds the M3M4 segments in yellow.
        return {{machining, kRed, false}, {M3M4, kYellow, false}};
    }
    // With neither kind chosen there are no steps, so BuildPathGeometry leaves the cleared
    // geometry empty.
    return {};
}

void BuildPathGeometry(const CncText& text, DrawChoice choice, PathGeometry& geometry)
{
    cad::ClearUpperVectorState();
    geometry.Clear();
    for (const DrawStep& step : PlanDrawing(choice)) {
        for (const Segment& segment : SplitSegments(text, step.variant)) {
            AddSegmentGeometry(geometry, ParseSegment(text, segment), step.colour, step.travel);
        }
    }
}
