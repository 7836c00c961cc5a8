// Motion programs that "bN" runs: their lines take effect in order over servo
// time, "pr" tells the running program until it ends, and the commands that
// stop motion abort it.
#include "SimTestSupport.h"
#include "sim/ProgramRunner.h"
#include "vek/vek.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

class ProgramRunTest : public testing::Test
{
protected:
    std::string Run(const std::string& command) { return m_controller->Execute(command); }

    void Store(int number, const std::vector<std::string>& lines)
    {
        Run("open prog " + std::to_string(number));
        for (const std::string& line : lines) {
            ASSERT_EQ(Run(line), "OK") << line;
        }
        Run("close");
    }

    // Steps the servo loop, asking "pr" now and then as a poller does, until
    // the program ends; the number of periods it took, or nothing.
    std::optional<int> RunToEnd(int maxPeriods = 200000)
    {
        for (int period = 0; period < maxPeriods; ++period) {
            m_controller->Motion().Step();
            if (period % 10 == 0 && Run("pr") == "0") {
                return period;
            }
        }
        return std::nullopt;
    }

    std::unique_ptr<sim::CSimController> m_controller = simtest::MakeController();
};

TEST_F(ProgramRunTest, AProgramMovesInOrderGathersAndEnds)
{
    Store(100, {"gatgat", "#1J=2000", "dwell 20", "#2J=1000", "endgat"});
    EXPECT_EQ(Run("b100"), "OK");
    EXPECT_EQ(Run("pr"), "100");
    // The first move runs before the second starts: X moves alone.
    for (int period = 0; period < 50; ++period) {
        m_controller->Motion().Step();
    }
    Run("pr");
    EXPECT_EQ(Run("#2P"), "0");
    EXPECT_GT(simtest::LeadingInteger(Run("#1P")), 100);

    const std::optional<int> periods = RunToEnd();
    ASSERT_TRUE(periods.has_value()) << "the program never ended";
    EXPECT_GT(*periods, 20) << "the dwell was not kept";
    // It ends once in position, within Ix11 counts; the motors then settle.
    ASSERT_TRUE(m_controller->Motion().Settle(200000));
    EXPECT_EQ(Run("csp1"), "X:2000 Y:1000 Z:0");

    std::string gathered;
    ASSERT_EQ(m_controller->UploadData(VEK_DATA_GATHER, gathered), VEK_OK);
    EXPECT_EQ(gathered.rfind("A=1000,B=1000\n", 0), 0u);
    EXPECT_NE(gathered.find("X=2000.000,"), std::string::npos) << "the samples reach the end of the move";
    // "endgat" ran: no further samples.
    const std::size_t length = gathered.size();
    for (int period = 0; period < 50; ++period) {
        m_controller->Motion().Step();
    }
    ASSERT_EQ(m_controller->UploadData(VEK_DATA_GATHER, gathered), VEK_OK);
    EXPECT_EQ(gathered.size(), length);
}

struct AbortCase
{
    const char* name;
    const char* command;
};

class ProgramAbortTest : public ProgramRunTest, public testing::WithParamInterface<AbortCase>
{
};

TEST_P(ProgramAbortTest, StoppingMotionAbortsTheProgram)
{
    Store(5, {"#1J+", "#2J=500"});
    ASSERT_EQ(Run("b5"), "OK");
    for (int period = 0; period < 20; ++period) {
        m_controller->Motion().Step();
    }
    EXPECT_EQ(Run("pr"), "5") << "a jog keeps the program waiting";
    EXPECT_EQ(Run(GetParam().command), "OK");
    EXPECT_EQ(Run("pr"), "0");
    // Killing another motor leaves motor 1 jogging: the program must not go on anyway.
    for (int period = 0; period < 500; ++period) {
        m_controller->Motion().Step();
    }
    EXPECT_EQ(Run("pr"), "0");
    EXPECT_EQ(Run("#2P"), "0") << "the line after the abort never ran";
}

INSTANTIATE_TEST_SUITE_P(Commands, ProgramAbortTest,
                         testing::Values(AbortCase{"abort", "a"}, AbortCase{"kill_x", "#1K"},
                                         AbortCase{"kill_other_motor", "#8K"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramRunTest, CallsOfMissingOrSelfCallingProgramsNeverHang)
{
    EXPECT_EQ(Run("b9"), "[ERR] no program 9");
    EXPECT_EQ(Run("pr"), "0");

    Store(6, {"P1=P1+1", "b6"});
    Store(7, {"P2=3", "b6"});
    EXPECT_EQ(Run("b7"), "OK");
    EXPECT_EQ(Run("P2"), "3");
    EXPECT_EQ(Run("pr"), "6") << "a call in a program goes on with the called program";
    EXPECT_EQ(Run("a"), "OK");
    EXPECT_EQ(Run("pr"), "0");
}

TEST_F(ProgramRunTest, ProgramLinesRunWhileABufferIsOpen)
{
    Store(8, {"dwell 10", "P3=42"});
    ASSERT_EQ(Run("b8"), "OK");
    ASSERT_EQ(Run("open prog 9"), "PROG 9 OPEN");
    for (int period = 0; period < 20; ++period) {
        m_controller->Motion().Step();
    }
    EXPECT_EQ(Run("pr"), "0");
    Run("close");
    EXPECT_EQ(Run("P3"), "42");
    EXPECT_TRUE(m_controller->State().buffers.Programs().at(9).empty())
        << "the program's line went to the buffer";
}

TEST(ProgramDwellTest, DwellLinesAndTheirTimes)
{
    struct Case
    {
        const char* line;
        std::optional<double> ms;
    };
    const Case cases[] = {
        {"dwell 50", 50.0},       {"DELAY 1.5", 1.5},
        {"G04D50", 50.0},         {"g04 d 20", 20.0},
        {"G4 P7", 7.0},           {"G04", std::nullopt},
        {"dwell", std::nullopt},  {"dwell -3", std::nullopt},
        {"G01X10", std::nullopt}, {"dwellx", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sim::CProgramRunner::DwellMs(c.line), c.ms) << c.line;
    }
}

} // namespace
