// The standard G-code reading on small programs whose extents and lengths
// are worked out by hand in the comments.
#include "cnc/StandardGcode.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>

namespace {

constexpr double kPi = std::numbers::pi;

StandardReading Read(const std::string& program)
{
    return ReadStandardGcode(CncText::FromBytes(program));
}

struct Expected
{
    double minX, minY, maxX, maxY;
    double feed;
    double travel;
    std::size_t straight;
    std::size_t arcs;
    std::size_t circles;
};

} // namespace

TEST(StandardGcode, HandWorkedPrograms)
{
    struct Case
    {
        const char* name;
        std::string program;
        Expected expected;
    };
    const Case cases[] = {
        // Rapid 5 up, feed 5 down and 10 right, then a quarter turn around
        // (10,10) to (20,10) and a clockwise quarter of radius 10 to (30,0)
        // around (20,0): 15 + 2 * 5 pi.
        {"I/J and R arcs",
         "G21 G90 G17\nG0 X0 Y5\nG1 X0 Y0 F100\nG1 X10\nG3 X20 Y10 I0 J10\nG2 X30 Y0 R10\n",
         {0, 0, 30, 10, 15 + 10 * kPi, 5, 3, 2, 0}},
        // Negative R: from (10,0) clockwise the long way round (0,0) to
        // (0,10): three quarters of a turn, sweeping through (0,-10) and
        // (-10,0).
        {"negative R is the long arc",
         "G1 X10 Y0\nG2 X0 Y10 R-10\n",
         {-10, -10, 10, 10, 10 + 15 * kPi, 0, 1, 1, 0}},
        {"positive R is the short arc",
         "G1 X10 Y0\nG2 X0 Y10 R10\n",
         {0, 0, 10, 10, 10 + 5 * kPi, 0, 1, 1, 0}},
        // Rapid to (5,0), a whole clockwise turn around (0,0).
        {"full circle", "G0 X5 Y0\nG2 X5 Y0 I-5 J0\n", {-5, -5, 5, 5, 10 * kPi, 5, 1, 1, 1}},
        // Inches, incremental: a 1 x 1 inch square's three sides from the origin.
        {"G91 in inches", "G20 G91\nG1 X1 Y0\nG1 X0 Y1\nX-1\n", {0, 0, 25.4, 25.4, 3 * 25.4, 0, 3, 0, 0}},
        // G90.1: the centre (0,0) is absolute; a quarter from (10,0) to (0,10).
        {"absolute arc centres",
         "G90.1\nG1 X10\nG3 X0 Y10 I0 J0\n",
         {0, 0, 10, 10, 10 + 5 * kPi, 0, 1, 1, 0}},
        // G18 draws Z to the right and X upwards: from Z=10 a counter-
        // clockwise quarter around the origin to X=10.
        {"G18 plane", "G18\nG1 Z10\nG3 X10 Z0 K-10 I0\n", {0, 0, 10, 10, 10 + 5 * kPi, 0, 1, 1, 0}},
        // G19 draws Y to the right and Z upwards.
        {"G19 plane", "G19\nG1 Y10\nG3 Y0 Z10 J-10 K0\n", {0, 0, 10, 10, 10 + 5 * kPi, 0, 1, 1, 0}},
        // A helix: one turn of radius 10 rising 5; its path is the hypotenuse
        // of the unrolled turn. Its drawing is the circle.
        {"helical full turn",
         "G17\nG1 X10\nG3 X10 Y0 Z5 I-10 J0\n",
         {-10, -10, 10, 10, 10 + std::hypot(20 * kPi, 5.0), 0, 1, 1, 1}},
        // Lower case, leading zeros, no blanks, blanks inside words, line
        // numbers and comments.
        {"word forms",
         "%\nN10 g00x0y0 (start)\nN20 G01 X 10. Y0 ; right\n/N30 G0001 Y 1.0E0\nO100 M30\n",
         {0, 0, 10, 1, 11, 0, 3, 0, 0}},
        // A Z plunge draws nothing in the XY plane but is tool travel.
        {"moves along the normal", "G0 Z5\nG1 Z0\nG1 X3 Y4\n", {0, 0, 3, 4, 10, 5, 3, 0, 0}},
    };
    for (const Case& c : cases) {
        const StandardReading r = Read(c.program);
        const Expected& e = c.expected;
        EXPECT_NEAR(r.extents.minX, e.minX, 1e-9) << c.name;
        EXPECT_NEAR(r.extents.minY, e.minY, 1e-9) << c.name;
        EXPECT_NEAR(r.extents.maxX, e.maxX, 1e-9) << c.name;
        EXPECT_NEAR(r.extents.maxY, e.maxY, 1e-9) << c.name;
        EXPECT_NEAR(r.feedLength, e.feed, 1e-9) << c.name;
        EXPECT_NEAR(r.travelLength, e.travel, 1e-9) << c.name;
        EXPECT_EQ(r.straightMoves, e.straight) << c.name;
        EXPECT_EQ(r.arcs, e.arcs) << c.name;
        EXPECT_EQ(r.fullCircles, e.circles) << c.name;
        EXPECT_EQ(r.unreadCount, 0u) << c.name;
    }
}

TEST(StandardGcode, DrawnGeometryAgreesWithTheReading)
{
    // The geometry's own measure of the drawn path gives the same extents
    // and, in the plane, the same length.
    const StandardReading r = Read("G0 X5 Y0\nG2 X5 Y0 I-5 J0\nG1 X10 Y0\nG3 X0 Y10 R-10\n");
    const PathMeasures m = MeasurePaths(r.geometry);
    EXPECT_NEAR(m.extents.minX, r.extents.minX, 1e-9);
    EXPECT_NEAR(m.extents.maxY, r.extents.maxY, 1e-9);
    EXPECT_NEAR(m.machiningLength, r.feedLength, 1e-9);
    EXPECT_NEAR(m.travelLength, r.travelLength, 1e-9);
    // Rapid and feed moves are separate polylines in their colours.
    ASSERT_EQ(r.geometry.PolylineCount(), 2u);
    EXPECT_EQ(r.geometry.polylineColour[0], kTravelColour);
    EXPECT_EQ(r.geometry.polylineColour[1], kMachiningColour);
}

TEST(StandardGcode, LinesNotUnderstoodAreListedAndSkipped)
{
    const StandardReading r = Read("G1 X1.2.3\n"
                                   "G92 X0\n"
                                   "G1 X\n"
                                   "HELLO?\n"
                                   "X5\n" // before any motion mode... G1 was refused above
                                   "G1 X10 (open comment\n"
                                   "G1 X10 Y0\n"
                                   "G2 X10 Y0 R5\n" // full circle by radius: no centre
                                   "G2 X30 Y0 R5\n" // radius shorter than half the chord
                                   "G2 X20\n"       // arc without centre or radius
                                   "\n"
                                   "G0 X0\n");
    EXPECT_EQ(r.unreadCount, 9u);
    ASSERT_EQ(r.unread.size(), 9u);
    EXPECT_EQ(r.unread[0].line, 0u);
    EXPECT_EQ(r.unread[0].text, "G1 X1.2.3");
    EXPECT_EQ(r.unread[1].text, "G92 X0");
    EXPECT_EQ(r.unread[4].text, "X5");
    EXPECT_EQ(r.unread[8].line, 9u);
    // Reading went on past them.
    EXPECT_EQ(r.straightMoves, 2u);
    EXPECT_EQ(r.travelLength, 10.0);
    EXPECT_EQ(r.lines, 12u);
}

TEST(StandardGcode, CancelStopsTheReading)
{
    std::string program;
    for (int i = 0; i < 200000; ++i) {
        program += "G1 X" + std::to_string(i % 100) + "\n";
    }
    const StandardReading r =
        ReadStandardGcode(CncText::FromBytes(program), [](std::size_t, std::size_t) { return false; });
    EXPECT_TRUE(r.cancelled);
    EXPECT_LT(r.straightMoves, 200000u);
}
