// The I/O windows' work against vek-sim through the real controller
// library: the loop-back test with and without the plug, output switches
// read back from the controller, lamps following an input pattern, and the
// analog outputs read back on the inputs through the analog loop-back.

#include "SimProcess.h"
#include "io/AnalogInputLogic.h"
#include "io/AnalogOutputLogic.h"
#include "io/IoControlLogic.h"
#include "io/IoStatusLogic.h"
#include "io/IoTestLogic.h"
#include "io/IoTexts.h"
#include "link/ControllerLink.h"
#include "tests/io/IoTestSupport.h"

#include <QTemporaryDir>
#include <cstdlib>
#include <memory>
#include <set>

namespace {

class IoSimTest : public ::testing::Test
{
protected:
    // Each test calls this first. The options go straight to the simulator process.
    void StartSim(const std::vector<std::string>& options = {})
    {
        if (vektest::CSimProcess::Program().empty())
            GTEST_SKIP() << "vek-sim was not built";
        ::setenv("VEK_TIMEOUT_MS", "2000", 1);
        ASSERT_TRUE(m_folder.isValid());
        QDir(m_folder.path()).mkpath(QStringLiteral("state"));
        m_sim = std::make_unique<vektest::CSimProcess>(Path("state"), Path("sim.log"));
        ASSERT_TRUE(m_sim->Start(options)) << m_sim->Log();
        // Connects over TCP to the simulator's port on the loop-back address before opening the
        // link.
        ASSERT_TRUE(link.Configure(1, CControllerLink::kCommTcp, m_sim->Port(), "127.0.0.1"));
        ASSERT_TRUE(link.Open());
    }

    // Builds a path inside the temporary folder, where the simulator keeps its state and log.
    std::string Path(const char* name) const { return QDir(m_folder.path()).filePath(name).toStdString(); }

    std::string Ask(const std::string& command)
    {
        std::string reply;
        EXPECT_TRUE(link.Query(command, reply, 256)) << command;
        return reply;
    }

    // Runs a loop-back test until it has ended or `enough` holds, then stops it.
    struct Transcript
    {
        QStringList lines;
        // Counts finished signals, so a test can tell a run that ended from one stopped by
        // StopTest.
        int ended = 0;
    };
    // Each lineAdded becomes the text for its id followed by the tail. The connections are tied to
    // test, so they end when test is destroyed.
    void Record(CIOTestLogic& test, Transcript& transcript)
    {
        QObject::connect(&test, &CIOTestLogic::lineAdded, &test,
                         [&transcript](int id, const QString& tail, quint32) {
                             transcript.lines << IoTexts().Text(id) + tail;
                         });
        QObject::connect(&test, &CIOTestLogic::finished, &test, [&transcript] { ++transcript.ended; });
    }

    QTemporaryDir m_folder;
    std::unique_ptr<vektest::CSimProcess> m_sim;
    CControllerLink link;
    CTestAppContext context{link};
};

TEST_F(IoSimTest, TheWriteTestPassesRoundAfterRoundOnTheControllersOutputs)
{
    StartSim();
    CIOTestLogic test(context.Get());
    Transcript transcript;
    Record(test, transcript);
    // A 2 ms delay between rounds lets six successes arrive quickly.
    test.SetDelayMs(2);
    ASSERT_TRUE(test.StartWriteTest());
    ASSERT_TRUE(PumpUntil([&] { return test.WriteSuccesses() >= 6; }));
    test.StopTest();
    EXPECT_EQ(test.WriteFailures(), 0);
    // The first round reports the high word before the low word.
    EXPECT_EQ(transcript.lines.value(0), IoTexts().Text(IoText::kHighRight));
    EXPECT_EQ(transcript.lines.value(1), IoTexts().Text(IoText::kLowRight));
    EXPECT_EQ(context.prompter.CallCount(), 0u);
}

TEST_F(IoSimTest, WithoutThePlugTheReadTestStopsAtTheFirstReadAndShowsIt)
{
    StartSim();
    CIOTestLogic test(context.Get());
    Transcript transcript;
    Record(test, transcript);
    ASSERT_TRUE(test.StartReadTest());
    ASSERT_TRUE(PumpUntil([&] { return transcript.ended == 1; }));
    // Without the plug the first read fails. The test ends and shows the value read back, 0x0.
    EXPECT_EQ(transcript.lines, QStringList({IoTexts().Text(IoText::kReadWrong),
                                             IoTexts().Text(IoText::kReturnValue) + "0x0"}));
    EXPECT_EQ(test.ReadFailures(), 1);
    EXPECT_EQ(test.ReadSuccesses(), 0);
}

TEST_F(IoSimTest, WithThePlugTheReadTestPassesUntilStopped)
{
    StartSim({"--io-plug"});
    CIOTestLogic test(context.Get());
    Transcript transcript;
    Record(test, transcript);
    test.SetDelayMs(2);
    ASSERT_TRUE(test.StartReadTest());
    ASSERT_TRUE(PumpUntil([&] { return test.ReadSuccesses() >= 5; }));
    test.StopTest();
    EXPECT_EQ(test.ReadFailures(), 0);
    EXPECT_EQ(transcript.lines.value(0), IoTexts().Text(IoText::kReadRight));
    // StopTest suspends the test without emitting finished.
    EXPECT_EQ(transcript.ended, 0) << "stopped, not ended";

    // Pulled at run time: the suspended test goes on and fails at its next read.
    ASSERT_EQ(Ask("SIMIO PLUG=0"), "OK");
    ASSERT_TRUE(test.StartReadTest());
    ASSERT_TRUE(PumpUntil([&] { return transcript.ended == 1; }));
    EXPECT_EQ(test.ReadFailures(), 1);
    EXPECT_EQ(transcript.lines.last(), IoTexts().Text(IoText::kReturnValue) + "0x0");
}

TEST_F(IoSimTest, AnOutputSwitchShowsWhatTheControllerReportsAfterwards)
{
    StartSim();
    CIOControlLogic control(context.Get());
    ASSERT_TRUE(control.Refresh());
    // Box 30 is bit 6 of the low word, so EXOUTL1 reads 64.
    ASSERT_TRUE(control.Flip(30)); // box 10030
    EXPECT_EQ(Ask("*EXOUTL1"), "64");
    EXPECT_TRUE(control.IsPressed(30));

    ASSERT_TRUE(control.Flip(5));
    // Box 5 is bit 5 of GPOUT1, giving 32. M6005 reports the same output, and a second flip clears
    // both.
    EXPECT_EQ(Ask("*GPOUT1"), "32");
    EXPECT_EQ(Ask("M6005"), "1");
    ASSERT_TRUE(control.Flip(5));
    EXPECT_EQ(Ask("*GPOUT1"), "0");
    EXPECT_FALSE(control.IsPressed(5));

    ASSERT_TRUE(control.Flip(57)); // "bit 33", bit 1 of the high word
    EXPECT_EQ(Ask("*EXOUTH1"), "2");
    EXPECT_TRUE(control.IsPressed(57));
    // "bit 56" is bit 24 of the high word, which the controller does not
    // keep: the box shows it released again, as the controller reports.
    ASSERT_TRUE(control.Flip(80));
    // The high word keeps only its bit 1 from the earlier flip, so it still reads 2.
    EXPECT_EQ(Ask("*EXOUTH1"), "2");
    EXPECT_FALSE(control.IsPressed(80));
    EXPECT_EQ(context.prompter.CallCount(), 0u);
}

TEST_F(IoSimTest, TheLampsFollowAnInputPatternTickByTick)
{
    // Walks a set bit over EXINL1. The status timer only runs while the window is shown.
    StartSim({"--input-pattern", "EXINL1=walk,100"});
    CIOStatusLogic status(context.Get());
    status.SetShown(true);
    ASSERT_TRUE(status.IsTimerRunning());
    std::set<int> litBits;
    ASSERT_TRUE(PumpUntil(
        [&] {
            for (int bit = 0; bit < 32; ++bit)
                if (status.Lamp(InputGroup::ExtLow, bit) == LampState::Signal)
                    litBits.insert(bit);
            // Three different lit bits show that the lamps follow the pattern, not one frozen
            // read.
            return litBits.size() >= 3;
        },
        5000));
    status.SetShown(false);
    EXPECT_FALSE(status.IsTimerRunning());
}

TEST_F(IoSimTest, AnAnalogOutputIsReadBackOnItsInputThroughTheAnalogLoopBack)
{
    StartSim({"--analog-loopback"});
    CAnalogOutputLogic outputs(context.Get());
    ASSERT_TRUE(outputs.Set(3, "2.5"));
    ASSERT_TRUE(outputs.Set(1, "-1.75"));
    CAnalogInputLogic inputs(context.Get());
    inputs.ReadInputs();
    // Outputs 3 and 1 come back on inputs at index 2 and 0. Index 1 has no output set on it and
    // reads 0.
    EXPECT_EQ(inputs.ValueText(2), "2.5");
    EXPECT_EQ(inputs.ValueText(0), "-1.75");
    EXPECT_EQ(inputs.ValueText(1), "0");
    // The high-accuracy inputs are unwired and read a voltage of their own.
    for (int channel = CAnalogInputLogic::kStandardChannels; channel < CAnalogInputLogic::kChannels;
         ++channel) {
        EXPECT_TRUE(inputs.Readout(channel).IsLive());
        EXPECT_NE(inputs.Value(channel), 0.0) << channel;
    }
}

TEST_F(IoSimTest, ALostControllerLeavesTheAnalogValuesAsReadAndMarksThemStale)
{
    StartSim();
    // Sets the simulator's second analog input directly, so the first read has a known value.
    ASSERT_EQ(Ask("*AI2=1.25"), "OK");
    CAnalogInputLogic inputs(context.Get());
    inputs.ReadInputs();
    ASSERT_EQ(inputs.ValueText(1), "1.25");
    // With the simulator stopped the next read fails. The value stays as read, but its state turns
    // Stale.
    m_sim->Stop();
    inputs.ReadInputs();
    EXPECT_EQ(inputs.ValueText(1), "1.25");
    EXPECT_EQ(inputs.Readout(1).state, ReadoutState::Stale);
}

} // namespace
