// Homing procedures A (the jog window's) and B (the interference test
// window's) against the scripted controller: the self-homing drive, the limit
// already reached, and the time limits.

#include "motors/JogLogic.h"
#include "motors/MotorTexts.h"
#include "motors/ReturnHomeButton.h"
#include "tests/motors/MotorsTestSupport.h"

#include <atomic>
#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

const QString kZeroReturn = "Zero return";
const QString kStop = "stop";
const QString kStopZero = "Stop zero";

class HomingTest : public MotorScriptedTest
{
protected:
    void SetUp() override
    {
        OpenLink();
        vek.SetReply("I124", "250.5");
    }

    HomingDoneFunction RecordDone()
    {
        return [this](const std::function<bool()>&) { ++homingDone; };
    }

    // The commands from the first one starting with prefix on.
    std::vector<std::string> CommandsFrom(const std::string& prefix) const
    {
        const std::vector<std::string> sent = SentCommands(vek);
        auto first = std::find_if(sent.begin(), sent.end(),
                                  [&](const std::string& command) { return command.rfind(prefix, 0) == 0; });
        return std::vector<std::string>(first, sent.end());
    }

    std::atomic<int> homingDone{0};
    const CJOGLogic::Fields fields{"0", "0", "1000", "10.0"};
};

TEST_F(HomingTest, ASelfHomingDriveGetsOnlyTheHomeCommand)
{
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
    QObject receiver; // records on this thread, in the order the captions were set
    QObject::connect(&jog.HomingCaption(), &CButtonCaption::changed, &receiver,
                     [&](const QString& caption) { captions.push_back(caption); });
    jog.ToggleHoming({"0", "0", "1000", "35.9"});
    EXPECT_TRUE(jog.IsHoming());
    ASSERT_TRUE(PumpUntil([&] { return !jog.IsHoming(); }, 3000));
    PumpFor(10);

    EXPECT_THAT(SentCommands(vek), ElementsAre("i102", "i106", "I124", "i124=35", "#1J-", "M102", "#1HM"));
    EXPECT_EQ(vek.Calls()[5], "vek_get_response(1,\"M102\",128)");
    const auto times = vek.Times();
    const double waitMs = (times[6].entered - times[5].left) / 1e6;
    EXPECT_GE(waitMs, 1000.0);
    EXPECT_LT(waitMs, 1150.0) << "no 100 ms poll wait before the one-second pause";
    EXPECT_EQ(jog.HomingCaption().Get(), kZeroReturn);
    EXPECT_EQ(homingDone.load(), 1);
    EXPECT_EQ(jog.SavedSpeed(), 250.5);
    EXPECT_THAT(captions, ElementsAre(kStop, kStopZero, kZeroReturn));
}

TEST_F(HomingTest, ProcedureATimesOutWarnsAndLeavesTheStopToTheUser)
{
    CJOGLogic jog(context.Get(), RecordDone());
    jog.SetLimitTimeout(std::chrono::milliseconds(350));
    jog.ToggleHoming(fields);
    ASSERT_TRUE(PumpUntil([&] { return !jog.IsHoming(); }, 3000));
    ASSERT_TRUE(PumpUntil([&] { return context.Prompter().CallCount() == 1; }));
    EXPECT_EQ(context.Prompter().LastCall()->text, "Back to zero timeout!");
    EXPECT_EQ(context.Prompter().LastCall()->icon, PromptIcon::Warning);
    const size_t polls = SentCommandsStartingWith(vek, "M102").size();
    EXPECT_GE(polls, 4u);
    EXPECT_LE(polls, 5u);
    EXPECT_THAT(SentCommandsStartingWith(vek, "#1j/"), IsEmpty()) << "the motor keeps running";
    EXPECT_EQ(jog.HomingCaption().Get(), kStopZero);
    EXPECT_EQ(homingDone.load(), 0);

    vek.Reset();
    jog.ToggleHoming(fields);
    EXPECT_THAT(SentCommands(vek), ElementsAre("i102", "i106", "#1j/", "i124=250.5"));
    EXPECT_EQ(jog.HomingCaption().Get(), kZeroReturn);
}

TEST_F(HomingTest, ProcedureAStoppedByTheUserStopsTheHomedMotor)
{
    CJOGLogic jog(context.Get(), RecordDone());
    jog.NextMotor();
    vek.SetReply("I224", "80");
    jog.ToggleHoming(fields);
    ASSERT_TRUE(PumpUntil([&] { return SentCommandsStartingWith(vek, "M202").size() >= 2; }));
    jog.NextMotor(); // the selection moves on meanwhile
    jog.ToggleHoming(fields);
    ASSERT_TRUE(PumpUntil([&] { return !jog.IsHoming(); }, 300));
    std::vector<std::string> afterStop = CommandsFrom("#2j/");
    std::erase(afterStop, "M202"); // a poll already under way
    EXPECT_THAT(afterStop, ElementsAre("#2j/", "i224=80.0"));
    EXPECT_EQ(jog.HomingCaption().Get(), kZeroReturn);
    EXPECT_EQ(context.Prompter().CallCount(), 0u);
}

TEST_F(HomingTest, ProcedureBWithBothFlagsSetHomesAndRestoresTheSpeed)
{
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
    button.Press();
    EXPECT_EQ(button.Caption().Get(), kZeroReturn);
    ASSERT_TRUE(PumpUntil([&] { return !button.IsHoming(); }, 300));
    // The press and the stopping worker run side by side: either may send first.
    std::vector<std::string> afterPolls = SentCommands(vek);
    afterPolls.erase(afterPolls.begin(), std::find(afterPolls.begin(), afterPolls.end(), "M102"));
    for (const char* asked : {"M102", "i102", "i106"})
        std::erase(afterPolls, asked);
    EXPECT_THAT(afterPolls, UnorderedElementsAre("#1j/", "I124=250.5"));
}

} // namespace
