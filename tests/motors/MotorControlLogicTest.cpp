/*
 * Tests CMotorControlLogic over a ControllerLink whose replies are scripted on vek. The firmware
 * date, read from the "ver" reply and kept by the link, decides how the scale and the invert bits
 * are written. Refresh reads one motor's settings into Current(), and Apply writes them back in a
 * fixed order that ends with "save", stopping at the first failed write.
 */
#include "motors/MotorControlLogic.h"

#include "link/ControllerLink.h"
#include "tests/motors/MotorsTestSupport.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

class MotorControlLogicTest : public MotorScriptedTest
{
protected:
    void SetUp() override { OpenLink(); }
    // Scripts "ver" to report the date and reads it through the link, so later calls see that
    // date.
    void Firmware(int32_t date)
    {
        vek.SetReply("ver", "VEK:" + std::to_string(date));
        ASSERT_EQ(link.GetFirmwareVersion(true), date);
    }
};

TEST_F(MotorControlLogicTest, ScaleCommandFollowsTheFirmwareDate)
{
    struct Case
    {
        int32_t firmware;
        const char* command;
    };
    // Up to 20230620, and also for 0, the scale goes out as the whole quotient 1000/3 = 333. From
    // 20230621, and also for -1, it goes out as the fraction itself.
    for (const Case& c : {Case{20230620, "#2->333J"}, Case{20230621, "#2->1000/3J"}, Case{0, "#2->333J"},
                          Case{-1, "#2->1000/3J"}})
        EXPECT_EQ(CMotorControlLogic::ScaleCommand(c.firmware, 2, 1000, 3), c.command) << c.firmware;
}

TEST_F(MotorControlLogicTest, EncoderAndInvertValues)
{
    // The first flag adds 1 and the second adds 14. With the newer date, flags 0, 2 and 5 give 37,
    // which is 1 + 4 + 32, while one day earlier only flag 0 counts.
    EXPECT_EQ(CMotorControlLogic::EncoderValue(true, true), 15);
    EXPECT_EQ(CMotorControlLogic::EncoderValue(false, true), 14);
    EXPECT_EQ(CMotorControlLogic::EncoderValue(true, false), 1);
    EXPECT_EQ(CMotorControlLogic::EncoderValue(false, false), 0);
    const bool bits[6] = {true, false, true, false, false, true};
    EXPECT_EQ(CMotorControlLogic::InvertValue(20230321, bits), 37);
    EXPECT_EQ(CMotorControlLogic::InvertValue(20230320, bits), 1);
}

TEST_F(MotorControlLogicTest, RefreshReadsInvertBitsByFirmwareAndKeepsScaleWithoutCs)
{
    struct Case
    {
        int32_t firmware;
        bool invert[6];
    };
    const Case cases[] = {{20230320, {true, false, false, false, false, false}},
                          {20230321, {true, false, true, false, false, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firmware);
        Firmware(c.firmware);
        // The invert reply 5 is 1 + 4: the older date reads only flag 0 from it, and the newer one
        // reads flags 0 and 2. An encoder reply of 15 sets both encoder flags, matching
        // EncoderValue(true, true) being 15.
        vek.SetReply("I326", "5");
        vek.SetReply("#3->", "#3->1000/3X [CS1]");
        vek.SetReply("I302", "1");
        vek.SetReply("I303", "2");
        vek.SetReply("I7030", "15");
        vek.SetReply("I300", "1");
        CMotorControlLogic logic(link);
        logic.Current().motor = 3;
        logic.Refresh();
        const auto& f = logic.Current();
        for (int bit = 0; bit < 6; ++bit)
            EXPECT_EQ(f.invert[bit], c.invert[bit]) << bit;
        EXPECT_EQ(f.numerator, 1000);
        EXPECT_EQ(f.denominator, 3);
        EXPECT_EQ(f.modeIndex, 3);
        EXPECT_TRUE(f.virtualEncoder && f.directionFlip && f.useMotor);

        vek.SetReply("#3->", "#3->2000X"); // no "[CS": the shown scale stays
        logic.Refresh();
        EXPECT_EQ(logic.Current().numerator, 1000);
    }
}

TEST_F(MotorControlLogicTest, ApplyWritesEveryStepAndStopsAtTheFirstFailure)
{
    Firmware(20230621);
    CMotorControlLogic logic(link);
    auto& f = logic.Current();
    f = {3, 2, 1000, 3, 50, 200, 20, true, {true, true}, false, true};
    vek.Reset(); // the firmware date stays cached
    const auto result = logic.Apply(std::nullopt);
    EXPECT_TRUE(result.ok);
    EXPECT_THAT(SentCommands(vek),
                ElementsAre("I302=1.000000", "I303=1.000000", "I324=200", "I321=50", "I322=50", "I322=50",
                            "I325=20", "#3->1000/3J", "I326=3", "I7030=14", "I300=1", "save"));

    vek.Reset();
    // The scripted empty reply makes the write of I325 fail, so Apply reports text 31171 and sends
    // nothing after it.
    vek.SetReply("I325=20", "", 5);
    const auto failed = logic.Apply(std::nullopt);
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.lastText, 31171);
    EXPECT_EQ(SentCommands(vek).back(), "I325=20");

    // A zero denominator is caught before any write, so nothing is sent.
    f.denominator = 0;
    vek.Reset();
    EXPECT_TRUE(logic.Apply(std::nullopt).denominatorZero);
    EXPECT_TRUE(SentCommands(vek).empty());
}

TEST_F(MotorControlLogicTest, DriveHomingModeSendsTheDriveSettings)
{
    Firmware(20230620);
    CMotorControlLogic logic(link);
    logic.Current().motor = 2;
    logic.Current().modeIndex = 5;
    logic.Current().denominator = 1;
    vek.Reset();
    // Mode index 5 first sends the drive settings: I202=6, then the value 35, then the four texts
    // read as whole numbers, with "500.5" cut to 500 and "abc" read as 0.
    CMotorControlLogic::DriveHoming drive{35, {"5000", "500.5", "abc", "-12"}};
    EXPECT_TRUE(logic.Apply(drive).ok);
    const auto sent = SentCommands(vek);
    ASSERT_GE(sent.size(), 6u);
    EXPECT_THAT(std::vector<std::string>(sent.begin(), sent.begin() + 6),
                ElementsAre("I202=6", "I255=35", "I256=5000", "I257=500", "I258=0", "I259=-12"));
}

} // namespace
