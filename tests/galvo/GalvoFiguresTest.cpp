// The test figures' lines as the galvanometer buffer receives them.

#include "galvo/GalvoControlFigures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

GalvoFigureParams Params(double x, double y, double side, bool laser)
{
    GalvoFigureParams params;
    params.targetX = x;
    params.targetY = y;
    params.side = side;
    params.laserSwitching = laser;
    return params;
}

TEST(GalvoFigures, MoveMarksFromTheOriginToTheTargetWithoutJumpDelay)
{
    // Move starts from X0Y0, marks straight to the target and ends laser-off and delay, with no
    // G04D260 line.
    EXPECT_THAT(
        GalvoFigureLines(GalvoFigure::Move, Params(5, 5, 0, true)),
        ElementsAre("G12X7.500Y5.000", "G01X0Y0", "M1D20", "G01X5.000000Y5.000000", "M2D150", "G04160"));
}

TEST(GalvoFigures, RectangleIsOneStrokeRoundItsCentreThenAJumpBack)
{
    // Side 20 around (5,5) puts the corners at −5 and 15. The stroke starts at the top-left
    // corner, closes on it and then jumps back to the centre.
    EXPECT_THAT(GalvoFigureLines(GalvoFigure::Rectangle, Params(5, 5, 20, true)),
                ElementsAre("G01X-5.000000Y15.000000", "G04D260", "G12X7.500Y5.000", "M1D20",
                            "G01X-5.000000Y-5.000000", "G01X15.000000Y-5.000000", "G01X15.000000Y15.000000",
                            "G01X-5.000000Y15.000000", "M2D150", "G04160", "G01X5.000000Y5.000000"));
}

TEST(GalvoFigures, CircleOfANegativeDiameterHasItsMagnitudeAsDiameter)
{
    // A diameter of −20 gives radius 10. The start is (−10,0), and the arc returns there with
    // centre offset I10 J0. Switching is off, so there is no M1D line.
    EXPECT_THAT(GalvoFigureLines(GalvoFigure::Circle, Params(0, 0, -20, false)),
                ElementsAre("G01X-10.000000Y0.000000", "G04D260", "G12X7.500Y5.000",
                            "G02X-10.000000Y0.000000I10.000000J0", "M2D150", "G04160",
                            "G01X0.000000Y0.000000"));
}

TEST(GalvoFigures, CrossHasTwoStrokesAndOnlyTheFirstSetsTheLaserTiming)
{
    // Side 4 at (1,2) gives a horizontal stroke over x −1..3 and a vertical one over y 0..4. The
    // second stroke repeats the jump delay and M1D, but not the G12 timing line.
    EXPECT_THAT(GalvoFigureLines(GalvoFigure::Cross, Params(1, 2, 4, true)),
                ElementsAre("G01X-1.000000Y2.000000", "G04D260", "G12X7.500Y5.000", "M1D20",
                            "G01X3.000000Y2.000000", "M2D150", "G04160", "G01X1.000000Y0.000000", "G04D260",
                            "M1D20", "G01X1.000000Y4.000000", "M2D150", "G04160", "G01X1.000000Y2.000000"));
}

TEST(GalvoFigures, DirectionDrawsTwoArrowsAndTheirLettersInSixStrokes)
{
    const std::vector<std::string> lines = GalvoFigureLines(GalvoFigure::Direction, Params(0, 0, 10, false));
    // Each stroke: jump, jump delay, [timing,] its lines, laser off, mark delay.
    const std::vector<std::string> expected = {"G01X-5.000000Y0.000000",
                                               "G04D260",
                                               "G12X7.500Y5.000",
                                               "G01X5.000000Y0.000000",
                                               "G01X5.000000Y1.000000",
                                               "G01X7.000000Y0.000000",
                                               "G01X5.000000Y-1.000000",
                                               "G01X5.000000Y0.000000",
                                               "M2D150",
                                               "G04160",
                                               "G01X8.000000Y1.000000",
                                               "G04D260",
                                               "G01X10.000000Y-1.000000",
                                               "M2D150",
                                               "G04160",
                                               "G01X10.000000Y1.000000",
                                               "G04D260",
                                               "G01X8.000000Y-1.000000",
                                               "M2D150",
                                               "G04160",
                                               "G01X0.000000Y-5.000000",
                                               "G04D260",
                                               "G01X0.000000Y5.000000",
                                               "G01X-1.000000Y5.000000",
                                               "G01X0.000000Y7.000000",
                                               "G01X1.000000Y5.000000",
                                               "G01X0.000000Y5.000000",
                                               "M2D150",
                                               "G04160",
                                               "G01X2.000000Y6.000000",
                                               "G04D260",
                                               "G01X3.000000Y5.000000",
                                               "G01X3.000000Y3.000000",
                                               "M2D150",
                                               "G04160",
                                               "G01X4.000000Y6.000000",
                                               "G04D260",
                                               "G01X3.000000Y5.000000",
                                               "M2D150",
                                               "G04160",
                                               "G01X0.000000Y0.000000"};
    EXPECT_THAT(lines, ElementsAreArray(expected));
}

struct SwitchingCase
{
    // The number of strokes the figure draws.
    GalvoFigure figure;
    int strokes;
};

class LaserSwitching : public testing::TestWithParam<SwitchingCase>
{
};

// With switching off no stroke switches the laser on, but every stroke still
// ends with the laser-off and mark-delay lines.
TEST_P(LaserSwitching, DecidesOnlyTheLaserOnLines)
{
    // Both switching settings run on the same figure with side 20 at (5,5), so only the M1D count
    // may change between them.
    for (const bool laser : {false, true}) {
        const auto lines = GalvoFigureLines(GetParam().figure, Params(5, 5, 20, laser));
        // Counts lines that begin with the prefix; rfind at position 0 only matches at the start.
        const auto count = [&lines](const char* prefix) {
            return std::count_if(lines.begin(), lines.end(),
                                 [prefix](const std::string& line) { return line.rfind(prefix, 0) == 0; });
        };
        EXPECT_EQ(count("M1D"), laser ? GetParam().strokes : 0);
        EXPECT_EQ(count("M2D"), GetParam().strokes);
        EXPECT_EQ(count("G04160"), GetParam().strokes);
        // The G12 timing line appears once per figure whatever the stroke count.
        EXPECT_EQ(count("G12X"), 1);
    }
}

// Cross draws 2 strokes and Direction draws 6; the other figures draw 1.
const SwitchingCase kSwitchingCases[] = {
    {GalvoFigure::Move, 1},  {GalvoFigure::Rectangle, 1}, {GalvoFigure::Circle, 1},
    {GalvoFigure::Cross, 2}, {GalvoFigure::Direction, 6},
};
INSTANTIATE_TEST_SUITE_P(Figures, LaserSwitching, testing::ValuesIn(kSwitchingCases));

TEST(GalvoFigures, OnlyMoveRunsWithoutASide)
{
    // Move runs without a side because it only marks to the target point.
    EXPECT_FALSE(FigureNeedsSide(GalvoFigure::Move));
    for (const GalvoFigure figure :
         {GalvoFigure::Rectangle, GalvoFigure::Circle, GalvoFigure::Cross, GalvoFigure::Direction})
        EXPECT_TRUE(FigureNeedsSide(figure));
}

} // namespace
