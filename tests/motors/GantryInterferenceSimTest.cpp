// The gantry pair and the interference test against vek-sim through the real
// controller library: a pair saved by the gantry window makes the follow axis
// move with its principal, and the interference sequence stops where it says.
#include "SimProcess.h"
#include "app/base/DecimalText.h"
#include "compensation/CompensationTable.h"
#include "link/ControllerLink.h"
#include "motors/GantryDoubleDriveLogic.h"
#include "motors/InterferenceTestLogic.h"
#include "tests/motors/MotorsTestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

class GantryInterferenceSimTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Builds without the simulator skip the test instead of failing it.
        if (vektest::CSimProcess::Program().empty())
            GTEST_SKIP() << "vek-sim was not built";
        ::setenv("VEK_TIMEOUT_MS", "2000", 1);
        ASSERT_TRUE(m_folder.isValid());
        // The simulator is given this folder as its state path, so the folder must exist before
        // Start.
        QDir(m_folder.path()).mkpath(QStringLiteral("state"));
        m_sim = std::make_unique<vektest::CSimProcess>(Path("state"), Path("sim.log"));
        // On a failed start, the simulator's log is printed with the failure.
        ASSERT_TRUE(m_sim->Start()) << m_sim->Log();
        ASSERT_TRUE(link.Configure(1, CControllerLink::kCommTcp, m_sim->Port(), "127.0.0.1"));
        ASSERT_TRUE(link.Open());
        for (int motor : {1, 2}) {
            Ask("I" + std::to_string(motor) + "21=10");
            Ask("I" + std::to_string(motor) + "22=10");
            Ask("I" + std::to_string(motor) + "24=400");
        }
    }
    // Returns an absolute path inside this test's temporary directory, which is removed with the
    // fixture.
    std::string Path(const char* name) const { return QDir(m_folder.path()).filePath(name).toStdString(); }
    // Uses EXPECT rather than ASSERT, so a failed query is reported but the test goes on with an
    // empty reply. Replies are capped at 256 bytes.
    std::string Ask(const std::string& command)
    {
        std::string reply;
        EXPECT_TRUE(link.Query(command, reply, 256)) << command;
        return reply;
    }
    // Asks "#<motor>P" and parses the reply with ReadDecimalDouble. For example, motor 2 asks
    // "#2P".
    double Position(int motor) { return ReadDecimalDouble(Ask("#" + std::to_string(motor) + "P")); }
    // A motor counts as settled only when two reads 30 ms apart are exactly equal. Any motion
    // between them makes this false, and each call takes at least 30 ms.
    bool Settled(int motor)
    {
        const double first = Position(motor);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        return Position(motor) == first;
    }

    QTemporaryDir m_folder;
    std::unique_ptr<vektest::CSimProcess> m_sim;
    CControllerLink link;
};

// A pacer on wall time. Its wait sleeps and always returns true, so it never asks a run to stop.
// Its clock reports steady_clock milliseconds.
GantryPacer RealTime()
{
    return {[](int ms) {
                std::this_thread::sleep_for(std::chrono::milliseconds(ms));
                return true;
            },
            [] {
                return std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now().time_since_epoch())
                    .count();
            }};
}

TEST_F(GantryInterferenceSimTest, SavedPairFollowsItsPrincipalDuringAJogAndAStep)
{
    // Pair {0, 1, 100, 0} names motors by zero-based index: motor 1 is the principal and motor 2
    // the follow, with a limit error of 100 and a null offset of 0.
    CGantryDoubleDriveLogic gantry(link, 4);
    gantry.Current().pair = {0, 1, 100, 0};
    ASSERT_EQ(gantry.SavePair(), CGantryDoubleDriveLogic::Outcome::Done);
    ASSERT_EQ(gantry.Groups().size(), 1u);

    // Only the principal is jogged. Any motion of motor 2 comes from the saved pair.
    Ask("#1J+");
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    const double principal = Position(1);
    const double follow = Position(2);
    Ask("#1J/");
    EXPECT_GT(principal, 5000);
    EXPECT_GT(follow, principal - 40000); // servo lag at speed, and the two reads apart
    // Both motors must stop before their positions are compared, or the follow's lag would show as
    // an error.
    ASSERT_TRUE(PumpUntil([&] { return Settled(1) && Settled(2); }, 3000));
    EXPECT_NEAR(Position(2), Position(1), 1.0);

    gantry.Current().stepLength = 1000;
    const double before = Position(1);
    // Steps the principal back by stepLength counts. The principal must end 1000 below where it
    // stood, and the follow must then close to within one count.
    gantry.StepPrincipal(false);
    ASSERT_TRUE(PumpUntil([&] { return std::abs(Position(1) - (before - 1000)) < 1; }, 3000))
        << Position(1) << " from " << before;
    ASSERT_TRUE(PumpUntil([&] { return std::abs(Position(2) - Position(1)) < 1; }, 3000));
}

TEST_F(GantryInterferenceSimTest, SequenceFromZeroToTwoHundredStepTwentyVisitsEveryPositionBothWays)
{
    InterferenceSettings settings;
    settings.pauseMs = 10;
    std::vector<int32_t> targets;
    std::vector<double> reached; // where the motor stood at each step's first pause slice
    GantryPacer pacer = RealTime();
    const auto sleep = pacer.wait;
    bool pausing = false;
    // A wait of pauseMs / 10 ms (1 ms here) counts as a pause slice. Only the first slice in a run
    // of slices records motor 1's position. Any other wait clears pausing, so the next step's
    // pause records again.
    pacer.wait = [&](int ms) {
        const bool slice = ms == settings.pauseMs / 10;
        if (slice && !pausing)
            reached.push_back(Position(1));
        pausing = slice;
        return sleep(ms);
    };
    // Each target the sequence commands is recorded in counts, in order.
    ASSERT_EQ(RunInterferenceTest(link, settings, pacer, [&](int32_t counts) { targets.push_back(counts); }),
              InterferenceResult::Completed);

    // Expects 26 targets: two zeros, then 0 to 200000 in steps of 20000, then 198000 and 200000,
    // then 200000 back down to 0.
    std::vector<int32_t> expected = {0, 0};
    for (int j = 0; j <= 10; ++j)
        expected.push_back(j * 20000);
    expected.push_back(198000); // end skip -2 mm, then the target
    expected.push_back(200000);
    for (int j = 10; j >= 0; --j)
        expected.push_back(j * 20000);
    EXPECT_EQ(targets, expected);

    // Each step's pause found the motor in position there; the approach moves
    // (the skip, then the start or the target) do not pause.
    std::vector<double> steps;
    for (int j = 0; j <= 10; ++j)
        steps.push_back(j * 20000.0);
    for (int j = 10; j >= 0; --j)
        steps.push_back(j * 20000.0);
    // The sizes are checked first so the loop below never indexes past reached.
    ASSERT_EQ(reached.size(), steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_NEAR(reached[i], steps[i], 10.0) << i;
}

TEST_F(GantryInterferenceSimTest, ADownloadedTableMovesWhereTheMotorReportsItStands)
{
    // 10 mm steps at 1000 counts/mm; the travel runs 0.1 mm long at 10 mm and 0.1 mm short at 20 mm.
    const BuiltTable table = BuildTableFromList(1, 3, 10, 1000, 1, {{0, 0}, {10, 10.1}, {20, 19.9}});
    ASSERT_EQ(table.problem, TableBuildProblem::None);
    struct Case
    {
        int target;
        double before;
        double after;
    };
    const Case cases[] = {
        {10000, 10000, 10100}, {15000, 15000, 15000}, {20000, 20000, 19900}, {5000, 5000, 5050}};
    // Before the download, every target is reached as commanded, within half a count.
    for (const Case& c : cases) {
        Ask("#1J=" + std::to_string(c.target));
        ASSERT_TRUE(PumpUntil([&] { return Settled(1); }, 3000));
        EXPECT_NEAR(Position(1), c.before, 0.5) << c.target;
    }
    // The built table text goes to the controller whole. Its size is narrowed to int32_t for the
    // call.
    ASSERT_TRUE(link.DownloadData(table.text.data(), static_cast<int32_t>(table.text.size())));
    // The same jog commands now land on the corrected positions.
    for (const Case& c : cases) {
        Ask("#1J=" + std::to_string(c.target));
        ASSERT_TRUE(PumpUntil([&] { return Settled(1); }, 3000));
        EXPECT_NEAR(Position(1), c.after, 0.5) << c.target;
    }
}

} // namespace
