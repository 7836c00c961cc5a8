// The streamed buffer as the CNC file test run sees it: malformed motion
// lines refused, lines executed at the set rate, the controller busy until
// they are done, the execution time in "pgm", and the last block uploaded.
#include "sim/StreamedExecution.h"

#include "SimTestSupport.h"
#include "vek/vek.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = sim::CStreamedExecution::Clock;

class StreamedExecutionTest : public testing::Test
{
protected:
    std::string Run(const std::string& command) { return m_controller->Execute(command); }

    std::unique_ptr<sim::CSimController> m_controller = simtest::MakeController();
};

} // namespace

TEST(StreamedLineCheck, MotionLinesMustBeLetterAndNumberWords)
{
    struct Case
    {
        std::string_view line;
        bool readable;
    };
    const Case cases[] = {
        {"G01 X1.5 Y-2", true},
        {"G01X1Y2", true},
        {"g02 x 1 y -2 i.5 j0", true},
        {"G00X10Y10", true},
        {"M2D50", true},
        {"open x", true},
        {"G", true}, // not a G word
        {"G01 X1.2.3", false},
        {"G01 X", false},
        {"G01 X1 ; note", false},
        {"G01 XY1", false},
        {"G01 X-", false},
        {"G01 X1,2", false},
        {"G1.5.5", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sim::IsReadableStreamedLine(c.line), c.readable) << c.line;
    }
}

TEST(StreamedExecution, LinesTakeOnePeriodEachAfterTheLineBefore)
{
    sim::CStreamedExecution execution;
    const Clock::time_point t0{};
    EXPECT_FALSE(execution.Busy(t0));
    ASSERT_TRUE(execution.SetRate(1000)); // 1 ms a line
    for (int k = 0; k < 10; ++k) {
        execution.OnLineStored(k == 0, t0); // ten lines at once
    }
    EXPECT_TRUE(execution.Busy(t0 + 9ms));
    EXPECT_FALSE(execution.Busy(t0 + 10ms));
    EXPECT_EQ(execution.InterruptCount(t0 + 5ms), 500u);
    EXPECT_EQ(execution.InterruptCount(t0 + 60s), 1000u); // stops counting when done
    // A line that arrives after the others are done starts from its arrival.
    execution.OnLineStored(false, t0 + 20ms);
    EXPECT_TRUE(execution.Busy(t0 + 20ms));
    EXPECT_EQ(execution.InterruptCount(t0 + 1s), 2100u);
    // A new block counts afresh.
    execution.OnLineStored(true, t0 + 30ms);
    EXPECT_EQ(execution.InterruptCount(t0 + 1s), 100u);

    EXPECT_FALSE(execution.SetRate(-1));
    EXPECT_FALSE(execution.SetRate(1e12));
    EXPECT_EQ(execution.Rate(), 1000);
}

TEST_F(StreamedExecutionTest, MalformedLinesAreRefusedInStreamedBuffersOnly)
{
    EXPECT_EQ(Run("open gmbuf"), "GMBUF OPEN");
    EXPECT_EQ(Run("G01 X1.2.3"), "[ERR]");
    EXPECT_EQ(Run("G01 X1 Y2"), "OK");
    EXPECT_EQ(Run("close gmbuf"), "GMBUF CLOSED");
    EXPECT_EQ(m_controller->State().buffers.StreamedLineCount(), 1u);
    // A stored program keeps what it is sent, as before.
    Run("open prog 4");
    EXPECT_EQ(Run("G01 X1.2.3"), "OK");
    Run("close");
}

TEST_F(StreamedExecutionTest, BusyUntilTheLinesAreExecutedAndTheTimeInPgm)
{
    EXPECT_EQ(Run("SIMLINERATE"), "0");
    EXPECT_EQ(Run("SIMLINERATE=-5"), std::string("Unrecognized command:SIMLINERATE=-5"));
    EXPECT_EQ(Run("SIMLINERATE=500"), "OK"); // 2 ms a line
    Run("open gmbuf");
    Run("R");
    for (int k = 0; k < 50; ++k) {
        ASSERT_EQ(Run("G01 X" + std::to_string(k)), "OK");
    }
    EXPECT_EQ(Run("PR"), "1,B,50");
    const auto deadline = Clock::now() + 5s;
    while (Run("PR") != "1,A,50" && Clock::now() < deadline) {
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(Run("PR"), "1,A,50");
    // 50 lines of 2 ms: 100 ms, 10,000 interrupts of 10 us (more only when
    // this test could not send as fast as they execute).
    const std::string counts = Run("pgm");
    ASSERT_EQ(counts.substr(0, 24), "nBufCmdCnt:50 nIntCmdCnt");
    const int interrupts = std::stoi(counts.substr(25));
    EXPECT_GE(interrupts, 10000);
    EXPECT_LT(interrupts, 15000);
    Run("close gmbuf");

    // The last block is what upload kind 5 returns.
    std::string bytes;
    ASSERT_EQ(m_controller->UploadFile(VEK_UPLOAD_LAST_CNC, bytes), VEK_OK);
    EXPECT_NE(bytes.find("open gmbuf\nG01 X0\n"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("G01 X49\nclose gmbuf"), std::string::npos) << bytes;
}
