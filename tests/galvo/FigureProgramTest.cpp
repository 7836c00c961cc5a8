// The figure generator's programs line by line, the laser times and the
// preview's geometry.

#include "galvo/FigureProgram.h"

#include "galvo/FigurePreview.h"
#include "galvo/GalvoQueries.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Splits at every '\n' and always adds the text after the last one, so a program ending in a line
// end would gain an empty last element and fail the comparison.
std::vector<std::string> Lines(const std::string& program)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = program.find('\n'); end != std::string::npos; end = program.find('\n', start)) {
        lines.push_back(program.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(program.substr(start));
    return lines;
}

struct ProgramCase
{
    const char* name;
    int number;
    FigureSettings settings;
    // The expected program, one string per line without line ends.
    std::vector<std::string> lines;
};

void PrintTo(const ProgramCase& c, std::ostream* out)
{
    *out << c.name;
}

// Starts from the default settings and applies one change. The lambdas in the cases capture
// nothing, so they convert to this function pointer, and each case lists only what differs from
// the defaults.
FigureSettings With(void (*change)(FigureSettings&))
{
    FigureSettings settings;
    change(settings);
    return settings;
}

class FigureProgramTest : public ::testing::TestWithParam<ProgramCase>
{
};

TEST_P(FigureProgramTest, WritesTheProgramLineByLine)
{
    const std::string program = BuildFigureProgram(GetParam().number, GetParam().settings);
    EXPECT_THAT(Lines(program), ::testing::ElementsAreArray(GetParam().lines));
    EXPECT_TRUE(program.ends_with("\nclose")) << "the last line has no line end";
}

// In these cases, motor axes get a "G07" acceleration line and a "gatgat" … "endgat" pair around
// the drawing moves, while galvanometer axes get neither. The "G12" line carries the laser's on
// and off times.
INSTANTIATE_TEST_SUITE_P(
    Figures, FigureProgramTest,
    ::testing::Values(
        ProgramCase{"LineForMotors",
                    7,
                    FigureSettings{},
                    {"open prog 7", "G06D150", "G07X1000.000000", "G12X10.000Y10.000", "M1D5", "G06D100",
                     "gatgat", "G01X50.0000Y50.0000", "G01X100.0000Y100.0000", "M2D50", "G04D50", "endgat",
                     "close"}},
        ProgramCase{"LineForGalvanometers",
                    7,
                    With([](FigureSettings& s) { s.axes = FigureAxes::Galvanometer; }),
                    {"open prog 7", "G06D150", "G12X10.000Y10.000", "M1D5", "G06D100", "G01X50.0000Y50.0000",
                     "G01X100.0000Y100.0000", "M2D50", "G04D50", "close"}},
        ProgramCase{"Circle",
                    1,
                    With([](FigureSettings& s) {
                        s.figure = Figure::Circle;
                        s.startX = 10;
                        s.startY = 10;
                        // The circle starts one radius left of its start point, X 10 - 5 = 5, and
                        // the G02 arc returns there around a centre I5 J0 away.
                        s.radius = 5;
                    }),
                    {"open prog 1", "G06D150", "G07X1000.000000Y1000.000000", "G01X5.000000Y10.000000",
                     "G04D100", "G12X10.000Y10.000", "M1D5", "G06D100", "gatgat",
                     "G02X5.0000Y10.0000I5.0000J0.0000", "M2D50", "G04D50", "endgat", "close"}},
        ProgramCase{"CircleForGalvanometers",
                    8,
                    With([](FigureSettings& s) {
                        s.figure = Figure::Circle;
                        // With the default radius, the galvanometer circle starts at X30, twenty
                        // left of X50, and its arc centre lies I20 away.
                        s.axes = FigureAxes::Galvanometer;
                    }),
                    {"open prog 8", "G06D150", "G01X30.000000Y50.000000", "G04D100", "G12X10.000Y10.000",
                     "M1D5", "G06D100", "G02X30.0000Y50.0000I20.0000J0.0000", "M2D50", "G04D50", "close"}},
        ProgramCase{"RectangleForMotors",
                    9,
                    With([](FigureSettings& s) { s.figure = Figure::Rectangle; }),
                    {"open prog 9", "G06D150", "G07X1000.000000", "G01X50.000000Y50.000000", "G04D100",
                     "G12X10.000000Y10.000000", "M1D5", "G06D100", "gatgat", "G01X150.0000Y50.0000",
                     "G01X150.0000Y-50.0000", "G01X50.0000Y-50.0000", "G01X50.0000Y50.0000", "M2D50",
                     "G04D50", "endgat", "close"}},
        ProgramCase{"RectangleWithoutSpeedAndLaser",
                    3,
                    With([](FigureSettings& s) {
                        s.figure = Figure::Rectangle;
                        s.axes = FigureAxes::Galvanometer;
                        s.speedLines = false;
                        // Without speed and laser lines, the G06 and M1/M2 lines go, while the G04
                        // dwells stay.
                        s.laserLines = false;
                    }),
                    {"open prog 3", "G01X50.000000Y50.000000", "G04D100", "G12X10.000000Y10.000000",
                     "G01X150.0000Y50.0000", "G01X150.0000Y-50.0000", "G01X50.0000Y-50.0000",
                     "G01X50.0000Y50.0000", "G04D50", "close"}},
        ProgramCase{"RunwayVerticalForMotors",
                    4,
                    With([](FigureSettings& s) {
                        s.figure = Figure::Runway;
                        s.arcs = RunwayArcs::Vertical;
                        s.interpolationAcceleration = 1500.5;
                        // The G07 line takes the interpolation and then the turning acceleration,
                        // each printed without trailing zeros.
                        s.turningAcceleration = 2000;
                    }),
                    {"open prog 4", "G06D150", "G07X1500.5Y2000", "G01X50.000000Y50.000000", "G04D100",
                     "G12X10.000000Y10.000000", "M1D5", "G06D100", "gatgat",
                     "G02X150.0000Y50.0000I50.0000J0.0000", "G01X150.0000Y-50.0000",
                     "G02X50.0000Y-50.0000I-50.0000J0.0000", "G01X50.0000Y50.0000", "M2D50", "G04D50",
                     "endgat", "close"}},
        ProgramCase{"RunwayHorizontalOfWidthZero",
                    5,
                    With([](FigureSettings& s) {
                        s.figure = Figure::Runway;
                        s.axes = FigureAxes::Galvanometer;
                        // With width 0, the straight moves do not advance, and the two arcs alone
                        // go down and back up between Y50 and Y-50 around a centre 50 away in J.
                        s.width = 0;
                    }),
                    {"open prog 5", "G06D150", "G01X50.000000Y50.000000", "G04D100",
                     "G12X10.000000Y10.000000", "M1D5", "G06D100", "G01X50.0000Y50.0000",
                     "G02X50.0000Y-50.0000I0.0000J-50.0000", "G01X50.0000Y-50.0000",
                     "G02X50.0000Y50.0000I0.0000J50.0000", "M2D50", "G04D50", "close"}},
        ProgramCase{"MotorsWithoutAccelerationLineKeepGathering",
                    2,
                    With([](FigureSettings& s) {
                        // Dropping the acceleration line leaves the motors' gatgat and endgat. The
                        // jump speed 1234567 is written with six significant digits as
                        // 1.23457e+06, and 80 kHz at 60 % gives the G12 line X7.500 Y5.000.
                        s.accelerationLines = false;
                        s.jumpSpeed = 1234567;
                        s.processingSpeed = 0.5;
                        s.frequency = 80;
                        s.power = 60;
                        s.onDelay = -3;
                    }),
                    {"open prog 2", "G06D1.23457e+06", "G12X7.500Y5.000", "M1D-3", "G06D0.5", "gatgat",
                     "G01X50.0000Y50.0000", "G01X100.0000Y100.0000", "M2D50", "G04D50", "endgat", "close"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The period is 1000 / frequency µs. The on time is the power's percentage of it, and the off time
// is the rest, each held at 0.01 or more. At 1000 kHz and 0 %, on is 0.01 and off is 1 - 0.01 =
// 0.99; at 100 kHz and 150 %, on is 15, past the 10 µs period, so off is held at 0.01.
TEST(FigureProgramTest, LaserTimesSplitThePeriodAndNeverFallBelowAHundredthOfAMicrosecond)
{
    struct Case
    {
        double frequency, power, on, off;
    };
    for (const Case& c : {Case{80, 60, 7.5, 5.0}, Case{50, 50, 10, 10}, Case{1000, 0, 0.01, 0.99},
                          Case{100, 100, 10, 0.01}, Case{100, 150, 15, 0.01}}) {
        const auto [on, off] = LaserOnOffTimes(c.frequency, c.power);
        EXPECT_DOUBLE_EQ(on, c.on) << c.frequency << " kHz " << c.power << " %";
        EXPECT_DOUBLE_EQ(off, c.off) << c.frequency << " kHz " << c.power << " %";
    }
}

TEST(FigurePreviewTest, ZoomFactorFromTheSlider)
{
    // Slider 5 is full size. Below it the factor is 1 / (6 - zoom), so 4 gives 1/2 and 0 gives
    // 1/6; above it the factor is zoom - 4, so 10 gives 6. Values outside 0 to 10 take the nearest
    // end.
    const std::pair<int, double> cases[] = {{0, 1.0 / 6}, {4, 0.5},      {5, 1}, {6, 2},
                                            {10, 6},      {-3, 1.0 / 6}, {42, 6}};
    for (const auto& [zoom, factor] : cases)
        EXPECT_DOUBLE_EQ(PreviewZoomFactor(zoom), factor) << zoom;
}

TEST(FigurePreviewTest, TheLineIsDrawnFromTheFrameCentreWithYUpward)
{
    // Zoom 6 doubles the default line from 50,50 to 100,100, and a 400 by 300 frame puts the
    // origin at 200,150, with Y subtracted so it points up.
    const auto lines = PlanFigurePreview(FigureSettings{}, 6, 400, 300);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), 2u);
    EXPECT_DOUBLE_EQ(lines[0][0].x, 200 + 100);
    EXPECT_DOUBLE_EQ(lines[0][0].y, 150 - 100);
    EXPECT_DOUBLE_EQ(lines[0][1].x, 200 + 200);
    EXPECT_DOUBLE_EQ(lines[0][1].y, 150 - 200);
}

struct Extent
{
    // Each limit starts beyond any point, so the first point sets all four; an empty outline
    // leaves left above right.
    double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
};

Extent ExtentOf(const std::vector<PreviewPolyline>& lines)
{
    Extent e;
    for (const auto& line : lines) {
        for (const PreviewPoint& p : line) {
            e.left = std::min(e.left, p.x);
            e.right = std::max(e.right, p.x);
            e.bottom = std::min(e.bottom, p.y);
            e.top = std::max(e.top, p.y);
        }
    }
    return e;
}

TEST(FigurePreviewTest, RunwayEndsBulgeTheWayTheirArcsTurn)
{
    FigureSettings s;
    s.figure = Figure::Runway;
    s.startX = 0;
    s.startY = 0;
    s.width = 40;
    s.height = 100;
    s.arcs = RunwayArcs::Vertical;
    // Vertical arcs close the top and bottom of the 40-wide runway with half circles of radius 20:
    // 20 above the start and 100 + 20 below it.
    Extent e = ExtentOf(FigureOutline(s));
    EXPECT_NEAR(e.top, 20, 1e-9) << "half circle of diameter W above the start";
    EXPECT_NEAR(e.bottom, -120, 1e-9);
    EXPECT_NEAR(e.left, 0, 1e-9);
    EXPECT_NEAR(e.right, 40, 1e-9);

    s.arcs = RunwayArcs::Horizontal;
    // Horizontal arcs close the sides with half circles of radius 50, half the height, reaching
    // out to 40 + 50 on the right and -50 on the left.
    e = ExtentOf(FigureOutline(s));
    EXPECT_NEAR(e.right, 90, 1e-9) << "half circle of diameter H beyond X0 + W";
    EXPECT_NEAR(e.left, -50, 1e-9);
    EXPECT_NEAR(e.top, 0, 1e-9);
    EXPECT_NEAR(e.bottom, -100, 1e-9);
}

TEST(FigurePreviewTest, ClosedFiguresAreCentredInTheFrame)
{
    FigureSettings s;
    s.figure = Figure::Circle;
    s.startX = 500;
    s.startY = -300;
    s.radius = 20;
    // At zoom 5 the factor is 1, so the circle of radius 20 spans 40 and sits at the frame centre
    // 200,150 whatever its start.
    const Extent e = ExtentOf(PlanFigurePreview(s, 5, 400, 300));
    EXPECT_NEAR((e.left + e.right) / 2, 200, 1e-6);
    EXPECT_NEAR((e.top + e.bottom) / 2, 150, 1e-6);
    EXPECT_NEAR(e.right - e.left, 40, 1e-6);
}

} // namespace
