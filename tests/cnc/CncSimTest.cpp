// The CNC file test run and the last-CNC upload end to end: through the
// real controller library to vek-sim, which executes the streamed lines at
// its set rate, refuses malformed ones and keeps the block for upload kind 5.
#include "SimProcess.h"
#include "cnc/MotionPathsLogic.h"
#include "link/ControllerLink.h"
#include "motors/VekTestDlgLogic.h"
#include "motors/VekTestDlgTexts.h"
#include "support/PumpEvents.h"
#include "support/TestAppContext.h"

#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace {

class CncSimTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (vektest::CSimProcess::Program().empty())
            GTEST_SKIP() << "vek-sim was not built";
        ::setenv("VEK_TIMEOUT_MS", "2000", 1);
        QDir(context.folder.path()).mkpath(QStringLiteral("state"));
        m_sim = std::make_unique<vektest::CSimProcess>(context.Path("state"), context.Path("sim.log"));
        ASSERT_TRUE(m_sim->Start()) << m_sim->Log();
        ASSERT_TRUE(link.Configure(1, CControllerLink::kCommTcp, m_sim->Port(), "127.0.0.1"));
        ASSERT_TRUE(link.Open());
        m_previous = QDir::currentPath();
        QDir::setCurrent(context.folder.path());
    }
    void TearDown() override
    {
        if (!m_previous.isEmpty())
            QDir::setCurrent(m_previous);
    }

    std::string Ask(const std::string& command)
    {
        std::string reply;
        EXPECT_TRUE(link.Query(command, reply)) << command;
        return reply;
    }

    CControllerLink link;
    CTestAppContext context{link};
    std::unique_ptr<vektest::CSimProcess> m_sim;
    QString m_previous;
};

} // namespace

TEST_F(CncSimTest, TheTestRunStreamsAFileWaitsForExecutionAndTheWindowDrawsTheBlock)
{
    ASSERT_EQ(Ask("SIMLINERATE=1000"), "OK"); // 1 ms a line
    const std::string path = context.Path("part.txt");
    {
        std::ofstream file(path, std::ios::binary);
        file << "M1D\n";
        for (int k = 1; k <= 100; ++k)
            file << "G01 X" << k << " Y" << (k % 2) << "\n";
        file << "G01 X1.2.3\nM2D\n";
    }
    CVekTestDlgLogic test(context.Get());
    test.Settings().source = VekTestSettings::kFile;
    test.Settings().filePath = QString::fromStdString(path);
    test.Settings().repetitions = 2;
    bool ended = false;
    QObject::connect(&test, &CVekTestDlgLogic::finished, &test, [&ended] { ended = true; });
    test.StartOrStop();
    ASSERT_TRUE(PumpUntil([&] { return ended; }, 20000));
    EXPECT_EQ(context.Prompter().LastCall()->text, VekTestTexts().Text(VekTestText::kTestComplete));
    const VekTestView& view = test.View();
    EXPECT_EQ(view.instructionErrors, "2"); // the malformed line, once a repetition
    EXPECT_EQ(view.communicationErrors, "0");
    // 206 lines kept at 1 ms each: the controller was busy after the last was sent.
    EXPECT_GE(view.executionTime.toInt(), 200);
    EXPECT_GE(view.totalExecution.toInt(), view.executionTime.toInt() - 5);
    EXPECT_EQ(view.progressText.toStdString(), "99.0%[206/208]"); // 103 lines, 103 newlines + 1

    // The block just streamed is the last CNC program.
    CMotionPathsLogic paths(context.Get());
    paths.Choices().source = CncSource::LastCnc;
    paths.Choices().motor = false;
    paths.Upload();
    ASSERT_TRUE(PumpUntil([&] { return !paths.IsBusy(); }, 20000));
    EXPECT_EQ(paths.NameText(CMotionPathsLogic::kLastCncName), "lastcnc.txt");
    ASSERT_GE(paths.Lines()->LineCount(), 200u);
    EXPECT_EQ(paths.Lines()->Line(0), "open gmbuf");
    // Two machining segments of 99 diagonal unit steps; the second starts
    // where the first ended, at (100, 0), and goes back to (1, 1) first.
    EXPECT_NEAR(paths.Measures().machiningLength, 2 * 99 * std::sqrt(2.0) + std::hypot(99.0, 1.0), 1e-9);
    EXPECT_NEAR(paths.Measures().extents.maxX, 100, 1e-12);
}
