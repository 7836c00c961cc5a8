/*
 * Runs the gantry pair logic and RunGantryHoming against the scripted controller. The tests cover
 * which role and partner replies count as a pair, how the group list wraps, the order of the save
 * and clear writes and where they stop on a failed write, steps and zeroing, and the homing
 * command sequence for each rigid and search combination. A pacer on virtual time makes every wait
 * return at once while advancing a clock, so the 30-second homing limit runs in no real time.
 * Cases reset the recorder so each compares only its own commands.
 */
#include "motors/GantryDoubleDriveLogic.h"
#include "tests/motors/MotorsTestSupport.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// A pacer on virtual time: waits pass at once and move the clock.
struct VirtualClock
{
    // now is advanced by each wait. With stopAfterWaits at -1 the pacer never asks a stop.
    // Otherwise waits beyond the count return false: with 3, the fourth wait returns false.
    int64_t now = 0;
    int stopAfterWaits = -1;
    int waits = 0;
    GantryPacer Pacer()
    {
        return {[this](int ms) {
                    now += ms;
                    return stopAfterWaits < 0 || ++waits <= stopAfterWaits;
                },
                [this] { return now; }};
    }
};

class GantryLogicTest : public MotorScriptedTest
{
protected:
    void SetUp() override { OpenLink(); }
    // Scripts a motor's role in Ix16 and its partner in Ix17. For example, motor 1 reads I116 and
    // I117.
    void Role(int motor, int role, int partner)
    {
        vek.SetReply("I" + std::to_string(motor) + "16", std::to_string(role));
        vek.SetReply("I" + std::to_string(motor) + "17", std::to_string(partner));
    }
};

TEST_F(GantryLogicTest, ReadsOnlyPairsThatPointAtEachOther)
{
    struct Case
    {
        const char* name;
        int partnerOfTwo;
        size_t groups;
    };
    // In the second case, motor 1 claims 2 but 2 claims 3. A one-sided claim gives no group.
    for (const Case& c : {Case{"1 and 2 paired", 1, 1}, Case{"2 points at 3", 3, 0}}) {
        SCOPED_TRACE(c.name);
        vek.Reset();
        Role(1, 1, 2);
        Role(2, 2, c.partnerOfTwo);
        Role(3, 0, 0);
        Role(4, 0, 0);
        // I112 is the principal's limit error and I219 the follow's null offset. Both are read
        // into the pair.
        vek.SetReply("I112", "250");
        vek.SetReply("I219", "-40");
        CGantryDoubleDriveLogic logic(link, 4);
        logic.ReadPairs();
        ASSERT_EQ(logic.Groups().size(), c.groups);
        if (c.groups == 1) {
            // Motors are stored as zero-based indexes, so motor 1 is 0.
            EXPECT_EQ(logic.Current().pair.principal, 0);
            EXPECT_EQ(logic.Current().pair.follow, 1);
            EXPECT_EQ(logic.Current().pair.limitError, 250u);
            EXPECT_EQ(logic.Current().pair.nullOffset, -40);
            EXPECT_EQ(logic.Current().groupNumber, 1);
        } else {
            // No pair: motors 2 and 4 shown, group 0.
            EXPECT_EQ(logic.Current().pair.principal, 1);
            EXPECT_EQ(logic.Current().pair.follow, 3);
            EXPECT_EQ(logic.Current().groupNumber, 0);
        }
    }
}

TEST_F(GantryLogicTest, GroupsWrapBothWaysAndStopAtTen)
{
    // Every odd motor leads the next even one: 16 pairs configured, 10 kept.
    for (int m = 1; m <= 32; m += 2) {
        Role(m, 1, m + 1);
        Role(m + 1, 2, m);
    }
    CGantryDoubleDriveLogic logic(link, 32);
    logic.ReadPairs();
    ASSERT_EQ(logic.Groups().size(), 10u);
    // PreviousGroup from the first group wraps to group 10, which pairs motors 19 and 20, so the
    // principal index is 18. NextGroup from 10 wraps back to group 1, whose follow is motor 2,
    // index 1.
    logic.PreviousGroup();
    EXPECT_EQ(logic.Current().groupNumber, 10);
    EXPECT_EQ(logic.Current().pair.principal, 18);
    logic.NextGroup();
    EXPECT_EQ(logic.Current().groupNumber, 1);
    EXPECT_EQ(logic.Current().pair.follow, 1);
}

TEST_F(GantryLogicTest, SaveWritesThePairInOrderAndStopsAtTheFirstFailure)
{
    CGantryDoubleDriveLogic logic(link, 4);
    // Indexes 2 and 3 mean motors 3 and 4. Roles are written first, then partners, then the
    // follow's Ix19 and Ix20, then the principal's limit error, then "save".
    logic.Current().pair = {2, 3, 100, 0};
    vek.Reset();
    EXPECT_EQ(logic.SavePair(), CGantryDoubleDriveLogic::Outcome::Done);
    const auto sent = SentCommands(vek);
    ASSERT_GE(sent.size(), 8u);
    EXPECT_THAT(std::vector<std::string>(sent.begin(), sent.begin() + 8),
                ElementsAre("I316=1", "I416=2", "I317=4", "I417=3", "I419=0", "I420=0", "I312=100", "save"));

    vek.Reset();
    logic.Current().pair = {2, 3, 100, 0};
    // The fourth write fails. The save ends with Failed, and nothing after that write is sent.
    vek.SetReply("I417=3", "", 5);
    EXPECT_EQ(logic.SavePair(), CGantryDoubleDriveLogic::Outcome::Failed);
    EXPECT_THAT(SentCommands(vek), ElementsAre("I316=1", "I416=2", "I317=4", "I417=3"));

    vek.Reset();
    // Equal motors are refused before any command is sent.
    logic.Current().pair = {2, 2, 100, 0};
    EXPECT_EQ(logic.SavePair(), CGantryDoubleDriveLogic::Outcome::SameMotors);
    EXPECT_TRUE(SentCommands(vek).empty());
}

TEST_F(GantryLogicTest, ClearResetsEveryMotorThenSaves)
{
    CGantryDoubleDriveLogic logic(link, 2);
    vek.Reset();
    // For each of the two motors, five variables are zeroed in order and "save" comes last. The
    // fields go back to a limit error of 100 and group 0.
    EXPECT_EQ(logic.ClearPairs(), CGantryDoubleDriveLogic::Outcome::Done);
    EXPECT_THAT(SentCommands(vek), ElementsAre("I116=0", "I117=0", "I119=0", "I120=0", "I112=0", "I216=0",
                                               "I217=0", "I219=0", "I220=0", "I212=0", "save"));
    EXPECT_EQ(logic.Current().pair.limitError, 100u);
    EXPECT_EQ(logic.Current().groupNumber, 0);
    vek.Reset();
    // A failure at the third write makes it the last command sent.
    vek.SetReply("I119=0", "", 5);
    EXPECT_EQ(logic.ClearPairs(), CGantryDoubleDriveLogic::Outcome::Failed);
    EXPECT_EQ(SentCommands(vek).back(), "I119=0");
}

TEST_F(GantryLogicTest, StepsAndZeroesThePair)
{
    CGantryDoubleDriveLogic logic(link, 4);
    logic.Current().pair = {0, 1, 100, 0};
    logic.Current().stepLength = 250;
    vek.Reset();
    // Steps go to the principal as relative jogs of ±250. With rigid as the default, zeroing sends
    // HMZ to both motors. Non-rigid zeroing sends HMZ to the principal only, reads the follow's
    // position and writes it as an integer: 1234.5678 becomes HMP=1234.
    vek.SetReply("#2P", "1234.5678");
    logic.StepPrincipal(true);
    logic.StepPrincipal(false);
    logic.ZeroCoordinates();
    logic.Current().rigid = false;
    logic.ZeroCoordinates();
    EXPECT_THAT(SentCommands(vek),
                ElementsAre("#1J:250", "#1J:-250", "#1HMZ", "#2HMZ", "#1HMZ", "#2P", "#2HMP=1234"));
}

TEST_F(GantryLogicTest, HomingModes)
{
    CGantryDoubleDriveLogic::Fields fields;
    fields.pair = {0, 1, 300, 0};
    struct Case
    {
        bool rigid;
        bool search;
        GantryHomingResult result;
        std::vector<std::string> commands;
    };
    // Non-rigid search raises I112 to 100000 for the run and puts back the limit error of 300 at
    // the end. It also writes the follow's position of -77 to I219. Non-rigid without search is
    // NotSupported and sends nothing.
    const Case cases[] = {
        {true,
         false,
         GantryHomingResult::Completed,
         {"#1J/", "#2J/", "#1HMZ", "#2HMZ", "#1J-", "M102", "#1HM"}},
        {true,
         true,
         GantryHomingResult::Completed,
         {"#2K", "#1J/", "#1HMZ", "#2HMZ", "#1J-", "M102", "#1HM", "#2J/", "#2HMZ"}},
        {false, true, GantryHomingResult::Completed, {"#2K",   "#1J/", "#1HMZ", "#2HMZ",    "I112=100000",
                                                      "#1J-",  "M102", "#1HM",  "#1K",      "#2J/",
                                                      "#2J-",  "M202", "#2HM",  "#2K",      "#1J/",
                                                      "#1J=0", "#2J/", "#2P",   "I219=-77", "I112=300"}},
        {false, false, GantryHomingResult::NotSupported, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rigid) + std::to_string(c.search));
        fields.rigid = c.rigid;
        fields.searchPhase = c.search;
        // A fresh clock per case keeps the waits of one case from counting in the next.
        VirtualClock clock;
        // Starts at 5, so a value left unwritten is visible.
        int32_t nullOffset = 5;
        vek.Reset();
        vek.SetReply("M102", "1");
        vek.SetReply("M202", "1");
        vek.SetReply("#2P", "-77");
        EXPECT_EQ(RunGantryHoming(link, fields, clock.Pacer(), nullOffset), c.result);
        EXPECT_EQ(SentCommands(vek), c.commands);
        EXPECT_EQ(nullOffset, c.rigid || !c.search ? 5 : -77);
    }
}

TEST_F(GantryLogicTest, HomingTimesOutAfterThirtySecondsAndStopsOnRequest)
{
    CGantryDoubleDriveLogic::Fields fields;
    fields.pair = {0, 1, 300, 0};
    vek.SetReply("M102", "0");
    int32_t nullOffset = 0;
    VirtualClock clock;
    EXPECT_EQ(RunGantryHoming(link, fields, clock.Pacer(), nullOffset), GantryHomingResult::TimedOut);
    // M102 never answers 1, so the homing polls until 30000 virtual ms. That is 300 polls, one
    // every 100 ms.
    EXPECT_EQ(clock.now, 30000);
    EXPECT_EQ(SentCommandsStartingWith(vek, "M102").size(), 300u);
    // The prefix "#1HM" matches only the "#1HMZ" sent before the wait. The home command itself is
    // never sent.
    EXPECT_TRUE(SentCommandsStartingWith(vek, "#1HM").size() == 1); // only the HMZ before the wait

    VirtualClock stopping;
    // The fourth wait returns false, and the homing ends as Stopped.
    stopping.stopAfterWaits = 3;
    EXPECT_EQ(RunGantryHoming(link, fields, stopping.Pacer(), nullOffset), GantryHomingResult::Stopped);
}

} // namespace
