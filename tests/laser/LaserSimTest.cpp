// The laser windows' logic against vek-sim through the real controller
// library: what each action sets is what the controller then holds and
// logs, a burst ends switched off on the controller, a switch-off owed over
// a lost link arrives once the controller is back, and the height adjuster
// tools show and store what the controller answers.

#include "SimProcess.h"
#include "laser/CapacitanceFrequencyLogic.h"
#include "laser/FiberLaserLogic.h"
#include "laser/HeightAdjusterLogic.h"
#include "laser/LaserControlLogic.h"
#include "laser/LaserTexts.h"
#include "laser/LightControlLogic.h"
#include "link/ControllerLink.h"
#include "tests/laser/LaserTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

namespace {

// Runs vek-sim as a separate process in a temporary folder and drives it through a real
// CControllerLink over TCP; the tests are skipped when the simulator was not built.
class LaserSimTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (vektest::CSimProcess::Program().empty())
            GTEST_SKIP() << "vek-sim was not built";
        ::setenv("VEK_TIMEOUT_MS", "1000", 1);
        ASSERT_TRUE(m_folder.isValid());
        // The simulator keeps its state in this folder, so the folder must exist before the
        // process object is created.
        QDir(m_folder.path()).mkpath(QStringLiteral("state"));
        m_sim = std::make_unique<vektest::CSimProcess>(Path("state"), Path("sim.log"));
    }

    void Start(const std::vector<std::string>& options = {})
    {
        ASSERT_TRUE(m_sim->Start(options)) << m_sim->Log();
        ASSERT_TRUE(link.Configure(1, CControllerLink::kCommTcp, m_sim->Port(), "127.0.0.1"));
        ASSERT_TRUE(link.Open());
    }

    std::string Path(const char* name) const { return QDir(m_folder.path()).filePath(name).toStdString(); }

    // Sends one query over the link and returns its reply; a failed query fails the test without
    // stopping it.
    std::string Ask(const std::string& command)
    {
        std::string reply;
        EXPECT_TRUE(link.Query(command, reply, 256)) << command;
        return reply;
    }

    // The controller's file of this upload kind.
    std::string Uploaded(int kind)
    {
        // Every upload overwrites the same file, and a file that cannot be opened reads as empty.
        const std::string path = Path("uploaded.txt");
        EXPECT_TRUE(link.UploadFile(path.c_str(), kind, nullptr, nullptr));
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }
    std::string DebugLog() { return Uploaded(VEK_UPLOAD_DEBUG_LOG); }

    // Members are built in declaration order, so link exists before context takes it.
    QTemporaryDir m_folder;
    std::unique_ptr<vektest::CSimProcess> m_sim;
    CControllerLink link;
    CTestAppContext context{link};
};

// Like the scripted tests' typical fields, but with the killer on and the channel and keep time
// given; 5 and 2 µs at 20 kHz are the 10 and 4 % the log shows.
CLaserControlLogic::Fields LaserFields(int channel, const char* keepMs = "200")
{
    CLaserControlLogic::Fields fields;
    fields.frequency = "20";
    fields.keepTime = keepMs;
    fields.ha = "10";
    fields.la = "20";
    fields.delayA = "5";
    fields.abNum = "3";
    fields.hb = "30";
    fields.lb = "40";
    fields.duty = "50";
    fields.fpkStart = "5";
    fields.fpkIncrement = "2";
    fields.channel = channel;
    fields.fpkOn = true;
    return fields;
}

TEST_F(LaserSimTest, OpenAndCloseLeaveTheControllerAsTheWindowSays)
{
    Start();
    CLaserControlLogic laser(context.Get());
    laser.Open(LaserFields(1));
    EXPECT_EQ(laser.Status(), "Tip: channel 2 opens successfully!");
    // "LASER0,1" means channel 1 is off and channel 2 is on.
    EXPECT_EQ(Ask("laser"), "LASER0,1");
    // AdvancedOpen on channel 1 must show its six values in the log, beside channel 2's killer and
    // frequency lines.
    laser.AdvancedOpen(LaserFields(0));
    const std::string log = DebugLog();
    EXPECT_NE(log.find("laser SPWM channel 2: first-pulse killer start 10, increment 4"), std::string::npos)
        << log;
    EXPECT_NE(log.find("laser SPWM channel 2: 20000 Hz, duty 50 %"), std::string::npos);
    EXPECT_NE(log.find("laser OPWM channel 1: H_A 10 L_A 20 DELAY_A 5 AB_NUM 3 H_B 30 L_B 40"),
              std::string::npos);

    laser.Close(LaserFields(1));
    EXPECT_EQ(laser.Status(), "Tip: channel 2 closes success!");
    EXPECT_EQ(Ask("laser"), "LASER0,0");
}

TEST_F(LaserSimTest, TheBurstIsOnDuringItsTimeAndOffAfterIt)
{
    Start();
    CLaserControlLogic laser(context.Get());
    laser.Keep(LaserFields(0, "300"));
    // Asked straight after Keep returns, channel 1 is on; once the burst has ended, it is off.
    EXPECT_EQ(Ask("laser"), "LASER1,0");
    ASSERT_TRUE(PumpUntil([&] { return !laser.IsKeeping(); }, 3000));
    EXPECT_EQ(Ask("laser"), "LASER0,0");
    EXPECT_EQ(laser.Status(), "Tip: channel 1 switched off after 300 ms.");
}

TEST_F(LaserSimTest, ASwitchOffOwedOverALostLinkReachesTheControllerOnceItIsBack)
{
    Start();
    CLaserControlLogic laser(context.Get());
    laser.Keep(LaserFields(0, "10000"));
    ASSERT_TRUE(laser.IsKeeping());
    // With the simulator stopped, the close sent on NotAnswering fails and stays owed.
    m_sim->Stop();
    laser.FollowLinkState(ELinkState::NotAnswering);
    EXPECT_FALSE(laser.IsKeeping());
    EXPECT_EQ(laser.Status(), LaserMessage(LaserText::kKeepOffFailed).arg(1));

    // Once the simulator is restarted and Connected is reported, the owed close is sent, and the
    // controller's last-commands upload shows it.
    ASSERT_TRUE(m_sim->Start()) << m_sim->Log();
    laser.FollowLinkState(ELinkState::Connected);
    EXPECT_EQ(laser.Status(), "Tip: channel 1 switched off now that the controller answers again.");
    EXPECT_NE(Uploaded(VEK_UPLOAD_LAST_COMMANDS).find("SPWM CLOSE"), std::string::npos);
}

TEST_F(LaserSimTest, TheFiberLaserAndTheLightReachTheController)
{
    Start();
    CFiberLaserLogic fiber(context.Get());
    // One key set-up and the light both use channel 2; the log must show the frequency, the power,
    // the pulse width, both switches and the light's EPWM frequency and open.
    fiber.OneKeySetUp({"30", "40", "100", "200", 1});
    EXPECT_EQ(fiber.Status(), "A key Settings success!");
    CLightControlLogic light(context.Get());
    light.OpenLight({"10", "30", 1});
    EXPECT_EQ(light.Status(), "Tip: channel 2 opens successfully!");
    const std::string log = DebugLog();
    for (const char* line :
         {"laser SPWM channel 2: 30000 Hz, duty 40 %", "laser FLC channel 2: power 100 W",
          "laser FLC channel 2: Q pulse width 200 ns", "laser FLC channel 2: emergency stop on",
          "laser FLC channel 2: main oscillator on", "laser EPWM channel 2: 10000 Hz, duty 30 %",
          "laser EPWM channel 2: on"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
}

TEST_F(LaserSimTest, TheHeightAdjusterToolsShowAndStoreWhatTheControllerSends)
{
    Start();
    CCapacitanceFrequencyLogic capacitor(context.Get());
    // Initialise reads 152340 Hz once. With auto query on, showing the window makes the logic read
    // again until a drifted value appears within 2000 ms, and the window is hidden afterwards.
    capacitor.Initialise();
    EXPECT_EQ(capacitor.Readout().Value(), "152340 Hz");
    EXPECT_TRUE(capacitor.IsAutoQuery());
    capacitor.SetWindowShown(true);
    ASSERT_TRUE(PumpUntil([&] { return capacitor.Readout().Value() != "152340 Hz"; }, 2000))
        << "the frequency drifts from read to read";
    capacitor.SetWindowShown(false);

    CHeightAdjusterLogic adjuster(context.Get());
    // The reference value is the ^PRT_27 reply; Upload takes its path from the scripted chooser
    // and writes the ^PRT_28 listing there.
    adjuster.Initialise();
    EXPECT_EQ(adjuster.ReferenceValue(), "1500");
    const QString path = QString::fromStdString(Path("output.txt"));
    context.chooser.Script({path});
    adjuster.Upload();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("Height adjuster parameters\r\nReference value: 1500"));
}

TEST_F(LaserSimTest, AControllerWithoutTheHeightQueriesIsNamedSo)
{
    // With the simulator started without the height queries, the capacitor shows a named failure
    // with a live stamp, the adjuster shows the raw refusal, and no dialog is raised.
    Start({"--no-height-queries"});
    CCapacitanceFrequencyLogic capacitor(context.Get());
    capacitor.Initialise();
    EXPECT_EQ(capacitor.Readout().Value(), "Failed: this controller does not support the query");
    EXPECT_TRUE(capacitor.Readout().Stamp().IsLive());
    CHeightAdjusterLogic adjuster(context.Get());
    adjuster.Initialise();
    EXPECT_EQ(adjuster.ReferenceValue(), "Unrecognized command:^PRT_27;");
    EXPECT_EQ(context.Prompter().CallCount(), 0u);
}

} // namespace
