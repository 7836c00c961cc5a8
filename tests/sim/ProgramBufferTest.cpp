// Program buffers of the virtual controller: what goes into a buffer, what
// still executes while one is open, and what the controller keeps.
#include "SimTestSupport.h"
#include "vek/vek.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Fixture that gives each test its own controller from simtest::MakeController, so buffers,
// variables and motors start from the factory state in every test.
class ProgramBufferTest : public testing::Test
{
protected:
    // Returns the controller's reply text; the tests compare it either whole or by its leading
    // characters.
    std::string Run(const std::string& command) { return m_controller->Execute(command); }
    const sim::CProgramBuffers& Buffers() const { return m_controller->State().buffers; }
    // A failed upload is recorded by EXPECT_EQ, but the test goes on with whatever bytes were
    // filled in.
    std::string Upload(std::uint32_t kind)
    {
        std::string bytes;
        EXPECT_EQ(m_controller->UploadFile(kind, bytes), VEK_OK);
        return bytes;
    }

    std::unique_ptr<sim::CSimController> m_controller = simtest::MakeController();
};

TEST_F(ProgramBufferTest, ProgramLinesAreStoredAndReplacedAsAWhole)
{
    EXPECT_EQ(Run("open prog 3"), "PROG 3 OPEN");
    EXPECT_EQ(Run("G01X10Y10"), "OK");
    EXPECT_EQ(Run("P1=5"), "OK"); // stored, not applied
    // A line sent with SendLine lands in the open program just as an Execute line does; only its
    // reply goes unchecked.
    m_controller->SendLine("M2D50");
    EXPECT_EQ(Run("close"), "PROG 3 CLOSED");
    // P1 still reads 0 after close because "P1=5" was kept as program text and not run.
    EXPECT_EQ(Run("P1"), "0");
    ASSERT_TRUE(Buffers().HasProgram(3));
    EXPECT_EQ(Buffers().Programs().at(3), (sim::CProgramBuffers::Program{"G01X10Y10", "P1=5", "M2D50"}));

    // Reopening the same number, here written without the space, starts the program empty: closing
    // it replaces the three earlier lines with the single new one.
    Run("open prog3");
    Run("G04D10");
    Run("close");
    EXPECT_EQ(Buffers().Programs().at(3), (sim::CProgramBuffers::Program{"G04D10"}));
}

TEST_F(ProgramBufferTest, OnlineCommandsStillAnswerWhileABufferIsOpen)
{
    Run("#1J=250");
    // Waits until the jog to 250 has settled, so that "#1P" inside the buffer reads the final
    // position.
    ASSERT_TRUE(m_controller->Motion().Settle(100000));
    // Only the first character of the open reply is checked.
    EXPECT_EQ(Run("open gmbuf").substr(0, 1), "G");
    EXPECT_EQ(Run("#1P"), "250");
    EXPECT_EQ(Run("#1MS"), "2168");
    EXPECT_EQ(Run("PR"), "1,A,0");
    EXPECT_EQ(Run("RL"), "OK");
    EXPECT_EQ(Run("I316=7"), "OK"); // a program statement: goes into the buffer
    EXPECT_EQ(Run("close gmbuf"), "GMBUF CLOSED");
    // I316 keeps its factory 0 after the close because the assignment was only stored.
    EXPECT_EQ(Run("I316"), "0");
}

TEST_F(ProgramBufferTest, RefusedLinesAnswerErrAndAreNotStored)
{
    Run("open buffer");
    // A control byte inside the line is enough to refuse it.
    EXPECT_EQ(Run(std::string("G01\x02X1")), "[ERR]");
    // One character over kMaxLineLength is refused; only the valid line that follows is counted,
    // which gives the count of 1.
    EXPECT_EQ(Run(std::string(sim::CProgramBuffers::kMaxLineLength + 1, 'G')), "[ERR]");
    EXPECT_EQ(Run("G00X10Y10"), "OK");
    Run("close buffer");
    EXPECT_EQ(Buffers().StreamedLineCount(), 1u);
}

TEST_F(ProgramBufferTest, DeletingProgramsAndUnknownPrograms)
{
    // Programs 1, 2 and 10 each get a single line.
    for (int program : {1, 2, 10}) {
        Run("open prog " + std::to_string(program));
        Run("G01X1");
        Run("close");
    }
    EXPECT_EQ(Run("prog del 2"), "OK");
    EXPECT_FALSE(Buffers().HasProgram(2));
    EXPECT_TRUE(Buffers().HasProgram(10));
    EXPECT_EQ(Run("b10"), "OK");
    // Running a deleted program answers with an error; only its prefix is compared.
    EXPECT_EQ(Run("b2").substr(0, 5), "[ERR]");
    EXPECT_EQ(Run("prog del all"), "OK");
    EXPECT_TRUE(Buffers().Programs().empty());
    EXPECT_EQ(Run("prog del x").substr(0, 21), "Unrecognized command:");
    // 40000 is not taken as a program number, so the whole line is unrecognized.
    EXPECT_EQ(Run("open prog 40000").substr(0, 21), "Unrecognized command:");
}

TEST_F(ProgramBufferTest, OpeningABufferClosesTheOpenOne)
{
    Run("open prog 7");
    Run("G01X7");
    // Opening the G-code buffer completes program 7; opening program 8 then closes the G-code
    // buffer in turn.
    Run("open gmbuf"); // program 7 is complete now
    Run("G01X1");
    Run("open prog 8");
    EXPECT_TRUE(Buffers().HasProgram(7));
    EXPECT_EQ(Buffers().OpenKind(), sim::BufferKind::Program);
    // "close gmbuf" leaves another kind of buffer open.
    Run("close gmbuf");
    // Closing a kind that is not open leaves the open program buffer untouched.
    EXPECT_EQ(Buffers().OpenKind(), sim::BufferKind::Program);
}

TEST_F(ProgramBufferTest, LastCncFileHoldsTheClosedStreamedBlocksInOrder)
{
    // Before any streamed buffer has been closed, the file is empty.
    EXPECT_EQ(Upload(VEK_UPLOAD_LAST_CNC), "");
    Run("open buffer");
    Run("G00X10Y10");
    Run("close buffer");
    Run("open gmbuf");
    m_controller->SendLine("G01X1Y2");
    m_controller->SendLine("M2D50");
    Run("close gmbuf");
    Run("open gmbuf"); // still open: not part of the file
    Run("G01X9Y9");
    // Each closed streamed buffer appears between its open and close lines, in the order they were
    // closed. The text is compared exactly, so the doubled spaces in the buffer lines and the
    // final newline matter. The gmbuf that is still open, with G01X9Y9, is absent.
    EXPECT_EQ(Upload(VEK_UPLOAD_LAST_CNC),
              "open  buffer\nG00X10Y10\nclose  buffer\nopen gmbuf\nG01X1Y2\nM2D50\nclose gmbuf\n");
}

TEST_F(ProgramBufferTest, StreamedBufferKeepsOnlyItsMostRecentLines)
{
    Run("open gmbuf");
    // Five lines more than a streamed buffer keeps: G01X0 through G01X4 are dropped from the file,
    // while StreamedLineCount still counts every line sent.
    const std::size_t total = sim::CProgramBuffers::kMaxStreamedLines + 5;
    for (std::size_t i = 0; i < total; ++i) {
        m_controller->SendLine("G01X" + std::to_string(i));
    }
    Run("close gmbuf");
    EXPECT_EQ(Buffers().StreamedLineCount(), total);
    std::string text = Upload(VEK_UPLOAD_LAST_CNC);
    // The trailing newline keeps "G01X4" from matching the start of G01X40 and similar lines.
    EXPECT_EQ(text.find("G01X4\n"), std::string::npos);
    // The kept lines begin right after the open line, with G01X5.
    EXPECT_NE(text.find("open gmbuf\nG01X5\n"), std::string::npos);
}

// What each on-line command does inside a buffer: motion lines are program
// lines (kept, nothing moves), the queries the monitors poll still answer.
struct BufferLine
{
    const char* line;
    const char* reply; // "OK" for a stored line
    // Whether the line is expected among the buffer's contents, in table order.
    bool stored;
};

// The rows run in order inside one open buffer, and each stored row is appended to the expected
// program, so reordering the rows changes the expected contents.
const BufferLine kBufferLines[] = {
    {"PR", "1,A,0", false},
    {"#1j+", "OK", true},
    {"#1J=100", "OK", true},
    {"#2j:-50", "OK", true},
    {"#1HM", "OK", true},
    {"#2HMZ", "OK", true},
    {"#3k", "OK", true},
    {"#4", "OK", true},
    {"J=7", "OK", true},
    {"&2#5J+", "OK", true},
    {"a", "OK", true},
    {"I100=0", "OK", true},
    {"G01X10Y10", "OK", true},
    {"#1P", "0", false},
    {"#1V", "0", false},
    {"#3MS", "2168", false},
    {"pr", "0", false},
    {"ver", "VEK:20240315 VEK-SIM", false},
    {"I100", "1", false},
    {"M203", "0", false},
    {"*GPIN1", "0", false},
    {"#1->", "#1->1000X [CS1]", false},
    {"CSD1", "&1 X1000#1 Y1000#2 Z1000#3", false},
    {"#1XYZ", "Unrecognized command:#1XYZ", false},
};

// The parameter is the command that opens the buffer under test.
class BufferLineTest : public ProgramBufferTest, public testing::WithParamInterface<const char*>
{
};

TEST_P(BufferLineTest, MotionIsStoredAndQueriesAnswer)
{
    Run(GetParam());
    sim::CProgramBuffers::Program expected;
    for (const BufferLine& row : kBufferLines) {
        EXPECT_EQ(Run(row.line), row.reply) << row.line;
        if (row.stored) {
            expected.push_back(row.line);
        }
    }
    // StreamedLineCount does not cover program buffers; for the two streamed kinds it must equal
    // the number of stored rows.
    if (Buffers().OpenKind() != sim::BufferKind::Program) {
        EXPECT_EQ(Buffers().StreamedLineCount(), expected.size());
    }
    // A bare "close" closes whichever kind is open.
    Run("close");
    ASSERT_TRUE(m_controller->Motion().Settle(100000));
    // Motors 1, 2 and 5 were all named by stored jog lines, and each must still read 0.
    for (const char* motor : {"#1", "#2", "#5"}) {
        EXPECT_EQ(Run(std::string(motor) + "P"), "0") << motor << " moved during the download";
    }
    EXPECT_EQ(Run("M203"), "0");    // "#2HMZ" was kept, not run
    EXPECT_EQ(Run("#3MS"), "2168"); // "#3k" was kept: the loop is still closed
    EXPECT_EQ(Run("I100"), "1");
    // Only a program buffer keeps its lines under a number that can be compared.
    if (std::string(GetParam()) == "open prog 1") {
        EXPECT_EQ(Buffers().Programs().at(1), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryBufferKind, BufferLineTest,
                         testing::Values("open prog 1", "open gmbuf", "open buffer"));

} // namespace
