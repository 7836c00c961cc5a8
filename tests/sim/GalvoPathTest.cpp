// The galvanometer buffer's drawing: how long its lines take at the
// coordinate system's speed, and that "PR" reports busy exactly that long.

#include "sim/GalvoPath.h"

#include "SimTestSupport.h"

#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = sim::CGalvoPath::Clock;

// One drawing case: all of `lines` are streamed at one instant and one speed, then the busy time
// and the length drawn with the laser on are checked against `seconds` and `marked`.
struct DrawCase
{
    const char* name;
    std::vector<const char*> lines;
    double speed; // mm/s
    double seconds;
    double marked; // mm drawn with the laser on
};

// Lets GoogleTest print a failing case by its name instead of its raw bytes.
void PrintTo(const DrawCase& c, std::ostream* out)
{
    *out << c.name;
}

class GalvoDrawTable : public testing::TestWithParam<DrawCase>
{
};

TEST_P(GalvoDrawTable, TakesTheTimeOfItsPathAndDwells)
{
    const DrawCase& c = GetParam();
    sim::CGalvoPath path;
    // A fixed, value-initialised time point; only differences from it matter, so no real clock is
    // read.
    const Clock::time_point start{};
    for (const char* line : c.lines)
        path.Stream(line, c.speed, start);
    // Busy is checked just inside the expected time and idle just outside it, a 0.1 % window
    // either side; a case that expects zero time can only check the idle side.
    if (c.seconds > 0) {
        EXPECT_TRUE(path.IsBusy(start + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(c.seconds * 0.999))));
    }
    EXPECT_FALSE(path.IsBusy(start + std::chrono::duration_cast<Clock::duration>(
                                         std::chrono::duration<double>(c.seconds * 1.001))));
    EXPECT_NEAR(path.MarkedLength(), c.marked, 1e-6);
    // Every streamed line is counted, garbled ones included, as the three-line garbled case shows.
    EXPECT_EQ(path.LinesRun(), c.lines.size());
}

// Worked numbers: the jump from the origin to (6, 8) is 10 mm, so 0.1 s at 100 mm/s; the square
// adds its approach and four 20 mm sides at 50 mm/s and counts each D value as microseconds; a G02
// that ends where it starts is a full circle, 2π·10 ≈ 62.8 mm; " g01x3y4 " is 5 mm at 5 mm/s, so 1
// s.
const DrawCase kDrawCases[] = {
    {"a jump of 10 mm at 100 mm/s", {"G01X6Y8"}, 100, 0.1, 0},
    {"a 20 mm square marked at 50 mm/s with dwells",
     {"G01X-5.000000Y15.000000", "G04D260", "G12X7.500Y5.000", "M1D20", "G01X-5Y-5", "G01X15Y-5", "G01X15Y15",
      "G01X-5Y15", "M2D150", "G04160"},
     50,
     (std::hypot(5.0, 15.0) + 80) / 50 + (260 + 20 + 150 + 160) * 1e-6,
     80},
    {"a full clockwise circle of radius 10",
     {"G01X-5Y5", "M1D0", "G02X-5.000000Y5.000000I10.000000J0"},
     100,
     (std::hypot(5.0, 5.0) + 2 * std::numbers::pi * 10) / 100,
     2 * std::numbers::pi * 10},
    {"a quarter arc anticlockwise", {"G03X10Y10I0J10"}, 100, std::numbers::pi * 10 / 2 / 100, 0},
    {"a speed of 0 draws at the fallback speed", {"G01X100Y0"}, 0, 100 / sim::CGalvoPath::kFallbackSpeed, 0},
    {"lowercase and blanks", {"  g01x3y4 "}, 5, 1.0, 0},
    {"laser off stops marking", {"M1D0", "G01X10Y0", "M2D0", "G01X20Y0"}, 10, 2.0, 10},
    {"a garbled line takes no time", {"G01XabcY", "M3", "G12"}, 1, 0.0, 0},
    {"an endless move is cut to the longest line time",
     {"G01X1000000000Y0"},
     1,
     static_cast<double>(sim::CGalvoPath::kMaxLineTime.count()),
     0},
};
INSTANTIATE_TEST_SUITE_P(Lines, GalvoDrawTable, testing::ValuesIn(kDrawCases));

// The second line is streamed at 0.5 s while the first runs until 1 s, so it queues and runs from
// 1 s to 2 s; the third is streamed at 5 s onto an idle path, so it runs from 5 s to 6 s until
// Stop at 5.5 s ends it.
TEST(GalvoPathTest, LinesStreamedLaterStartWhenTheirPredecessorsEnd)
{
    sim::CGalvoPath path;
    const Clock::time_point start{};
    path.Stream("G01X100Y0", 100, start); // 1 s
    path.Stream("G01X200Y0", 100, start + 500ms);
    EXPECT_TRUE(path.IsBusy(start + 1900ms));
    EXPECT_FALSE(path.IsBusy(start + 2100ms));
    path.Stream("G01X300Y0", 100, start + 5s); // idle in between: starts now
    EXPECT_TRUE(path.IsBusy(start + 5900ms));
    EXPECT_FALSE(path.IsBusy(start + 6100ms));
    path.Stop(start + 5500ms);
    EXPECT_FALSE(path.IsBusy(start + 5500ms));
}

// Through the interpreter: the lines of an open galvanometer buffer draw at
// I5c84 of the selected coordinate system, and "PR" says B until they are done.
TEST(GalvoPathTest, ProgramRunReportsBusyWhileTheBufferDraws)
{
    auto controller = simtest::MakeController();
    // "&2" selects coordinate system 2, so I5284 is the speed its lines draw at: 30 mm at 100 mm/s
    // take 0.3 s and the D1000 dwell adds 0.001 s, all done before the 400 ms sleep ends.
    controller->Execute("&2");
    controller->Execute("I5284=100");
    EXPECT_EQ(controller->Execute("open gmbuf"), "GMBUF OPEN");
    controller->Execute("R");
    controller->SendLine("G01X30Y0"); // 0.3 s
    controller->SendLine("G04D1000");
    EXPECT_EQ(controller->Execute("PR"), "2,B,2");
    std::this_thread::sleep_for(400ms);
    EXPECT_EQ(controller->Execute("PR"), "2,A,2");
    EXPECT_EQ(controller->Execute("close gmbuf"), "GMBUF CLOSED");
    EXPECT_DOUBLE_EQ(controller->State().galvoPath.X(), 30.0);
    // Lines of a program are stored, not drawn.
    controller->Execute("open prog 3");
    controller->Execute("G01X900Y0");
    controller->Execute("close");
    EXPECT_EQ(controller->Execute("PR"), "2,A,2");
}

TEST(GalvoPathTest, ResetDropsWhatIsLeftToDraw)
{
    auto controller = simtest::MakeController();
    // "PR" reports coordinate system 1 here, so I5184 sets the speed: 30 mm at 1 mm/s keep the
    // buffer busy for 30 s, long after Reset.
    controller->Execute("I5184=1");
    controller->Execute("open gmbuf");
    controller->SendLine("G01X30Y0"); // 30 s
    EXPECT_EQ(controller->Execute("PR").substr(0, 3), "1,B");
    controller->Execute("Reset");
    EXPECT_EQ(controller->Execute("PR").substr(0, 3), "1,A");
}

} // namespace
