// The drawing reading of CNC text: marker lines cut segments, motion lines
// become vertices, arcs become bulges, and long paths are split.
#include "cnc/ArcBulge.h"
#include "cnc/CncText.h"
#include "cnc/DrawPlan.h"
#include "cnc/LineWords.h"
#include "cnc/PathGeometry.h"
#include "cnc/PathParser.h"
#include "cnc/Segments.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace {

CncText Text(const std::vector<std::string_view>& lines)
{
    return CncText::FromLines(lines);
}

// A Segment iterates over line indices into the text. Turning them back into line text lets
// expectations be written as the lines themselves, and an index listed twice yields its line
// twice.
std::vector<std::string> SegmentLines(const CncText& text, const Segment& segment)
{
    std::vector<std::string> lines;
    for (std::uint32_t index : segment) {
        lines.emplace_back(text.Line(index));
    }
    return lines;
}

std::vector<std::vector<std::string>> Split(const CncText& text, SegmentVariant variant)
{
    std::vector<std::vector<std::string>> out;
    for (const Segment& segment : SplitSegments(text, variant)) {
        out.push_back(SegmentLines(text, segment));
    }
    return out;
}

// One segment holding every line index in order, so ParseSegment reads the whole text with no
// marker splitting.
std::vector<PathVertex> Parse(const std::vector<std::string_view>& lines)
{
    const CncText text = Text(lines);
    Segment all;
    for (std::uint32_t i = 0; i < text.LineCount(); ++i) {
        all.push_back(i);
    }
    return ParseSegment(text, all);
}

} // namespace

TEST(CncText, CutsLinesAsATextReadDoes)
{
    // Both CRLF and LF end a line, and the empty line between them stays an empty line.
    // Unterminated text at the end is a line, giving four here; a final newline adds no empty
    // line.
    const CncText text = CncText::FromBytes("G01 X1\r\n\r\nG01 X2\nlast");
    ASSERT_EQ(text.LineCount(), 4u);
    EXPECT_EQ(text.Line(0), "G01 X1");
    EXPECT_EQ(text.Line(1), "");
    EXPECT_EQ(text.Line(3), "last");
    EXPECT_EQ(CncText::FromBytes("a\n").LineCount(), 1u);
    EXPECT_EQ(CncText::FromBytes("").LineCount(), 0u);
}

TEST(LineWords, NumbersAfterLettersAsTheCLibraryReadsThem)
{
    struct Case
    {
        std::string_view line;
        char letter;
        std::optional<double> expected;
    };
    // Letters match by case, so in x5 X6 the lower-case x is passed over and 6 is read. Spaces and
    // a plus sign before the digits are skipped. No digits read as 0 rather than absent, and an
    // absent letter gives no value. Overflow gives the largest finite double and underflow gives
    // 0.
    const Case cases[] = {
        {"G01 X12.5Y-3", 'X', 12.5}, {"G01 X12.5Y-3", 'Y', -3.0}, {"G01 X  +7", 'X', 7.0},
        {"G01 X", 'X', 0.0},         {"G01 Xabc", 'X', 0.0},      {"G01 Y5", 'X', std::nullopt},
        {"G01 X1e3", 'X', 1000.0},   {"G01 X.5", 'X', 0.5},       {"G01 X1e999", 'X', 1.7976931348623157e308},
        {"G01 X1e-999", 'X', 0.0},   {"G01 X-+5", 'X', 0.0},      {"G01 x5 X6", 'X', 6.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberAfter(c.line, c.letter), c.expected) << c.line << " " << c.letter;
    }
}

TEST(LineWords, MNumberFollowsTheFirstM)
{
    // Reading stops at the first non-digit, so M2D50 gives 2. Spaces and a sign may come first,
    // and no digits give 0. An M as the last character gives -1, as no M does, and too large a
    // value stops at the int maximum.
    EXPECT_EQ(MNumber("G01 X1 M2"), 2);
    EXPECT_EQ(MNumber("M2D50"), 2);
    EXPECT_EQ(MNumber("M  -1"), -1);
    EXPECT_EQ(MNumber("MX"), 0);
    EXPECT_EQ(MNumber("G01 M"), -1); // M as the last character
    EXPECT_EQ(MNumber("G01 X1"), -1);
    EXPECT_EQ(MNumber("M99999999999"), 2147483647);
}

TEST(ArcBulge, BulgesOfQuarterHalfAndLongArcs)
{
    struct Case
    {
        const char* name;
        PlanePoint start;
        PlanePoint end;
        double i;
        double j;
        bool clockwise;
        double bulge;
    };
    const double t = std::tan(3 * std::numbers::pi / 8);
    const Case cases[] = {
        {"G02 the long way, 270 degrees", {10, 0}, {0, 10}, -10, 0, true, -t},
        {"G03 the short way, 90 degrees", {10, 0}, {0, 10}, -10, 0, false, std::tan(std::numbers::pi / 8)},
        {"G03 half circle", {10, 0}, {-10, 0}, -10, 0, false, 1},
        {"G02 half circle", {10, 0}, {-10, 0}, -10, 0, true, -1},
        {"G03 from the top, long way", {0, 10}, {10, 0}, 0, -10, false, t},
        {"G02 from the top, short way", {0, 10}, {10, 0}, 0, -10, true, -std::tan(std::numbers::pi / 8)},
        {"G03 across the top, short", {10, 10}, {-10, 10}, -10, -10, false, std::tan(std::numbers::pi / 8)},
        {"centre on the start: no angle", {1, 1}, {2, 2}, 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ArcBulge(c.start, c.end, c.i, c.j, c.clockwise), c.bulge, 1e-7) << c.name;
    }
}

TEST(ParseSegment, LinesBecomeVerticesArcsBulgesAndCircles)
{
    struct Case
    {
        const char* name;
        std::vector<std::string_view> lines;
        std::vector<PathVertex> expected; // x, y, bulge, radius
    };
    const double q = std::tan(std::numbers::pi / 8);
    // The 90-degree G03 from (10, 0) leaves bulge q on (10, 0), while a leading arc has no vertex
    // before it to carry one. The closed G02 from (3, 1) with I 3, J 4 becomes a vertex at the
    // centre (6, 5) with radius 5. In the last case only G01 X1 counts, so Y stays 0.
    const Case cases[] = {
        {"G01 keeps the coordinate a line leaves out", {"G01 X3 Y1", "G01 Y5"}, {{3, 1, 0, 0}, {3, 5, 0, 0}}},
        {"G30 reads a missing coordinate as 0", {"G01 X3 Y1", "G30 Y5"}, {{3, 1, 0, 0}, {0, 5, 0, 0}}},
        {"G88 as G30", {"G88 X2"}, {{2, 0, 0, 0}}},
        {"an arc puts its bulge on the vertex before it",
         {"G01 X10 Y0", "G03 X0 Y10 I-10 J0"},
         {{10, 0, q, 0}, {0, 10, 0, 0}}},
        {"a first arc loses its bulge", {"G03 X0 Y10 I-10 J0"}, {{0, 10, 0, 0}}},
        {"an arc ending at its start is a full circle",
         {"G01 X3 Y1", "G02 X3 Y1 I3 J4"},
         {{3, 1, 0, 0}, {6, 5, 0, 5}}},
        {"a circle without I and J is a plain vertex",
         {"G01 X3 Y1", "G03 I0 J0"},
         {{3, 1, 0, 0}, {3, 1, 0, 0}}},
        {"other lines and lower case are ignored",
         {"M1D", "g01 X5", "G1 X5", "G00 X7", "G01 X1"},
         {{1, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        const std::vector<PathVertex> got = Parse(c.lines);
        ASSERT_EQ(got.size(), c.expected.size()) << c.name;
        for (std::size_t k = 0; k < got.size(); ++k) {
            EXPECT_NEAR(got[k].x, c.expected[k].x, 1e-9) << c.name << " vertex " << k;
            EXPECT_NEAR(got[k].y, c.expected[k].y, 1e-9) << c.name << " vertex " << k;
            EXPECT_NEAR(got[k].bulge, c.expected[k].bulge, 1e-7) << c.name << " vertex " << k;
            EXPECT_NEAR(got[k].radius, c.expected[k].radius, 1e-9) << c.name << " vertex " << k;
        }
    }
}

TEST(SplitSegments, MarkersCutTheVariantsSegments)
{
    const CncText text = Text({
        "G01 X1 Y1", // 0: motion before any segment
        "M2D",       // 1: opens movement, closes machining
        "G01 X2 Y2", // 2
        "M1D",       // 3: closes movement, opens machining
        "G02 X3 Y3 I1 J0",
        "M2S",    // 5
        "M3D",    // 6
        "G01 X9", // 7
        "M4S",    // 8
        "M1S",    // 9: opens a machining segment never closed
        "G01 X4",
    });
    using V = SegmentVariant;
    // M2S opens movement again, and the M1S that opens machining closes it.
    EXPECT_EQ(Split(text, V::Movement), (std::vector<std::vector<std::string>>{
                                            {"G01 X1 Y1", "M2D", "G01 X2 Y2", "M1D"},
                                            {"G02 X3 Y3 I1 J0", "M2S", "M3D", "G01 X9", "M4S", "M1S"}}));
    // The machining segment starts where the movement ended, at the last
    // motion line, even though that line belongs to the movement segment.
    EXPECT_EQ(Split(text, V::Machining),
              (std::vector<std::vector<std::string>>{{"G01 X2 Y2", "M1D", "G02 X3 Y3 I1 J0", "M2S"}}));
    EXPECT_EQ(Split(text, V::M3M4),
              (std::vector<std::vector<std::string>>{{"G02 X3 Y3 I1 J0", "M3D", "G01 X9", "M4S"}}));
}

TEST(SplitSegments, EdgeCasesOfOpeningAndClosing)
{
    using V = SegmentVariant;
    using Lines = std::vector<std::vector<std::string>>;
    struct Case
    {
        const char* name;
        std::vector<std::string_view> lines;
        V variant;
        Lines expected;
    };
    // A leading M2D closes nothing, and no motion line comes before M1D. G00 is no motion, so that
    // segment is empty and dropped. The flight variants also read M numbers on motion lines: G01
    // X1 M2 is both the start line and the opener, so it appears twice, and G01 X3 M1 closes. M12
    // reads as 12.
    const Case cases[] = {
        {"no marker lines draw nothing", {"G01 X1", "G01 X2", "M5", "G02 X1 I1"}, V::Machining, {}},
        {"a closing line while not open is ignored",
         {"M2D", "M1D", "G01 X1", "M2D"},
         V::Machining,
         {{"M1D", "G01 X1", "M2D"}}},
        {"a segment without a motion line is dropped", {"M1D", "G00 X1", "M2D"}, V::Machining, {}},
        {"G30 is no motion of M3/M4", {"M3D", "G30 X1", "M4D"}, V::M3M4, {}},
        {"a second opening line joins the open segment",
         {"M1D", "G01 X1", "M1S", "G01 X2", "M2D"},
         V::Machining,
         {{"M1D", "G01 X1", "M1S", "G01 X2", "M2D"}}},
        {"flight: G01 X1 M2 is the last motion line and the opening line",
         {"G01 X1 M2", "G01 X2", "G01 X3 M1"},
         V::FlightMovement,
         {{"G01 X1 M2", "G01 X1 M2", "G01 X2", "G01 X3 M1"}}},
        {"flight: G88 is a motion word",
         {"M1", "G88 X1 Y1", "M2"},
         V::FlightMachining,
         {{"M1", "G88 X1 Y1", "M2"}}},
        {"plain variants ignore M numbers", {"G01 X0 M1", "G01 X1", "G01 X2 M2"}, V::Machining, {}},
        {"flight: M12 is not M1", {"M12", "G01 X1", "M2"}, V::FlightMachining, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Split(Text(c.lines), c.variant), c.expected) << c.name;
    }
}

TEST(DrawPlan, CheckBoxesChooseVariantsAndColours)
{
    using V = SegmentVariant;
    struct Case
    {
        DrawChoice choice;
        std::vector<std::pair<V, std::uint32_t>> expected;
    };
    // The three flags are movement, machining and flight. Both boxes give the softer green and
    // red, and either alone gives pure green or red. Only machining without flight adds the yellow
    // M3/M4 step, and flight with neither box draws nothing.
    const Case cases[] = {
        {{true, true, false},
         {{V::Movement, PackColour(117, 250, 141)}, {V::Machining, PackColour(235, 51, 36)}}},
        {{true, false, false}, {{V::Movement, PackColour(0, 255, 0)}}},
        {{false, true, false}, {{V::Machining, PackColour(255, 0, 0)}, {V::M3M4, PackColour(255, 255, 0)}}},
        {{true, true, true},
         {{V::FlightMovement, PackColour(117, 250, 141)}, {V::FlightMachining, PackColour(235, 51, 36)}}},
        {{true, false, true}, {{V::FlightMovement, PackColour(0, 255, 0)}}},
        {{false, true, true}, {{V::FlightMachining, PackColour(255, 0, 0)}}},
        {{false, false, true}, {}},
        {{false, false, false}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<V, std::uint32_t>> got;
        for (const DrawStep& step : PlanDrawing(c.choice)) {
            got.emplace_back(step.variant, step.colour);
        }
        EXPECT_EQ(got, c.expected) << c.choice.movement << c.choice.machining << c.choice.flight;
    }
}

TEST(PathGeometry, LongPathsSplitEvery15000Vertices)
{
    struct Case
    {
        std::size_t vertices;
        std::vector<std::size_t> polylineSizes;
    };
    // A full polyline of 15000 vertices passes its last vertex on as the first of the next, so the
    // path stays joined: 30000 vertices give 0–14999, 14999–29998 and 29998–29999. The repeated
    // vertex adds no length, so with x stepping by 1 the length stays one less than the count.
    const Case cases[] = {
        {14999, {14999}},
        {15000, {15000, 1}}, // the boundary vertex starts the next polyline
        {15001, {15000, 2}},
        {30000, {15000, 15000, 2}},
    };
    for (const Case& c : cases) {
        std::vector<PathVertex> vertices;
        for (std::size_t k = 0; k < c.vertices; ++k) {
            vertices.push_back({static_cast<double>(k + 1), 0, 0, 0, static_cast<std::uint32_t>(k)});
        }
        PathGeometry geometry;
        AddSegmentGeometry(geometry, vertices, 7, false);
        std::vector<std::size_t> sizes;
        for (std::size_t p = 0; p < geometry.PolylineCount(); ++p) {
            sizes.push_back(geometry.PolylineEnd(p) - geometry.PolylineBegin(p));
        }
        EXPECT_EQ(sizes, c.polylineSizes) << c.vertices;
        if (c.vertices == 15001) {
            EXPECT_EQ(geometry.x[14999], 15000.0);
            EXPECT_EQ(geometry.x[geometry.PolylineBegin(1)], 15000.0);
        }
        EXPECT_DOUBLE_EQ(MeasurePaths(geometry).machiningLength, static_cast<double>(c.vertices - 1));
    }
}

TEST(PathGeometry, VerticesAfterAFullCircleGoOnFromTheCircleStart)
{
    // The G02 ending at its start is a circle centred at (0, 0) with radius 10. The half circle
    // after it restarts at (10, 0) as a new polyline, leaving the first with one vertex. With the
    // last argument true, the circle's 20π and the half circle's 10π count as travel.
    const std::vector<PathVertex> vertices =
        Parse({"G01 X10 Y0", "G02 X10 Y0 I-10 J0", "G03 X-10 Y0 I-10 J0"});
    PathGeometry geometry;
    AddSegmentGeometry(geometry, vertices, 1, true);
    ASSERT_EQ(geometry.CircleCount(), 1u);
    EXPECT_EQ(geometry.circleX[0], 0.0);
    EXPECT_EQ(geometry.circleRadius[0], 10.0);
    // The half circle after the full one starts again at (10, 0) with its bulge.
    ASSERT_EQ(geometry.PolylineCount(), 2u);
    EXPECT_EQ(geometry.PolylineEnd(0) - geometry.PolylineBegin(0), 1u);
    const std::size_t second = geometry.PolylineBegin(1);
    EXPECT_EQ(geometry.x[second], 10.0);
    EXPECT_NEAR(geometry.bulge[second], 1.0, 1e-12);
    EXPECT_EQ(geometry.x[second + 1], -10.0);
    const PathMeasures measures = MeasurePaths(geometry);
    EXPECT_NEAR(measures.travelLength, 20 * std::numbers::pi + 10 * std::numbers::pi, 1e-9);
    EXPECT_NEAR(measures.extents.minY, -10, 1e-9);
    EXPECT_NEAR(measures.extents.maxY, 10, 1e-9);
}

TEST(PathGeometry, ExtentsFollowTheArcsOverTheirQuadrants)
{
    struct Case
    {
        PlanePoint a;
        PlanePoint b;
        double bulge;
        Extents expected;
    };
    const double t = std::tan(3 * std::numbers::pi / 8);
    // A box grows past the endpoints only where the arc passes an axis direction from its centre.
    // The short quarter stays between its ends, the 270-degree clockwise arc passes (0, -10) and
    // (-10, 0), and the half circles reach y 10 above or -10 below.
    const Case cases[] = {
        {{10, 0}, {0, 10}, std::tan(std::numbers::pi / 8), {0, 0, 10, 10, false}},
        {{10, 0}, {0, 10}, -t, {-10, -10, 10, 10, false}},
        {{10, 0}, {-10, 0}, 1, {-10, 0, 10, 10, false}},
        {{10, 0}, {-10, 0}, -1, {-10, -10, 10, 0, false}},
        {{0, 0}, {5, 5}, 0, {0, 0, 5, 5, false}},
    };
    for (const Case& c : cases) {
        Extents e;
        e.AddEdge(c.a, c.b, c.bulge);
        EXPECT_NEAR(e.minX, c.expected.minX, 1e-9);
        EXPECT_NEAR(e.minY, c.expected.minY, 1e-9);
        EXPECT_NEAR(e.maxX, c.expected.maxX, 1e-9);
        EXPECT_NEAR(e.maxY, c.expected.maxY, 1e-9);
    }
}

TEST(BuildPathGeometry, DrawsMovementAndMachiningInTheirColours)
{
    const CncText text = Text({"G01 X0 Y0", "M2D", "G01 X10 Y0", "M1D", "G01 X10 Y5", "M2D"});
    PathGeometry geometry;
    BuildPathGeometry(text, {true, true, false}, geometry);
    ASSERT_EQ(geometry.PolylineCount(), 2u);
    EXPECT_EQ(geometry.polylineColour[0], PackColour(117, 250, 141));
    EXPECT_EQ(geometry.polylineTravel[0], 1);
    EXPECT_EQ(geometry.polylineColour[1], PackColour(235, 51, 36));
    const PathMeasures measures = MeasurePaths(geometry);
    EXPECT_DOUBLE_EQ(measures.travelLength, 10);
    EXPECT_DOUBLE_EQ(measures.machiningLength, 5);
    // Each vertex knows its line, so a selected line finds its segment.
    EXPECT_EQ(geometry.line[geometry.PolylineBegin(1) + 1], 4u);
}
