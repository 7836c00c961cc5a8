// Reading values out of the replies to the windows' queries.

#include "link/ControllerQueries.h"

#include "tests/link/LinkTestSupport.h"

#include <gmock/gmock.h>
#include <optional>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

TEST(ControllerQueries, AxisScaleIsTheIntegerAfterTheFirstArrow)
{
    struct Case
    {
        const char* reply;
        std::optional<int32_t> scale;
    };
    // No arrow gives nullopt and an arrow with no digits 0; a space after the arrow is skipped,
    // reading stops at the first non-digit, and a value past the int32 range is clamped.
    const Case cases[] = {
        {"#2->2000X", 2000},
        {"->2000X", 2000},
        {"#1->1000/3X [CS1]", 1000}, // the denominator is not used
        {"#2->-500X", -500},
        {"#2-> 750X", 750},
        {"#2->4096Y ->9X", 4096},
        {"#2->X", 0}, // an arrow without a number: a definition with no usable scale
        {"#2->99999999999X", 2147483647},
        {"2000X", std::nullopt},
        {"#2>500", std::nullopt},
        {"#2-500", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        EXPECT_EQ(AxisScaleInReply(c.reply), c.scale);
    }
    // Builds the scale request for an axis number.
    EXPECT_EQ(AxisScaleQuery(3), "#3->");
}

using AskControllerTest = ScriptedLinkTest;

TEST_F(AskControllerTest, ReturnsTheReplyCutToItsBufferAndNothingOffline)
{
    OpenLink();
    vek.SetReply("I124", "12.5");
    EXPECT_EQ(AskController(link, "I124", 200), "12.5");
    // Room of 3 keeps two characters and the NUL, so "12.5" comes back as "12".
    EXPECT_EQ(AskController(link, "I124", 3), "12");
    EXPECT_THAT(vek.Calls(),
                ElementsAre(R"(vek_get_response(1,"I124",200))", R"(vek_get_response(1,"I124",3))"));

    vek.Reset();
    link.SetOffline();
    // Offline, AskController returns empty text and makes no call.
    EXPECT_EQ(AskController(link, "I124", 200), "");
    EXPECT_THAT(vek.Calls(), IsEmpty());
}

} // namespace
