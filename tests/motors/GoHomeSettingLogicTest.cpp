/*
 * Checks CGoHomeSettingLogic against the scripted drive. At construction it reads four homing
 * values and keeps their reply texts as they are. It maps the method reply to a list selection,
 * with -1 for out of range. Apply writes the method only when one is chosen and the four texts
 * verbatim.
 */
#include "motors/GoHomeSettingLogic.h"

#include "motors/HomingMethods.h"
#include "tests/motors/MotorsTestSupport.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

class GoHomeSettingLogicTest : public MotorScriptedTest
{
protected:
    void SetUp() override
    {
        OpenLink();
        // The replies include a plain number, a decimal, an empty text and one with a unit, to
        // show that none is reformatted.
        vek.SetReply("i1056", "5000");
        vek.SetReply("i1057", "500.5");
        vek.SetReply("i1058", "");
        vek.SetReply("i1059", "-12 counts");
    }
};

TEST_F(GoHomeSettingLogicTest, StartsFromTheDrivesValuesAsTheyAreWritten)
{
    // The motor number prefixes the variable: motor 10 reads i1056 to i1059, and motor 2 uses i255
    // below.
    CGoHomeSettingLogic logic(link, 10);
    EXPECT_THAT(SentCommands(vek), ElementsAre("i1056", "i1057", "i1058", "i1059"));
    EXPECT_EQ(vek.Calls().front(), "vek_get_response(1,\"i1056\",256)");
    EXPECT_EQ(logic.Initial().firstSpeed, "5000");
    EXPECT_EQ(logic.Initial().secondSpeed, "500.5");
    EXPECT_EQ(logic.Initial().acceleration, "");
    EXPECT_EQ(logic.Initial().zeroOffset, "-12 counts");
}

TEST_F(GoHomeSettingLogicTest, SelectsTheMethodTheDriveReports)
{
    // "17.9" selects 17, 36 and -1 select -1 for no selection, and an empty or non-numeric reply
    // selects 0.
    const std::pair<const char*, int> cases[] = {
        {"0", 0}, {"35", 35}, {"17.9", 17}, {"36", -1}, {"-1", -1}, {"", 0}, {"abc", 0},
    };
    CGoHomeSettingLogic logic(link, 2);
    for (const auto& [reply, selected] : cases) {
        SCOPED_TRACE(reply);
        vek.SetReply("i255", reply);
        EXPECT_EQ(logic.ReadMethod(), selected);
    }
    EXPECT_EQ(HomingMethodTexts().size(), 36u);
    // There are 36 method texts, and each begins with its own number, so text i is method i.
    EXPECT_EQ(std::string(HomingMethodTexts()[35]).rfind("35 ", 0), 0u);
    for (size_t i = 0; i < HomingMethodTexts().size(); ++i)
        EXPECT_EQ(std::atoi(HomingMethodTexts()[i]), static_cast<int>(i));
}

TEST_F(GoHomeSettingLogicTest, ApplyWritesTheMethodAndTheTextsAsTyped)
{
    CGoHomeSettingLogic logic(link, 10);
    vek.Reset();
    logic.Apply({19, "6000", "600.5", "1e5", " -3 "});
    EXPECT_THAT(SentCommands(vek),
                ElementsAre("i1055=19", "i1056=6000", "i1057=600.5", "i1058=1e5", "i1059= -3 "));

    vek.Reset();
    // A method of -1 leaves out the i1055 write.
    logic.Apply({-1, "1", "2", "3", "4"});
    EXPECT_THAT(SentCommands(vek), ElementsAre("i1056=1", "i1057=2", "i1058=3", "i1059=4"))
        << "without a chosen method the drive keeps its own";
}

} // namespace
