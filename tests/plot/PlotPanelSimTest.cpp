// The panel against vek-sim through the real controller library: a test run
// of a small program that gathers, with its live path from "csp1", the plot's
// upload afterwards, and an emergency stop of a run that would not end.
#include "SimProcess.h"
#include "app/base/DecimalText.h"
#include "link/ControllerLink.h"
#include "plot/panel/PlotParamPanelLogic.h"
#include "tests/motors/MotorsTestSupport.h"

#include <QTemporaryDir>
#include <cmath>
#include <memory>

namespace {

class PlotPanelSimTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The suite is skipped when no vek-sim program path is known.
        if (vektest::CSimProcess::Program().empty())
            GTEST_SKIP() << "vek-sim was not built";
        ::setenv("VEK_TIMEOUT_MS", "2000", 1);
        ASSERT_TRUE(m_folder.isValid());
        QDir(m_folder.path()).mkpath(QStringLiteral("state"));
        // The sim keeps its state folder and its log inside the temporary folder, so each test
        // starts fresh.
        m_sim = std::make_unique<vektest::CSimProcess>(Path("state"), Path("sim.log"));
        ASSERT_TRUE(m_sim->Start()) << m_sim->Log();
        // Controller 1 over TCP to the port the sim reports, on the local host.
        ASSERT_TRUE(link.Configure(1, CControllerLink::kCommTcp, m_sim->Port(), "127.0.0.1"));
        ASSERT_TRUE(link.Open());
        logic = std::make_unique<CPlotParamPanelLogic>(context.Get());
        // Counts each testRunEnded signal, so the tests can wait for a run to finish.
        QObject::connect(logic.get(), &CPlotParamPanelLogic::testRunEnded, [this] { ++ended; });
        // The fields from the controller, as the panel starts.
        logic->ReadAll();
        // The panel's fields are read in full before any test begins.
        ASSERT_TRUE(PumpUntil([&] { return logic->IsIdle(); }));
    }

    std::string Path(const char* name) const { return QDir(m_folder.path()).filePath(name).toStdString(); }

    std::string Ask(const std::string& command)
    {
        std::string reply;
        // Replies are capped at 256 bytes, and a failed query reports its command.
        EXPECT_TRUE(link.Query(command, reply, 256)) << command;
        return reply;
    }

    void StoreProgram(int number, const std::vector<std::string>& lines)
    {
        // Opens program buffer number, requires each line to be answered "OK", then closes the
        // buffer.
        Ask("open prog " + std::to_string(number));
        for (const std::string& line : lines)
            EXPECT_EQ(Ask(line), "OK") << line;
        Ask("close");
    }

    std::string GatheredText()
    {
        char* data = nullptr;
        int32_t length = 0;
        EXPECT_TRUE(link.UploadData(&data, &length, VEK_DATA_GATHER));
        // A null data pointer gives an empty string instead of a read.
        return data ? std::string(data, static_cast<size_t>(length)) : std::string();
    }

    QTemporaryDir m_folder;
    std::unique_ptr<vektest::CSimProcess> m_sim;
    CControllerLink link;
    CTestAppContext context{link};
    std::unique_ptr<CPlotParamPanelLogic> logic;
    int ended = 0;
};

TEST_F(PlotPanelSimTest, ATestRunFollowsThePathLiveAndLeavesTheGatheredDataForThePlot)
{
    // The laser on for the X move only.
    StoreProgram(100, {"gatgat", "spwm open", "#1J=20000", "spwm close", "#2J=10000", "dwell 50", "endgat"});
    // Field 0 must match the controller's I130, which shows that ReadAll took its values from the
    // sim.
    EXPECT_NEAR(logic->FieldValues()[0], ReadDecimalDouble(Ask("I130")), 1e-9)
        << "the fields came from the controller";
    logic->SetProgramNumber(QStringLiteral("100"));
    logic->StartTest();
    ASSERT_TRUE(PumpUntil([&] { return ended == 1; }, 15000)) << logic->StatusText().toStdString();
    EXPECT_FALSE(logic->StatusIsFailure()) << logic->StatusText().toStdString();
    // "pr" reports 0 once the program has ended.
    EXPECT_EQ(Ask("pr"), "0");

    const std::vector<PathRow>& path = logic->PathHistory();
    ASSERT_GE(path.size(), 20u) << "the path is polled while the program runs";
    // In mm (1000 counts per mm): X runs to 20 first, then Y to 10.
    EXPECT_LT(path.front().x, 5);
    EXPECT_NEAR(path.back().x, 20, 0.02);
    EXPECT_NEAR(path.back().y, 10, 0.02);
    bool xBeforeY = false;
    bool laserOnAlongX = false;
    bool laserOnAlongY = false;
    for (const PathRow& row : path) {
        xBeforeY = xBeforeY || (row.x > 10 && row.y < 0.01);
        laserOnAlongX = laserOnAlongX || (row.laser1 == 1 && row.x > 1 && row.x < 19);
        laserOnAlongY = laserOnAlongY || (row.laser1 == 1 && row.y > 1);
    }
    EXPECT_TRUE(xBeforeY) << "the moves ran one after the other";
    EXPECT_TRUE(laserOnAlongX) << "the laser digits follow the program";
    EXPECT_FALSE(laserOnAlongY);

    const std::string gathered = GatheredText();
    EXPECT_EQ(gathered.rfind("A=1000,B=1000\n", 0), 0u);
    // The search begins at size − 2, so it finds the last "X=" in the text; its value should be
    // about 20,000 counts, the 20 mm end of the X move.
    const size_t lastLine = gathered.rfind("X=", gathered.size() - 2);
    ASSERT_NE(lastLine, std::string::npos);
    EXPECT_NEAR(ReadDecimalDouble(gathered.substr(lastLine + 2)), 20000, 20);
}

TEST_F(PlotPanelSimTest, StopKillsTheMotorsEndsTheProgramAndThePlotStillFollows)
{
    // An open-ended jog, so the program never ends by itself.
    StoreProgram(101, {"gatgat", "#1J+"});
    logic->SetProgramNumber(QStringLiteral("101"));
    logic->StartTest();
    ASSERT_TRUE(PumpUntil([&] { return logic->PathHistory().size() >= 10; }, 5000));
    EXPECT_EQ(Ask("pr"), "101") << "a jog keeps the program running";
    EXPECT_EQ(ended, 0);
    logic->EmergencyStop();
    ASSERT_TRUE(PumpUntil([&] { return ended == 1; }, 5000));
    EXPECT_EQ(Ask("pr"), "0");
    // Killed: the motor no longer moves.
    const double stoppedAt = ReadDecimalDouble(Ask("#1P"));
    PumpFor(100);
    // After 100 ms more the position has moved less than one count.
    EXPECT_NEAR(ReadDecimalDouble(Ask("#1P")), stoppedAt, 1.0);
    EXPECT_NE(GatheredText().find("X="), std::string::npos) << "the gathered data is there to plot";
}

} // namespace
