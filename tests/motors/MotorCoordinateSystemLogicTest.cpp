/*
 * Checks the coordinate-system logic against the scripted controller. Apply validates the motors
 * and denominators held in Current() before anything goes out, then sends the motor settings, the
 * definition and the speed variable. Save runs an apply and then sends "save" whatever that apply
 * returned, and Load fills Current() from the "CSD" reply and the speed variable. SetUp confirms
 * the firmware date is read, then resets the script so each test sees only its own commands.
 */
#include "motors/MotorCoordinateSystemLogic.h"

#include "link/ControllerLink.h"
#include "tests/motors/MotorsTestSupport.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

class MotorCoordinateSystemLogicTest : public MotorScriptedTest
{
protected:
    void SetUp() override
    {
        OpenLink();
        vek.SetReply("ver", "VEK:20230621");
        ASSERT_EQ(link.GetFirmwareVersion(true), 20230621);
        vek.Reset();
    }
};

TEST_F(MotorCoordinateSystemLogicTest, RefusesBeforeSendingAnything)
{
    struct Case
    {
        int16_t x, y, z;
        int32_t zDenominator;
        int text;
        int zeroAxis;
    };
    // Each case must fail with its own message code. Equal motors win over an out-of-range one,
    // motor 0 and motor 9 share a code, and a zero z denominator gives text 0 with axis index 2.
    const Case cases[] = {
        {2, 2, 3, 1, 31179, -1}, // equal motors first
        {2, 2, 9, 1, 31179, -1}, // even when one is also out of range
        {1, 2, 9, 1, 31180, -1}, {0, 2, 3, 1, 31180, -1}, {1, 2, 3, 0, 0, 2},
    };
    CMotorCoordinateSystemLogic logic(link);
    for (const Case& c : cases) {
        // Current() is edited in place, so each case sets only x, y, z and the z denominator and
        // keeps the rest from the case before.
        auto& f = logic.Current();
        f.motors[0] = c.x;
        f.motors[1] = c.y;
        f.motors[2] = c.z;
        f.denominators[2] = c.zDenominator;
        const auto result = logic.Apply();
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.text, c.text);
        EXPECT_EQ(result.zeroDenominator, c.zeroAxis);
    }
    EXPECT_TRUE(SentCommands(vek).empty());
}

TEST_F(MotorCoordinateSystemLogicTest, SystemThreeAtFiftySendsItsSpeedVariable)
{
    CMotorCoordinateSystemLogic logic(link);
    auto& f = logic.Current();
    f.index = 2;
    f.velocity = 50.0f;
    f.denominators[1] = 3;
    EXPECT_TRUE(logic.Apply().ok);
    // Index 2 goes out as "&3" with its speed in I5384 (Load's index 1 reads I5284), and the Y
    // denominator of 3 shows as "/3Y".
    EXPECT_THAT(SentCommands(vek),
                ElementsAre("I100=1", "I200=1", "I300=1", "I102=1", "I202=1", "I302=1", "&3", "#1->1000/1X",
                            "#2->1000/3Y", "#3->1000/1Z", "I5384=50.0000"));

    vek.Reset();
    vek.SetReply("#2->1000/3Y", "", 5);
    CMotorCoordinateSystemLogic::ApplyResult applied;
    EXPECT_EQ(logic.Save(applied), 31059); // "save" goes out after a failed apply too
    EXPECT_EQ(applied.text, 31188);
    EXPECT_EQ(SentCommands(vek).back(), "save");
}

TEST_F(MotorCoordinateSystemLogicTest, LoadTakesTheDefinitionAndSpeed)
{
    // The definition reply gives motors 5, 6 and 7, numerators 1000, 2000 and 10, and the X
    // denominator 3.
    vek.SetReply("CSD2", "&2 X1000/3#5 Y2000#6 Z10#7");
    vek.SetReply("I5284", "75.5");
    CMotorCoordinateSystemLogic logic(link);
    logic.Current().index = 1;
    logic.Load();
    const auto& f = logic.Current();
    EXPECT_EQ(f.motors[0], 5);
    EXPECT_EQ(f.motors[2], 7);
    EXPECT_EQ(f.numerators[0], 1000);
    EXPECT_EQ(f.denominators[0], 3);
    EXPECT_EQ(f.numerators[1], 2000);
    EXPECT_FLOAT_EQ(f.velocity, 75.5f);
}

} // namespace
