// Operations that read values out of replies: QueryPR, QueryAxisScale,
// GetFirmwareVersion and the general-output word.

#include "tests/link/LinkTestSupport.h"

#include <gmock/gmock.h>
#include <optional>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using ControllerLinkRepliesTest = ScriptedLinkTest;

// The value each case starts from, so a case can check that QueryPR left its output alone.
constexpr int32_t kUntouched = -77;

TEST_F(ControllerLinkRepliesTest, QueryPRReadsBusyAndTheThirdField)
{
    struct Case
    {
        const char* reply;
        bool busy;
        int32_t value;
    };
    // The value is written whenever a comma follows the state character; busy is true only when
    // that character is B and the comma is found. For example "3,A,17" writes 17 and reports
    // false, while "3,B" finds no comma and reports false with the value untouched.
    const Case cases[] = {
        {"3,B,17", true, 17},
        {"3,A,17", false, 17},
        {"3,B", false, kUntouched}, // busy, but no third field
        {"", false, kUntouched},
        {"3,", false, kUntouched},
        {"3,,17", false, kUntouched}, // the second comma is looked for after the state character
        {"3,B,", true, 0},
        {"3,B,-5,9", true, -5},
        {"3,BUSY,17", true, 17},
    };
    OpenLink();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        vek.SetReply("PR", c.reply);
        int32_t value = kUntouched;
        EXPECT_EQ(link.QueryPR(&value), c.busy);
        EXPECT_EQ(value, c.value);
        // The overload without an output reports the same busy flag.
        EXPECT_EQ(link.QueryPR(), c.busy) << "without a place for the value";
    }
}

TEST_F(ControllerLinkRepliesTest, QueryPRAsksWithLinkNumberOneWhateverTheLinkIs)
{
    // Not guarded: it asks also offline.
    link.SetOffline();
    vek.SetReply("PR", "3,B,17");
    EXPECT_TRUE(link.QueryPR());
    // The PR request goes out with 49 bytes of room.
    EXPECT_THAT(vek.Calls(), ElementsAre(R"(vek_get_response(1,"PR",49))"));
}

TEST_F(ControllerLinkRepliesTest, QueryPRCutsALongReplyToItsBuffer)
{
    OpenLink();
    // 49 bytes of room: 48 characters and the NUL. The third field starts at 47.
    const std::string reply = "3,B," + std::string(43, ' ') + "12345";
    vek.SetReply("PR", reply);
    int32_t value = 0;
    EXPECT_TRUE(link.QueryPR(&value));
    EXPECT_EQ(value, 1);
}

TEST_F(ControllerLinkRepliesTest, AxisScaleIsTheValueAfterTheArrow)
{
    struct Case
    {
        const char* reply;
        int status;
        int32_t scale;
    };
    // The scale is the integer right after the first arrow; with no arrow the result falls back to
    // 1000, and the reply text is parsed even when the exchange reports an error.
    const Case cases[] = {
        {"#2->2000X", VEK_OK, 2000},
        {"->2000X", VEK_OK, 2000},
        {"2000X", VEK_OK, 1000}, // no arrow
        {"", VEK_OK, 1000},
        {"#2->-500X", VEK_OK, -500},
        {"#2->4096Y ->9X", VEK_OK, 4096},   // the first arrow counts
        {"#2->3000X", VEK_E_TIMEOUT, 3000}, // the reply counts whatever the status
    };
    OpenLink();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        vek.SetReply("#2->", c.reply, c.status);
        EXPECT_EQ(link.QueryAxisScale(2), c.scale);
    }
    // Only the first call is checked: axis 2 is asked with "#2->" and 255 bytes of room.
    EXPECT_EQ(vek.Calls().front(), R"(vek_get_response(1,"#2->",255))");
}

TEST_F(ControllerLinkRepliesTest, AxisScaleIs1000OfflineAndWhenClosed)
{
    // Scripted so that a call would give 2000; both results of 1000 show no call was made.
    vek.SetReply("#2->", "#2->2000X");
    EXPECT_EQ(link.QueryAxisScale(2), 1000);
    link.SetOffline();
    EXPECT_EQ(link.QueryAxisScale(2), 1000);
    EXPECT_THAT(vek.Calls(), IsEmpty());
}

TEST_F(ControllerLinkRepliesTest, FirmwareVersionIsTheDateAfterVek)
{
    struct Case
    {
        const char* reply;
        int status;
        int32_t version;
    };
    // The version is the digits after "VEK:", at most eight; no tag, no digits or a failed
    // exchange give 0.
    const Case cases[] = {
        {"VEK:20230621", VEK_OK, 20230621},
        {"VEK:202306215", VEK_OK, 20230621}, // nine digits: the first eight
        {"APP:1.2 VEK:20180703 FPGA:7", VEK_OK, 20180703},
        {"VEK:2023", VEK_OK, 2023},
        {"VEK:", VEK_OK, 0},
        {"version 20230621", VEK_OK, 0}, // no "VEK:"
        {"", VEK_E_TIMEOUT, 0},          // failed exchange
    };
    // Not guarded and not locked: asks on a closed link too.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        vek.SetReply("ver", c.reply, c.status);
        // Forced, so every case asks again instead of reusing an earlier case's value.
        EXPECT_EQ(link.GetFirmwareVersion(true), c.version);
    }
    // The version request has 128 bytes of room.
    EXPECT_EQ(vek.Calls().front(), R"(vek_get_response(1,"ver",128))");
}

TEST_F(ControllerLinkRepliesTest, FirmwareVersionIsCachedOnceKnown)
{
    vek.SetReply("ver", "VEK:20230321");
    EXPECT_EQ(link.GetFirmwareVersion(true), 20230321);
    vek.SetReply("ver", "VEK:20240101");
    EXPECT_EQ(link.GetFirmwareVersion(false), 20230321) << "cached, no traffic";
    EXPECT_EQ(vek.Calls().size(), 1u);

    EXPECT_EQ(link.GetFirmwareVersion(true), 20240101) << "force asks";
    EXPECT_EQ(vek.Calls().size(), 2u);

    link.SetOffline();
    vek.SetReply("ver", "VEK:20250101");
    // Offline, even a forced read returns the cached value and sends nothing.
    EXPECT_EQ(link.GetFirmwareVersion(true), 20240101) << "offline gives the cache even when forced";
    EXPECT_EQ(vek.Calls().size(), 2u);
}

TEST_F(ControllerLinkRepliesTest, FirmwareVersionCacheIsSharedByEveryLink)
{
    vek.SetReply("ver", "VEK:20230620");
    EXPECT_EQ(link.GetFirmwareVersion(true), 20230620);
    // A second link on the same library sees the first link's cached version without asking, so
    // the cache is not per object.
    CControllerLink other(kScriptedLibrary);
    EXPECT_EQ(other.GetFirmwareVersion(false), 20230620);
    EXPECT_EQ(vek.Calls().size(), 1u);
}

TEST_F(ControllerLinkRepliesTest, UnreadableFirmwareVersionIsAskedAgain)
{
    struct Case
    {
        const char* reply;
        int status;
    };
    const Case unreadable[] = {{"", VEK_E_TIMEOUT}, {"version 20230621", VEK_OK}};
    for (const Case& c : unreadable) {
        SCOPED_TRACE(c.reply);
        // Resets the call record only; in the second pass the cache still holds 20230621 from the
        // first, yet a second call is expected, so a forced read giving 0 must leave no cached
        // value behind.
        vek.Reset();
        vek.SetReply("ver", c.reply, c.status);
        EXPECT_EQ(link.GetFirmwareVersion(true), 0);
        vek.SetReply("ver", "VEK:20230621");
        EXPECT_EQ(link.GetFirmwareVersion(false), 20230621) << "0 is not reused";
        EXPECT_EQ(vek.Calls().size(), 2u);
    }
}

TEST_F(ControllerLinkRepliesTest, LibraryVersionIsTheLibrarysOwnTextOrNothing)
{
    // A question to the library: asked also while closed or offline, with
    // the link's number.
    ASSERT_TRUE(link.Configure(3, CControllerLink::kCommTcp, 5000, "127.0.0.1"));
    link.SetOffline();
    EXPECT_EQ(link.LibraryVersion(), "scripted");
    vek.SetStatus("vek_get_version", VEK_E_ARG);
    EXPECT_EQ(link.LibraryVersion(), "") << "a refused question leaves no text";
    // Both questions carry link number 3, the configured one, and 256 bytes of room, although the
    // link is offline.
    EXPECT_THAT(vek.Calls(), ElementsAre(R"(vek_config(3,1,5000,"127.0.0.1"))", "vek_get_version(3,256)",
                                         "vek_get_version(3,256)"));
}

TEST_F(ControllerLinkRepliesTest, GeneralOutputsWordIsTheRepliesValueEvenOnFailure)
{
    struct Case
    {
        const char* reply;
        int status;
        bool ok;
        uint32_t word;
    };
    // The word is the reply's leading integer, stored whatever the status; "-1" becomes all ones,
    // and a reply with no leading number gives 0. The return value follows the status alone.
    const Case cases[] = {
        {"1234", VEK_OK, true, 1234u},
        {" +7 ok", VEK_OK, true, 7u},
        {"77", VEK_E_TIMEOUT, false, 77u}, // stored although the call failed
        {"", VEK_E_IO, false, 0u},
        {"-1", VEK_OK, true, 0xFFFFFFFFu},
        {"Unrecognized command: *GPOUT1", VEK_OK, true, 0u},
    };
    link.SetOffline(); // not guarded: asks offline too
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        vek.SetReply("*GPOUT1", c.reply, c.status);
        // Prefilled, so each case shows the word is overwritten, also on failure.
        uint32_t word = 0xDEADu;
        EXPECT_EQ(link.ReadGeneralOutputs(word), c.ok);
        EXPECT_EQ(word, c.word);
    }
}

TEST_F(ControllerLinkRepliesTest, GeneralOutputsAreWrittenAsSignedDecimal)
{
    // 0xFFFFFFFF is sent as -1, so only that command fails; 0x0000FF00 goes as 65280 and gets the
    // default empty reply with VEK_OK.
    vek.SetReply("*GPOUT1=-1", "", VEK_E_REFUSED);
    EXPECT_TRUE(link.WriteGeneralOutputs(0x0000FF00u));
    EXPECT_FALSE(link.WriteGeneralOutputs(0xFFFFFFFFu));
    EXPECT_THAT(vek.Calls(), ElementsAre(R"(vek_get_response(1,"*GPOUT1=65280",256))",
                                         R"(vek_get_response(1,"*GPOUT1=-1",256))"));
}

} // namespace
