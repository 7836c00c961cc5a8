#include "app/core/MotorCount.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct MotorCountCase
{
    const char* nReply;
    const char* versionReply;
    int expected;
    bool asksVersion;
};

class MotorCountTable : public ::testing::TestWithParam<MotorCountCase>
{
};

TEST_P(MotorCountTable, FirstFieldOfNReplyElseControllerKind)
{
    const MotorCountCase& c = GetParam();
    int versionQueries = 0;
    const int count = MotorCountFrom(c.nReply, [&] {
        ++versionQueries;
        return std::string(c.versionReply);
    });
    EXPECT_EQ(count, c.expected) << "#N reply \"" << c.nReply << "\", ver reply \"" << c.versionReply << "\"";
    EXPECT_EQ(versionQueries, c.asksVersion ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, MotorCountTable,
    ::testing::Values(
        // A plain count before the first comma decides; "ver" is not asked.
        MotorCountCase{"8,1,0", "VEK:20230621 KTQ", 8, false}, MotorCountCase{"4,", "", 4, false},
        MotorCountCase{"32,0,0", "", 32, false}, MotorCountCase{"16,8,4", "", 16, false},
        // A zero anywhere in the field is not a count.
        MotorCountCase{"10,2", "VEK:20230621 KTQ", 12, true}, MotorCountCase{"10,2", "VEK:20230621", 8, true},
        MotorCountCase{"0,1", "KTQ", 12, true}, MotorCountCase{"08,1", "", 8, true},
        MotorCountCase{"08,1", "xKTQx", 12, true},
        // Nothing before the comma, no comma at all, or other characters.
        MotorCountCase{",8", "", 8, true}, MotorCountCase{"8", "KTQ", 12, true},
        MotorCountCase{"", "", 8, true}, MotorCountCase{"", "VEK:20180703 KTQ", 12, true},
        MotorCountCase{" 8,1", "", 8, true}, MotorCountCase{"8 ,1", "", 8, true},
        MotorCountCase{"+8,1", "", 8, true}, MotorCountCase{"Unrecognized command: #N", "", 8, true},
        // The kind is found by its letters only, in their case.
        MotorCountCase{"", "ktq", 8, true},
        // A field too large for a count is not one: no card has more than 32.
        MotorCountCase{"99999999999999999999,1", "", 8, true}, MotorCountCase{"33,1", "KTQ", 12, true},
        MotorCountCase{"99999999,1", "", 8, true}));

TEST(MotorCountFromNReply, NamesTheCountOnlyForPlainNonZeroDigits)
{
    EXPECT_EQ(MotorCountFromNReply("8,"), 8);
    EXPECT_EQ(MotorCountFromNReply("32,"), 32);
    EXPECT_EQ(MotorCountFromNReply("123456789,"), std::nullopt);
    EXPECT_EQ(MotorCountFromNReply("8"), std::nullopt);
    EXPECT_EQ(MotorCountFromNReply("18,"), 18);
    EXPECT_EQ(MotorCountFromNReply("108,"), std::nullopt);
    EXPECT_EQ(MotorCountFromNReply("9999999999,"), std::nullopt);
    EXPECT_EQ(MotorCountFromNReply(std::string_view("8\0,", 3)), std::nullopt);
}

} // namespace
