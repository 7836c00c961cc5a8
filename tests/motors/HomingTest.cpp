// Homing procedures A (the jog window's) and B (the interference test
// window's) against the scripted controller: the self-homing drive, the limit
// already reached, and the time limits.

#include "motors/JogLogic.h"
#include "motors/MotorTexts.h"
#include "motors/ReturnHomeButton.h"
#include "motors/ReturnHomeWindow.h"
#include "tests/motors/MotorsTestSupport.h"
#include "vek/vek.h"

#include <atomic>
#include <cerrno>
#include <gmock/gmock.h>
#include <thread>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

// The captions go "stop" at the press, "Stop zero" once the worker runs, and "Zero return" when
// idle.
const QString kZeroReturn = "Zero return";
const QString kStop = "stop";
const QString kStopZero = "Stop zero";

class HomingTest : public MotorScriptedTest
{
protected:
    void SetUp() override
    {
        OpenLink();
        // 250.5 is motor 1's speed before homing, the value the procedures write back.
        vek.SetReply("I124", "250.5");
    }

    HomingDoneFunction RecordDone()
    {
        // Counts calls of the done callback. The count is atomic because the worker thread may
        // call it.
        return [this](const std::function<bool()>&) { ++homingDone; };
    }

    // The commands from the first one starting with prefix on.
    std::vector<std::string> CommandsFrom(const std::string& prefix) const
    {
        const std::vector<std::string> sent = SentCommands(vek);
        // A command matches when prefix sits at its start. With no match, the result is empty.
        auto first = std::find_if(sent.begin(), sent.end(),
                                  [&](const std::string& command) { return command.rfind(prefix, 0) == 0; });
        return std::vector<std::string>(first, sent.end());
    }

    std::atomic<int> homingDone{0};
    // The last field is the negative-limit speed, sent truncated: "10.0" gives i124=10, and "35.9"
    // below gives i124=35.
    const CJOGLogic::Fields fields{"0", "0", "1000", "10.0"};
};

TEST_F(HomingTest, ASelfHomingDriveGetsOnlyTheHomeCommand)
{
    // i102 at 6 with i106 at 1 is a drive that homes itself. Only "#1HM" is sent, and the caption
    // stays idle.
    vek.SetReply("i102", "6");
    vek.SetReply("i106", "1");
    CJOGLogic jog(context.Get(), RecordDone());
    jog.ToggleHoming(fields);
    EXPECT_THAT(SentCommands(vek), ElementsAre("i102", "i106", "#1HM"));
    EXPECT_EQ(jog.HomingCaption().Get(), kZeroReturn);
    EXPECT_FALSE(jog.IsHoming());

    vek.Reset();
    vek.SetReply("i102", "6");
    vek.SetReply("i106", "1");
    CReturnHomeButton button(link, RecordDone());
    button.Press();
    EXPECT_THAT(SentCommands(vek), ElementsAre("i102", "i106", "#1HM"));
    EXPECT_EQ(button.Caption().Get(), kZeroReturn);
    EXPECT_FALSE(button.IsHoming());
}

TEST_F(HomingTest, ProcedureAWithTheLimitAlreadyReachedSearchesHomeASecondLater)
{
    vek.SetReply("M102", "1");
    CJOGLogic jog(context.Get(), RecordDone());
    std::vector<QString> captions;
    // The receiver lives on this thread, so the caption signals are queued here and recorded in
    // the order they were set.
    QObject receiver; // records on this thread, in the order the captions were set
    QObject::connect(&jog.HomingCaption(), &CButtonCaption::changed, &receiver,
                     [&](const QString& caption) { captions.push_back(caption); });
    jog.ToggleHoming({"0", "0", "1000", "35.9"});
    EXPECT_TRUE(jog.IsHoming());
    ASSERT_TRUE(PumpUntil([&] { return !jog.IsHoming(); }, 3000));
    PumpFor(10);

    // The saved speed goes back once the home search was started: I124 is as
    // it was before homing.
    EXPECT_THAT(SentCommands(vek),
                ElementsAre("i102", "i106", "I124", "i124=35", "#1J-", "M102", "#1HM", "i124=250.5"));
    // The limit flag is read with a 128-byte buffer.
    EXPECT_EQ(vek.Calls()[5], "vek_get_response(1,\"M102\",128)");
    const auto times = vek.Times();
    // Times are in nanoseconds. The gap between the M102 reply and "#1HM" must be the one-second
    // pause, with less than 150 ms beyond it.
    const double waitMs = (times[6].entered - times[5].left) / 1e6;
    EXPECT_GE(waitMs, 1000.0);
    EXPECT_LT(waitMs, 1150.0) << "no 100 ms poll wait before the one-second pause";
    EXPECT_EQ(jog.HomingCaption().Get(), kZeroReturn);
    EXPECT_EQ(homingDone.load(), 1);
    // The speed read before homing is kept.
    EXPECT_EQ(jog.SavedSpeed(), std::optional(250.5));
    EXPECT_THAT(captions, ElementsAre(kStop, kStopZero, kZeroReturn));
}

// A worker held in its closing message past the grace cannot be ended: the
// next press says so at once and changes nothing, and a press after the
// worker has ended starts homing as usual.
TEST_F(HomingTest, ProcedureAWithAWorkerThatWillNotEndSaysSoAndStartsNothing)
{
    vek.SetReply("M102", "1");
    std::atomic<bool> release{false};
    std::atomic<bool> ended{false};
    // The done callback blocks until released, holding the worker in its closing message.
    CJOGLogic jog(context.Get(), [&](const std::function<bool()>&) {
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ended = true;
    });
    jog.SetWorkerGrace(std::chrono::milliseconds(200));
    jog.ToggleHoming(fields);
    ASSERT_TRUE(PumpUntil([&] { return !SentCommandsStartingWith(vek, "i124=250.5").empty(); }, 3000));
    ASSERT_TRUE(PumpUntil([&] { return jog.HomingCaption().Get() == kZeroReturn; }));

    vek.Reset();
    vek.SetReply("I124", "250.5");
    // The worker cannot end within the 200 ms grace. An error prompt with the ETIMEDOUT text
    // appears, and only the two drive reads are sent.
    jog.ToggleHoming(fields);
    ASSERT_TRUE(context.Prompter().LastCall());
    EXPECT_EQ(context.Prompter().LastCall()->title, "Error");
    EXPECT_EQ(context.Prompter().LastCall()->text,
              " failed with error " + QString::number(ETIMEDOUT) + ": the worker did not stop within 200 ms");
    EXPECT_EQ(context.Prompter().LastCall()->icon, PromptIcon::Error);
    EXPECT_THAT(SentCommands(vek), ElementsAre("i102", "i106")) << "neither the speed nor motion";
    EXPECT_EQ(jog.HomingCaption().Get(), kZeroReturn);

    // Once the worker ends and its end is delivered, a press starts homing again.
    release = true;
    ASSERT_TRUE(PumpUntil([&] { return ended.load(); }, 3000));
    PumpFor(50);
    vek.Reset();
    vek.SetReply("I124", "250.5");
    vek.SetReply("M102", "1");
    jog.ToggleHoming(fields);
    EXPECT_EQ(jog.HomingCaption().Get(), kStop);
    ASSERT_TRUE(PumpUntil([&] { return !SentCommandsStartingWith(vek, "#1HM").empty(); }, 3000));
    ASSERT_TRUE(PumpUntil([&] { return !jog.IsHoming(); }, 3000));
}

TEST_F(HomingTest, ProcedureBWithAWorkerThatWillNotEndSaysSoAndKeepsItsCaption)
{
    vek.SetReply("M102", "1");
    vek.SetReply("M103", "1");
    std::atomic<bool> release{false};
    std::atomic<bool> ended{false};
    // The button reports a worker that will not end through workerFailed instead of a prompt.
    CReturnHomeButton button(link, [&](const std::function<bool()>&) {
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ended = true;
    });
    QStringList failures;
    QObject::connect(&button, &CReturnHomeButton::workerFailed,
                     [&](const QString& text) { failures.push_back(text); });
    button.SetWorkerGrace(std::chrono::milliseconds(200));
    button.Press();
    ASSERT_TRUE(PumpUntil([&] { return !SentCommandsStartingWith(vek, "I124=250.5").empty(); }, 3000));
    ASSERT_TRUE(PumpUntil([&] { return button.Caption().Get() == kZeroReturn; }));

    vek.Reset();
    button.Press();
    EXPECT_THAT(failures, ElementsAre(" failed with error " + QString::number(ETIMEDOUT) +
                                      ": the worker did not stop within 200 ms"));
    EXPECT_THAT(SentCommands(vek), ElementsAre("i102", "i106"));
    EXPECT_EQ(button.Caption().Get(), kZeroReturn) << "the next press starts homing, not a stop";

    release = true;
    ASSERT_TRUE(PumpUntil([&] { return ended.load(); }, 3000));
    PumpFor(50);
    button.Press();
    EXPECT_EQ(button.Caption().Get(), kStop);
    EXPECT_EQ(failures.size(), 1);
    // Stops the homing started here so it does not outlive the test.
    button.Stop();
}

TEST_F(HomingTest, ProcedureATimesOutWarnsAndLeavesTheStopToTheUser)
{
    CJOGLogic jog(context.Get(), RecordDone());
    // With a 350 ms limit and 100 ms polls, four or five M102 polls are expected before the
    // warning.
    jog.SetLimitTimeout(std::chrono::milliseconds(350));
    jog.ToggleHoming(fields);
    ASSERT_TRUE(PumpUntil([&] { return !jog.IsHoming(); }, 3000));
    ASSERT_TRUE(PumpUntil([&] { return context.Prompter().CallCount() == 1; }));
    EXPECT_EQ(context.Prompter().LastCall()->text, "Back to zero timeout!");
    EXPECT_EQ(context.Prompter().LastCall()->icon, PromptIcon::Warning);
    const size_t polls = SentCommandsStartingWith(vek, "M102").size();
    EXPECT_GE(polls, 4u);
    EXPECT_LE(polls, 5u);
    // On timeout, the motor is not stopped and the done callback is not called. The caption stays
    // "Stop zero" so the next press is the stop.
    EXPECT_THAT(SentCommandsStartingWith(vek, "#1j/"), IsEmpty()) << "the motor keeps running";
    EXPECT_EQ(jog.HomingCaption().Get(), kStopZero);
    EXPECT_EQ(homingDone.load(), 0);

    vek.Reset();
    jog.ToggleHoming(fields);
    // That press stops motor 1 and writes back the saved speed.
    EXPECT_THAT(SentCommands(vek), ElementsAre("#1j/", "i124=250.5"));
    EXPECT_EQ(jog.HomingCaption().Get(), kZeroReturn);
}

TEST_F(HomingTest, ProcedureAStoppedByTheUserStopsTheHomedMotor)
{
    CJOGLogic jog(context.Get(), RecordDone());
    // Selects motor 2, whose saved speed of 80 is written back with one decimal as "80.0".
    jog.NextMotor();
    vek.SetReply("I224", "80");
    jog.ToggleHoming(fields);
    // Two polls mean the worker is in its wait loop when the stop comes.
    ASSERT_TRUE(PumpUntil([&] { return SentCommandsStartingWith(vek, "M202").size() >= 2; }));
    jog.NextMotor(); // the selection moves on meanwhile
    jog.ToggleHoming(fields);
    ASSERT_TRUE(PumpUntil([&] { return !jog.IsHoming(); }, 300));
    std::vector<std::string> afterStop = CommandsFrom("#2j/");
    // A poll already sent before the stop may land among these commands, so it is removed.
    std::erase(afterStop, "M202"); // a poll already under way
    EXPECT_THAT(afterStop, ElementsAre("#2j/", "i224=80.0"));
    EXPECT_EQ(jog.HomingCaption().Get(), kZeroReturn);
    EXPECT_EQ(context.Prompter().CallCount(), 0u);
}

TEST_F(HomingTest, ProcedureBWithBothFlagsSetHomesAndRestoresTheSpeed)
{
    // M302 and M303 both at 1 pass the limit and then the home wait. I324 is read with a 200-byte
    // buffer. The speed 12.34 is written with one decimal as 12.3, and 42 is written back as 42.0.
    vek.SetReply("M302", "1");
    vek.SetReply("M303", "1");
    vek.SetReply("I324", "42");
    CReturnHomeButton button(link, RecordDone());
    button.SetMotor(3);
    button.SetNegativeLimitSpeed(12.34);
    button.Press();
    EXPECT_EQ(button.Caption().Get(), kStop);
    ASSERT_TRUE(PumpUntil([&] { return !button.IsHoming(); }, 3000));
    EXPECT_THAT(SentCommands(vek), ElementsAre("i302", "i306", "I324", "I324=12.3", "#3J-", "M302", "#3HM",
                                               "M303", "I324=42.0"));
    EXPECT_EQ(vek.Calls()[2], "vek_get_response(1,\"I324\",200)");
    EXPECT_EQ(button.Caption().Get(), kZeroReturn);
    EXPECT_EQ(homingDone.load(), 1);
}

TEST_F(HomingTest, ProcedureBTimesOutSilentlyAndRestoresTheSpeed)
{
    CReturnHomeButton button(link, RecordDone());
    // Procedure B's timeout sends no home, no stop and no prompt, and does not call done. Its last
    // command writes the speed back.
    button.Procedure().SetTimeout(std::chrono::milliseconds(350));
    button.Press();
    ASSERT_TRUE(PumpUntil([&] { return !button.IsHoming(); }, 3000));
    PumpFor(10);
    const std::vector<std::string> sent = SentCommands(vek);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), "I124=250.5");
    EXPECT_THAT(SentCommandsStartingWith(vek, "#1HM"), IsEmpty());
    EXPECT_THAT(SentCommandsStartingWith(vek, "#1j/"), IsEmpty()) << "the motor is not stopped";
    EXPECT_EQ(button.Caption().Get(), kZeroReturn);
    EXPECT_EQ(context.Prompter().CallCount(), 0u);
    EXPECT_EQ(homingDone.load(), 0);
}

TEST_F(HomingTest, ProcedureBStoppedByThePressRestoresTheSpeed)
{
    CReturnHomeButton button(link, RecordDone());
    button.Press();
    ASSERT_TRUE(PumpUntil([&] { return SentCommandsStartingWith(vek, "M102").size() >= 2; }));
    // The second press stops the homing. The worker and the press send their commands side by
    // side, so the test compares them unordered.
    button.Press();
    EXPECT_EQ(button.Caption().Get(), kZeroReturn);
    ASSERT_TRUE(PumpUntil([&] { return !button.IsHoming(); }, 300));
    // The press and the stopping worker run side by side: either may send first.
    std::vector<std::string> afterPolls = SentCommands(vek);
    afterPolls.erase(afterPolls.begin(), std::find(afterPolls.begin(), afterPolls.end(), "M102"));
    std::erase(afterPolls, "M102");
    EXPECT_THAT(afterPolls, UnorderedElementsAre("#1j/", "I124=250.5"));
}

// While motor 2 homes, the selection moves to motor 3, whose drive homes
// itself: the press must stop motor 2, not start motor 3's own homing.
TEST_F(HomingTest, TheStopPressStopsTheHomedMotorWhateverDriveIsSelectedNow)
{
    // Motor 3's drive homes itself. A press while motor 2 homes must still stop motor 2 and leave
    // motor 3 untouched.
    vek.SetReply("i302", "6");
    vek.SetReply("i306", "1");
    vek.SetReply("I224", "80");
    {
        CJOGLogic jog(context.Get(), RecordDone());
        jog.NextMotor();
        jog.ToggleHoming(fields);
        ASSERT_TRUE(PumpUntil([&] { return !SentCommandsStartingWith(vek, "M202").empty(); }));
        jog.NextMotor();
        jog.ToggleHoming(fields);
        ASSERT_TRUE(PumpUntil([&] { return !jog.IsHoming(); }, 300));
        std::vector<std::string> afterStop = CommandsFrom("#2j/");
        std::erase(afterStop, "M202"); // a poll already under way
        EXPECT_THAT(afterStop, ElementsAre("#2j/", "i224=80.0"));
        EXPECT_THAT(SentCommandsStartingWith(vek, "#3"), IsEmpty());
        EXPECT_THAT(SentCommandsStartingWith(vek, "i30"), IsEmpty());
        EXPECT_EQ(jog.HomingCaption().Get(), kZeroReturn);
    }

    vek.Reset();
    vek.SetReply("i302", "6");
    vek.SetReply("i306", "1");
    CReturnHomeButton button(link, RecordDone());
    // The motor is chosen before the first press and changed before the second.
    button.SetMotor(2);
    button.Press();
    ASSERT_TRUE(PumpUntil([&] { return !SentCommandsStartingWith(vek, "M202").empty(); }));
    button.SetMotor(3);
    button.Press();
    ASSERT_TRUE(PumpUntil([&] { return !button.IsHoming(); }, 300));
    EXPECT_THAT(SentCommandsStartingWith(vek, "#2j/"), ElementsAre("#2j/"));
    EXPECT_THAT(SentCommandsStartingWith(vek, "#3"), IsEmpty());
    EXPECT_THAT(SentCommandsStartingWith(vek, "i30"), IsEmpty());
    EXPECT_EQ(button.Caption().Get(), kZeroReturn);
}

// A speed that could not be read is not written back: a failed or empty
// reply reads as 0 and would leave the motor standing. A real 0 is restored.
TEST_F(HomingTest, OnlyASpeedReallyReadIsRestored)
{
    struct Case
    {
        const char* reply;
        int status;
        std::optional<std::string> restored; // the value written back, if any
    };
    // An empty reply, an error text, or a failed status gives no speed to write back. " -.5" is
    // written back as -0.5, and 0 as 0.0.
    const Case cases[] = {
        {"", VEK_OK, std::nullopt},
        {"ERR003", VEK_OK, std::nullopt},
        {"250.5", VEK_E_TIMEOUT, std::nullopt},
        {" -.5", VEK_OK, "-0.5"},
        {"0", VEK_OK, "0.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.reply + "\" status " + std::to_string(c.status));
        vek.Reset();
        vek.SetReply("I124", c.reply, c.status);
        {
            CJOGLogic jog(context.Get(), RecordDone());
            // The first call starts homing, and the second, after the first poll, stops it.
            jog.ToggleHoming(fields);
            ASSERT_TRUE(PumpUntil([&] { return !SentCommandsStartingWith(vek, "M102").empty(); }));
            jog.ToggleHoming(fields);
            ASSERT_TRUE(PumpUntil([&] { return !jog.IsHoming(); }, 300));
            const std::vector<std::string> restores = SentCommandsStartingWith(vek, "i124=");
            // Procedure A writes lowercase i124. Its first write is the negative-limit speed from
            // fields.
            if (c.restored)
                EXPECT_THAT(restores, ElementsAre("i124=10", "i124=" + *c.restored));
            else
                EXPECT_THAT(restores, ElementsAre("i124=10")) << "only the negative-limit speed";
        }

        vek.Reset();
        vek.SetReply("I124", c.reply, c.status);
        CReturnHomeButton button(link, RecordDone());
        // Procedure B writes its own negative-limit speed as I124=100.0 before any write-back.
        button.Procedure().SetTimeout(std::chrono::milliseconds(150));
        button.Press();
        ASSERT_TRUE(PumpUntil([&] { return !button.IsHoming(); }, 3000));
        const std::vector<std::string> restores = SentCommandsStartingWith(vek, "I124=");
        if (c.restored)
            EXPECT_THAT(restores, ElementsAre("I124=100.0", "I124=" + *c.restored));
        else
            EXPECT_THAT(restores, ElementsAre("I124=100.0"));
    }
}

// A stop asked before the worker sends its first motion command keeps that
// command back; otherwise it would follow the stop's "j/" and run unstopped.
TEST_F(HomingTest, AStopAskedBeforeTheRunToTheLimitSendsNoMotion)
{
    CJOGLogic jog(context.Get(), RecordDone());
    std::atomic<bool> stopped{false};
    // Direct: runs on the worker, right after its "Stop zero" and before its
    // first command.
    QObject::connect(
        &jog.HomingCaption(), &CButtonCaption::changed, &jog.HomingCaption(),
        [&](const QString& caption) {
            // With a direct connection, this runs on the worker as the caption turns to "Stop
            // zero". exchange makes the stop happen only once.
            if (caption == kStopZero && !stopped.exchange(true))
                jog.ToggleHoming(fields);
        },
        Qt::DirectConnection);
    jog.ToggleHoming(fields);
    ASSERT_TRUE(PumpUntil([&] { return stopped && !jog.IsHoming(); }, 3000));
    // Only the speed read and write, the stop and the write-back are sent. No run to the limit
    // follows the stop.
    EXPECT_THAT(SentCommands(vek), ElementsAre("i102", "i106", "I124", "i124=10", "#1j/", "i124=250.5"));
    EXPECT_EQ(jog.HomingCaption().Get(), kZeroReturn);
}

// Procedure B's worker asks the window for its motor first thing; the
// window stops it right there.
class StoppingWindow : public IReturnHomeWindow
{
public:
    // Set by the test to act when the worker first asks for its motor.
    std::function<void()> onStart;

    // onStart runs from this const method, and the motor is always 1.
    int32_t HomingMotor() const override
    {
        if (onStart)
            onStart();
        return 1;
    }
    double NegativeLimitSpeed() const override { return 20.0; }
    void SetGoHomeCaption(const QString&) override {}
    void ShowHomingDone(const std::function<bool()>&) override {}
};

TEST_F(HomingTest, ProcedureBStoppedBeforeItsRunSendsNoMotionAndRestoresTheSpeed)
{
    StoppingWindow window;
    // Runs the procedure on its own worker thread, without the button.
    CReturnHomeThreadCallback procedure(link, window);
    CWorkerThread worker;
    worker.SetCallback(&procedure);
    // The stop is requested from inside the worker, before any motion command.
    window.onStart = [&] { procedure.RequestStop(worker); };
    ASSERT_TRUE(worker.Start());
    ASSERT_TRUE(worker.WaitForEnd(std::chrono::milliseconds(3000)));
    // Only the read, the 20.0 negative-limit speed and the write-back of 250.5 are sent.
    EXPECT_THAT(SentCommands(vek), ElementsAre("I124", "I124=20.0", "I124=250.5"));
    // A run stopped this way ends with exit code -1.
    EXPECT_EQ(worker.ExitCode(), -1);
}

} // namespace
