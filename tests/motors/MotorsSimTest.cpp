// The homing procedures and the monitors against vek-sim, through the real
// controller library: the motor runs to its negative limit, the home search
// finds the switch, home complete is set and the speed ends as each
// procedure says.

#include "SimProcess.h"
#include "app/base/DecimalText.h"
#include "link/ControllerLink.h"
#include "motors/JogLogic.h"
#include "motors/MotorStatusFlags.h"
#include "motors/MotorStatusLogic.h"
#include "motors/PSNLogic.h"
#include "motors/ReturnHomeButton.h"
#include "tests/motors/MotorsTestSupport.h"

#include <QTemporaryDir>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Fixture that gives each test its own vek-sim process in a temporary folder and the real
// controller link connected to it over TCP on the local host. SetUp skips the test when the
// simulator program is absent, so builds without it still pass.
class MotorsSimTest : public ::testing::Test
{
protected:
    // The steps run in this order for a reason: the timeout variable is set before the link
    // exists, the state folder is made before the simulator starts, the simulator is started
    // before Configure because Configure needs its port, and Open comes before any Ask.
    void SetUp() override
    {
        if (vektest::CSimProcess::Program().empty())
            GTEST_SKIP() << "vek-sim was not built";
        ::setenv("VEK_TIMEOUT_MS", "2000", 1);
        ASSERT_TRUE(m_folder.isValid());
        QDir(m_folder.path()).mkpath(QStringLiteral("state"));
        m_sim = std::make_unique<vektest::CSimProcess>(Path("state"), Path("sim.log"));
        ASSERT_TRUE(m_sim->Start()) << m_sim->Log();
        ASSERT_TRUE(link.Configure(1, CControllerLink::kCommTcp, m_sim->Port(), "127.0.0.1"));
        ASSERT_TRUE(link.Open());
        // Short travel so that a run to the limit takes a fraction of a second:
        // the negative limit 4,000 counts below the start, the home switch 1,000.
        Ask("#1SIMAXIS=-4000,450000,-1000");
        Ask("I121=20");
        Ask("I122=20");
        Ask("I125=20");
        // I124 is left at 33, the speed the homing tests expect to find again once a procedure
        // ends. It differs from the 10.0 limit speed they ask for, so a restore can be told apart
        // from a speed that was never changed.
        Ask("I124=33");
    }

    std::string Path(const char* name) const { return QDir(m_folder.path()).filePath(name).toStdString(); }

    // A failed Query records a non-fatal failure naming the command and returns the reply as it
    // then stands, so one lost answer does not end the test.
    std::string Ask(const std::string& command)
    {
        std::string reply;
        EXPECT_TRUE(link.Query(command, reply, 256)) << command;
        return reply;
    }
    long Value(const std::string& command) { return ReadDecimalLong(Ask(command)); }

    // The callback ignores its function argument and only counts calls. homingDone is atomic, so
    // the test's load() is well defined whichever thread makes the call.
    HomingDoneFunction RecordDone()
    {
        return [this](const std::function<bool()>&) { ++homingDone; };
    }

    // Members are built in declaration order and destroyed in reverse. The link therefore goes
    // before m_sim is destroyed, and the folder m_sim writes its state and log into outlives both.
    QTemporaryDir m_folder;
    std::unique_ptr<vektest::CSimProcess> m_sim;
    CControllerLink link;
    // Declared after link, so the link it wraps is already constructed when the context is built.
    CTestAppContext context{link};
    std::atomic<int> homingDone{0};
};

// Procedure A through the jog logic. The test waits up to 8 s for it to leave homing, then checks
// for exactly one done call, the caption back to its idle text and no prompt raised.
TEST_F(MotorsSimTest, ProcedureARunsToTheLimitSearchesHomeAndLeavesTheSpeedAsItWas)
{
    CJOGLogic jog(context.Get(), RecordDone());
    jog.ToggleHoming({"0", "0", "1000", "10.0"});
    ASSERT_TRUE(PumpUntil([&] { return !jog.IsHoming(); }, 8000));
    EXPECT_EQ(homingDone.load(), 1);
    EXPECT_EQ(jog.HomingCaption().Get(), "Zero return");
    EXPECT_EQ(context.Prompter().CallCount(), 0u);
    // Procedure A does not wait for the search; the controller finishes it.
    ASSERT_TRUE(PumpUntil([&] { return Value("M103") != 0; }, 5000));
    EXPECT_EQ(Value("M102"), 0) << "the search left the limit";
    EXPECT_NEAR(ReadDecimalDouble(Ask("#1P")), 0.0, 1.0) << "the home switch is the new zero";
    EXPECT_EQ(Ask("I124"), "33") << "the user's speed, not the negative-limit speed";
    // SavedSpeed still holds 33, the same value I124 shows, not the limit speed used during the
    // run.
    EXPECT_EQ(jog.SavedSpeed(), std::optional(33.0));
}

// Procedure B through the button. The worker must first write the 10.0 limit speed into I124
// within 2 s; the whole run, including its wait for home complete, then gets up to 12 s.
TEST_F(MotorsSimTest, ProcedureBWaitsForHomeCompleteAndRestoresTheSpeed)
{
    CReturnHomeButton button(link, RecordDone());
    button.SetMotor(1);
    button.SetNegativeLimitSpeed(10.0);
    button.Press();
    // Polling I124 here proves the speed was switched during the run. Without this step, a
    // procedure that never changed the speed would still pass the later check for 33.
    ASSERT_TRUE(PumpUntil([&] { return Value("I124") == 10; }, 2000)) << "the worker sets the limit speed";
    ASSERT_TRUE(PumpUntil([&] { return !button.IsHoming(); }, 12000));
    EXPECT_EQ(homingDone.load(), 1);
    EXPECT_EQ(button.Caption().Get(), "Zero return");
    EXPECT_NE(Value("M103"), 0);
    EXPECT_NEAR(ReadDecimalDouble(Ask("#1P")), 0.0, 1.0);
    EXPECT_EQ(Ask("I124"), "33") << "procedure B restores the saved speed";
}

TEST_F(MotorsSimTest, BothProceduresTimeOutWhenTheLimitIsNeverReached)
{
    // With the simulated limits and home switch off, the motor never reaches a limit, so both
    // procedures must hit their 500 ms timeout.
    Ask("#1SIMAXIS=off,off,off");
    {
        CJOGLogic jog(context.Get(), RecordDone());
        jog.SetLimitTimeout(std::chrono::milliseconds(500));
        jog.ToggleHoming({"0", "0", "1000", "10.0"});
        ASSERT_TRUE(PumpUntil([&] { return !jog.IsHoming(); }, 3000));
        // The prompt is waited for separately from the end of homing, so a report that arrives a
        // little later is still caught.
        ASSERT_TRUE(PumpUntil([&] { return context.Prompter().CallCount() == 1; }));
        EXPECT_EQ(context.Prompter().LastCall()->text, "Back to zero timeout!");
        EXPECT_LT(ReadDecimalDouble(Ask("#1V")), -1000.0) << "the motor keeps running";
        // This second toggle acts as the user's stop: it must put the saved 33 back into I124 and
        // reset the caption.
        jog.ToggleHoming({"0", "0", "1000", "10.0"}); // the user stops it
        EXPECT_EQ(Value("I124"), 33);
        EXPECT_EQ(jog.HomingCaption().Get(), "Zero return");
    }
    // A nonzero M105 is taken as stopped, so procedure B starts from a motor at rest.
    ASSERT_TRUE(PumpUntil([&] { return Value("M105") != 0; }, 3000)) << "stopped";
    CReturnHomeButton button(link, RecordDone());
    button.Procedure().SetTimeout(std::chrono::milliseconds(500));
    button.SetNegativeLimitSpeed(10.0);
    button.Press();
    ASSERT_TRUE(PumpUntil([&] { return !button.IsHoming(); }, 3000));
    EXPECT_EQ(button.Caption().Get(), "Zero return");
    EXPECT_EQ(Value("I124"), 33);
    EXPECT_EQ(Value("M103"), 0);
    // Procedure B's timeout makes no done call and adds no prompt, leaving the count at procedure
    // A's single one, yet it still restores I124 and leaves home complete clear.
    EXPECT_EQ(homingDone.load(), 0);
    EXPECT_EQ(context.Prompter().CallCount(), 1u) << "procedure B times out silently";
}

// Both monitors run against a jogging motor. Their rows arrive as signals and are taken on the
// test thread while PumpUntil pumps events.
TEST_F(MotorsSimTest, MonitorsReadTheMovingMotor)
{
    CMotorStatusLogic status(context.Get());
    CPSNLogic positions(context.Get());
    int lastFirstRow = 0;
    int row = 0;
    QObject receiver; // takes the rows on this thread, as the window does
    // Each clear restarts the row count, so lastFirstRow holds the first row after a clear, motor
    // 1's position. QString::toInt gives 0 for text that is not a whole number.
    QObject::connect(&positions, &CPSNLogic::valuesCleared, &receiver, [&] { row = 0; });
    QObject::connect(&positions, &CPSNLogic::valueAppended, &receiver, [&](const QString& text, Rgb) {
        if (row++ == 0)
            lastFirstRow = text.toInt();
    });
    status.Start();
    positions.Start();
    Ask("#1J=3000");
    EXPECT_TRUE(PumpUntil([&] { return lastFirstRow == 3000; }, 5000));
    // In position (bit 4), actuator ready (bit 11); no limit flags.
    EXPECT_TRUE(PumpUntil([&] { return (status.StatusWord() & 0x810) == 0x810; }, 2000));
    // Mask 0x3 covers bits 0 and 1, which must both be clear once the motor is at its target.
    EXPECT_EQ(status.StatusWord() & 0x3, 0);
    status.Stop();
    positions.Stop();
}

// Each fault the simulator injects must turn its flag to the active colour, and clearing the
// faults must bring all three flags back to the inactive colour.
TEST_F(MotorsSimTest, FaultBitsShowAsTheStatusPanesRedStates)
{
    // Index in MotorStatusFlags(): 6 actuator alarm, 11 fatal following
    // error, 12 in-position warning.
    const size_t faultFlags[] = {6, 11, 12};
    // Maps the three flag indices to the colours the logic reports, so each transition is checked
    // with one vector comparison.
    auto faultColours = [&](const CMotorStatusLogic& status) {
        std::vector<Rgb> colours;
        for (size_t index : faultFlags)
            colours.push_back(status.FlagColour(index));
        return colours;
    };
    const std::vector<Rgb> allRed(3, kFlagActiveColour);
    const std::vector<Rgb> noneRed(3, kFlagInactiveColour);

    CMotorStatusLogic status(context.Get());
    status.Start();
    // Waiting for bit 11 (0x800) ensures at least one status word has been read before any colour
    // is compared.
    ASSERT_TRUE(PumpUntil([&] { return (status.StatusWord() & 0x800) != 0; }, 2000));
    EXPECT_EQ(faultColours(status), noneRed);

    EXPECT_EQ(Ask("#1SIMFAULT=alarm,fatal,warning"), "OK");
    EXPECT_TRUE(PumpUntil([&] { return faultColours(status) == allRed; }, 2000)) << status.StatusWord();
    // Bit 3 (0x8) of the motor status reply must be clear once the alarm is set.
    EXPECT_EQ(Value("#1MS") & 0x8, 0) << "the alarm kills the motor";

    EXPECT_EQ(Ask("#1SIMFAULT=none"), "OK");
    EXPECT_TRUE(PumpUntil([&] { return faultColours(status) == noneRed; }, 2000)) << status.StatusWord();
    status.Stop();
}

// After a live reading, stopping the simulator must keep the last position text and status word in
// place with their stamps turned Stale. Restarting it must make both readouts live again.
TEST_F(MotorsSimTest, MonitorsHoldTheLastValuesWhileTheControllerIsGoneAndGoLiveWhenItIsBack)
{
    CMotorStatusLogic status(context.Get());
    CPSNLogic positions(context.Get());
    QString firstRow;
    ReadoutStamp firstStamp;
    int row = 0;
    QObject receiver;
    QObject::connect(&positions, &CPSNLogic::valuesCleared, &receiver, [&] { row = 0; });
    QObject::connect(&positions, &CPSNLogic::valueAppended, &receiver,
                     [&](const QString& text, Rgb, const ReadoutStamp& stamp) {
                         if (row++ == 0) {
                             firstRow = text;
                             firstStamp = stamp;
                         }
                     });
    status.Start();
    positions.Start();
    Ask("#1J=3000");
    ASSERT_TRUE(PumpUntil([&] { return firstRow == "3000" && firstStamp.IsLive(); }, 5000));
    ASSERT_TRUE(PumpUntil([&] { return (status.StatusWord() & 0x810) == 0x810; }, 2000));

    m_sim->Stop();
    // Taken right after Stop, so any good reply recorded before the stop carries a time at or
    // before this one.
    const auto stopped = ReadoutStamp::Clock::now();
    EXPECT_TRUE(PumpUntil([&] { return firstStamp.state == ReadoutState::Stale; }, 2000));
    EXPECT_EQ(firstRow, "3000") << "the last position, not 0";
    ASSERT_TRUE(firstStamp.lastGoodReply.has_value());
    EXPECT_LE(*firstStamp.lastGoodReply, stopped);
    EXPECT_TRUE(PumpUntil([&] { return status.Readout().state == ReadoutState::Stale; }, 2000));
    EXPECT_EQ(status.StatusWord() & 0x810, 0x810) << "the last word, not 0";
    // While the readout is stale, flag 5 shows the held variant of the active colour rather than
    // the live one.
    EXPECT_EQ(status.FlagColour(5), kFlagHeldActiveColour) << "Inpos Flag";

    ASSERT_TRUE(m_sim->Start()) << m_sim->Log();
    EXPECT_TRUE(PumpUntil([&] { return firstStamp.IsLive(); }, 3000)) << "live again after the restart";
    EXPECT_TRUE(PumpUntil([&] { return status.Readout().IsLive(); }, 3000));
    // Once the readout is live again, flag 5's colour is the active one exactly when bit 4 (0x10)
    // of the new word is set, so the held colour must be gone.
    EXPECT_EQ(status.FlagColour(5) == kFlagActiveColour, (status.StatusWord() & 0x10) != 0);
    status.Stop();
    positions.Stop();
}

} // namespace
