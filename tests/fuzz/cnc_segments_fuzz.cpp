// Feeds random text to the drawing reading of CNC code: the segment cuts of
// every variant, the segment parser and its geometry, the last buffer block
// and the motion programs of a configuration. Beyond "no crash, no sanitizer
// report" it checks what the drawing relies on: segments hold lines of the
// text in order, polylines stay within their vertex limit, and the geometry's
// arrays agree.
#include "cnc/CncText.h"
#include "cnc/DrawPlan.h"
#include "cnc/ExercisePrograms.h"
#include "cnc/LastCncFilter.h"
#include "cnc/PathGeometry.h"
#include "cnc/PathParser.h"
#include "cnc/Segments.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckGeometry(const PathGeometry& geometry)
{
    const std::size_t vertices = geometry.VertexCount();
    Require(geometry.y.size() == vertices && geometry.bulge.size() == vertices &&
            geometry.line.size() == vertices);
    for (std::size_t p = 0; p < geometry.PolylineCount(); ++p) {
        const std::size_t begin = geometry.PolylineBegin(p);
        const std::size_t end = geometry.PolylineEnd(p);
        Require(begin < end && end <= vertices);
        Require(end - begin <= PathGeometry::kMaxPolylineVertices);
    }
    Require(geometry.circleY.size() == geometry.CircleCount() &&
            geometry.circleRadius.size() == geometry.CircleCount());
    MeasurePaths(geometry);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const CncText text = CncText::FromBytes(bytes);
    for (SegmentVariant variant : {SegmentVariant::Movement, SegmentVariant::Machining, SegmentVariant::M3M4,
                                   SegmentVariant::FlightMovement, SegmentVariant::FlightMachining}) {
        for (const Segment& segment : SplitSegments(text, variant)) {
            Require(!segment.empty());
            for (std::size_t k = 0; k < segment.size(); ++k) {
                Require(segment[k] < text.LineCount());
                Require(k == 0 || segment[k] > segment[k - 1] || (k == 1 && segment[0] == segment[1]));
            }
            for (const PathVertex& vertex : ParseSegment(text, segment)) {
                Require(vertex.line < text.LineCount());
            }
        }
    }
    for (bool flight : {false, true}) {
        PathGeometry geometry;
        BuildPathGeometry(text, {true, true, flight}, geometry);
        CheckGeometry(geometry);
        BuildPathGeometry(text, {false, true, flight}, geometry);
        CheckGeometry(geometry);
    }
    for (BufferChoice choice :
         {BufferChoice{true, false}, BufferChoice{false, true}, BufferChoice{true, true}}) {
        if (const auto block = FilterLastCnc(text, choice)) {
            Require(!block->empty());
            const CncText subset = text.Subset(*block);
            Require(subset.LineCount() == block->size());
        }
    }
    const ExerciseTable table = ReadExercisePrograms(bytes);
    Require(ListedProgramNumbers(table).size() == table.size());
    return 0;
}
