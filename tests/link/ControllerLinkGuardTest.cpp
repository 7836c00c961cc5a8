// The guard and the flags: which operations reach the library offline, when
// closed and when open, and what Configure, Open and Close do.

#include "tests/link/LinkTestSupport.h"

#include <cstring>
#include <gmock/gmock.h>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

// The four conditions each operation is tried from; Enter sets each one up, and the test derives
// the expected result and library traffic from it.
enum class LinkState
{
    Offline,     // never opened, offline
    Closed,      // not open, not offline
    Open,        // open, the library answers 0
    OpenFailing, // open, the library answers with an error
};

// Gives both the printed parameter and the suffix of each generated test name, so the names must
// stay made of identifier characters; the last return serves only values outside the enum.
std::string StateName(LinkState state)
{
    switch (state) {
    case LinkState::Offline:
        return "Offline";
    case LinkState::Closed:
        return "Closed";
    case LinkState::Open:
        return "Open";
    case LinkState::OpenFailing:
        return "OpenFailing";
    }
    return "?";
}

// Found by gtest through argument-dependent lookup, so failure messages show the state's name.
void PrintTo(LinkState state, std::ostream* out)
{
    *out << StateName(state);
}

// Every entry point other than vek_get_response that an operation in the table can reach. If an
// operation made a call missing here and from Enter's replies, its OpenFailing case would still
// see VEK_OK.
const char* const kEveryEntryThatAnswersWithAStatus[] = {
    "vek_send_line",     "vek_data_download", "vek_data_upload",    "vek_file_download",
    "vek_file_upload",   "vek_gpin_read",     "vek_l32exin_read",   "vek_h24exin_read",
    "vek_l32exout_read", "vek_h24exout_read", "vek_l32exout_write", "vek_h24exout_write",
};

// Each test instance pairs one entry of AllLinkOperations with one LinkState.
class GuardMatrixTest : public ScriptedLinkTest,
                        public ::testing::WithParamInterface<std::tuple<LinkOperation, LinkState>>
{
protected:
    // The script is filled only after OpenLink, because OpenLink resets it: statuses set earlier
    // would be wiped, and the config and open calls are dropped from the record.
    void Enter(LinkState state)
    {
        if (state == LinkState::Open || state == LinkState::OpenFailing)
            OpenLink();
        if (state == LinkState::Offline)
            link.SetOffline();
        // OpenFailing makes every reached entry answer VEK_E_TIMEOUT; the other states answer
        // VEK_OK.
        const int status = state == LinkState::OpenFailing ? VEK_E_TIMEOUT : VEK_OK;
        for (const char* entry : kEveryEntryThatAnswersWithAStatus)
            vek.SetStatus(entry, status);
        // Replies are keyed by the exact command text, so each command an operation sends is
        // listed; a failing reply carries empty text.
        for (const char* command : {"#1j+", "I100", "save", "*GPOUT1", "*GPOUT1=5"})
            vek.SetReply(command, status == VEK_OK ? "0" : "", status);
        // With "3,B,17" QueryPR reports busy, so it returns true when the exchange succeeds; the
        // empty failing reply makes it return false, matching OpenFailing.
        vek.SetReply("PR", status == VEK_OK ? "3,B,17" : "", status);
    }
};

TEST_P(GuardMatrixTest, ReachesTheLibraryOnlyWhereTheGuardAllows)
{
    const auto& [operation, state] = GetParam();
    Enter(state);

    const bool result = operation.run(link);

    // Unguarded operations always call the library; guarded ones call it only when open, since
    // offline they succeed and closed they fail without a call.
    const bool reachesLibrary =
        !operation.guarded || state == LinkState::Open || state == LinkState::OpenFailing;
    // For example, Execute in Closed expects false and no calls, while ReadGeneralOutputs in
    // Closed, unguarded, expects true and one vek_get_response call.
    bool expected = state != LinkState::OpenFailing;
    if (operation.guarded && state == LinkState::Closed)
        expected = false;
    EXPECT_EQ(result, expected);
    // Exactly one call is expected, so an operation that made a second call or retried would fail
    // the match.
    if (reachesLibrary)
        EXPECT_THAT(vek.Calls(), ElementsAre(operation.call));
    else
        EXPECT_THAT(vek.Calls(), IsEmpty());
}

// Each case is named operation_state, for example Execute_Closed, so operation names must be
// unique.
INSTANTIATE_TEST_SUITE_P(Link, GuardMatrixTest,
                         ::testing::Combine(::testing::ValuesIn(AllLinkOperations()),
                                            ::testing::Values(LinkState::Offline, LinkState::Closed,
                                                              LinkState::Open, LinkState::OpenFailing)),
                         [](const auto& info) {
                             return std::get<0>(info.param).name + "_" + StateName(std::get<1>(info.param));
                         });

using ControllerLinkTest = ScriptedLinkTest;

TEST_F(ControllerLinkTest, OfflineLeavesTheCallersBuffersAsPrepared)
{
    link.SetOffline();
    // Prefilled, so the test can tell that offline Query returns true without writing into the
    // buffer.
    char reply[16] = "prepared";
    EXPECT_TRUE(link.Query("I100", reply, sizeof reply));
    EXPECT_STREQ(reply, "prepared");

    // The pointer starts at the caller's own buffer and the length at 77; offline UploadData must
    // leave both, not null them.
    char* data = reply;
    int32_t length = 77;
    EXPECT_TRUE(link.UploadData(&data, &length, VEK_DATA_GATHER));
    EXPECT_EQ(data, reply);
    EXPECT_EQ(length, 77);

    uint32_t word = 0xABCDu;
    EXPECT_TRUE(link.ReadGeneralInputs(word));
    EXPECT_EQ(word, 0xABCDu);

    // Unlike the char-buffer overload, the string overload still rewrites its output offline.
    std::string text = "old";
    EXPECT_TRUE(link.Query(std::string("I100"), text));
    EXPECT_EQ(text, "") << "the text overload reads into a zeroed buffer";
    EXPECT_THAT(vek.Calls(), IsEmpty());
}

TEST_F(ControllerLinkTest, OpenQueryHandsTheReplyBack)
{
    OpenLink();
    // Leading and trailing spaces are part of the scripted reply and must come back unchanged.
    vek.SetReply("I100", "  42 ");
    char reply[256] = {};
    EXPECT_TRUE(link.Query("I100", reply, sizeof reply));
    EXPECT_STREQ(reply, "  42 ");

    std::string text;
    // Room of 4 keeps three characters and the NUL, so "  42 " comes back as "  4".
    EXPECT_TRUE(link.Query(std::string("I100"), text, 4));
    EXPECT_EQ(text, "  4") << "cut to the room given";
}

TEST_F(ControllerLinkTest, ReadsDeliverTheLibrarysWord)
{
    OpenLink();
    // Pairs each entry name with the member that should reach it.
    struct Read
    {
        const char* entry;
        bool (CControllerLink::*read)(uint32_t&);
    };
    const Read reads[] = {
        {"vek_gpin_read", &CControllerLink::ReadGeneralInputs},
        {"vek_l32exin_read", &CControllerLink::ReadExtInputsLow32},
        {"vek_h24exin_read", &CControllerLink::ReadExtInputsHigh24},
        {"vek_l32exout_read", &CControllerLink::ReadExtOutputsLow32},
        {"vek_h24exout_read", &CControllerLink::ReadExtOutputsHigh24},
    };
    // The top bit is set, so a signed conversion of the word would show; stepping by 2 gives each
    // entry its own value, so a read wired to another entry fails.
    uint32_t value = 0x80000001u;
    for (const Read& read : reads) {
        SCOPED_TRACE(read.entry);
        vek.SetWord(read.entry, value);
        uint32_t word = 0;
        EXPECT_TRUE((link.*read.read)(word));
        EXPECT_EQ(word, value);
        value += 2;
    }
}

TEST_F(ControllerLinkTest, TransfersPassTheCallbacksThrough)
{
    OpenLink();
    // Captureless lambdas are needed to convert to the plain callback pointer types, so the
    // counters they change are static and reset here for each run of the test.
    static int progressSeen = -1;
    static int messagesSeen = 0;
    progressSeen = -1;
    messagesSeen = 0;
    const vek_progress_cb progress = [](int percent) { progressSeen = percent; };
    const vek_message_cb message = [](const char*, int) { ++messagesSeen; };

    EXPECT_TRUE(link.DownloadFile("/tmp/app.tar", progress, message));
    EXPECT_TRUE(link.UploadFile("dbglog.txt", VEK_UPLOAD_DEBUG_LOG, progress, message));
    // Each scripted transfer reports 100 once and one message, so two transfers give 100 and 2.
    EXPECT_EQ(progressSeen, 100);
    EXPECT_EQ(messagesSeen, 2);
    EXPECT_THAT(vek.Calls(), ElementsAre(R"(vek_file_download(1,"/tmp/app.tar",set,set))",
                                         R"(vek_file_upload(1,"dbglog.txt",6,set,set))"));
}

TEST_F(ControllerLinkTest, UploadDataHandsOutTheLibrarysDataAndNeverFreesIt)
{
    OpenLink();
    vek.SetUploadData("1 2 3\n4 5 6\n");
    char* data = nullptr;
    int32_t length = 0;
    ASSERT_TRUE(link.UploadData(&data, &length, VEK_DATA_GATHER));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(data, static_cast<size_t>(length)), "1 2 3\n4 5 6\n");
    // The library lets go of the first data itself when the next upload comes.
    vek.SetUploadData("7 8\n");
    ASSERT_TRUE(link.UploadData(&data, &length, VEK_DATA_GATHER));
    EXPECT_EQ(std::string(data, static_cast<size_t>(length)), "7 8\n");
    // Close comes after the uploads, so the check below also covers closing not freeing the data
    // through vek_data_free.
    link.Close();
    EXPECT_THAT(vek.Calls(), Not(Contains(StartsWith("vek_data_free"))));
}

TEST_F(ControllerLinkTest, StartsWithTheDefaultParameters)
{
    // Read before anything is configured, so these are the link's built-in defaults.
    EXPECT_EQ(link.LinkNumber(), 1);
    EXPECT_EQ(link.CommType(), CControllerLink::kCommTcp);
    EXPECT_EQ(link.Port(), 5000);
    EXPECT_EQ(link.ParamText(), "192.6.6.6");
    EXPECT_FALSE(link.IsOpen());
    EXPECT_FALSE(link.IsOffline());
    EXPECT_THAT(vek.Calls(), IsEmpty()) << "making the link sends nothing";
}

TEST_F(ControllerLinkTest, ConfigureStoresTheParametersEvenWhenTheLibraryRefusesThem)
{
    // kCommRs232 is passed as type 0 and kCommPcie as 2, as the recorded calls show.
    EXPECT_TRUE(link.Configure(1, CControllerLink::kCommRs232, 3, "115200,N,8,1"));
    vek.SetStatus("vek_config", VEK_E_ARG);
    EXPECT_FALSE(link.Configure(1, CControllerLink::kCommPcie, 7, "/run/vek.sock"));

    // The refused second call's parameters are kept, not the accepted first ones.
    EXPECT_EQ(link.CommType(), CControllerLink::kCommPcie);
    EXPECT_EQ(link.Port(), 7);
    EXPECT_EQ(link.ParamText(), "/run/vek.sock");
    EXPECT_THAT(vek.Calls(),
                ElementsAre(R"(vek_config(1,0,3,"115200,N,8,1"))", R"(vek_config(1,2,7,"/run/vek.sock"))"));
}

TEST_F(ControllerLinkTest, ConfigureTakes49CharactersAndRefuses50)
{
    // 49 characters is the longest text accepted; 50 is refused before vek_config is called, as
    // the record holds a single config call.
    const std::string longest(49, 'a');
    EXPECT_TRUE(link.Configure(1, CControllerLink::kCommTcp, 6000, longest));
    EXPECT_EQ(link.ParamText(), longest);

    EXPECT_FALSE(link.Configure(1, CControllerLink::kCommRs232, 9, std::string(50, 'b')));
    EXPECT_EQ(link.CommType(), CControllerLink::kCommTcp) << "a refused text changes nothing";
    EXPECT_EQ(link.Port(), 6000);
    EXPECT_EQ(link.ParamText(), longest);
    EXPECT_THAT(vek.Calls(), ElementsAre("vek_config(1,1,6000,\"" + longest + "\")"));
}

TEST_F(ControllerLinkTest, OpenAndCloseFollowTheLibrary)
{
    vek.SetStatus("vek_open", VEK_E_CONNECT);
    EXPECT_FALSE(link.Open());
    EXPECT_FALSE(link.IsOpen());
    // The link never became open, so this Close sends nothing.
    link.Close();

    vek.SetStatus("vek_open", VEK_OK);
    EXPECT_TRUE(link.Open());
    EXPECT_TRUE(link.IsOpen());

    vek.SetStatus("vek_close", VEK_E_IO);
    link.Close();
    EXPECT_FALSE(link.IsOpen()) << "the status of vek_close is ignored";
    EXPECT_THAT(vek.Calls(), ElementsAre("vek_open(1)", "vek_open(1)", "vek_close(1)"))
        << "Close on a closed link sends nothing";
}

TEST_F(ControllerLinkTest, OpenWhileOfflineKeepsTheOpenFlag)
{
    link.SetOffline();
    // Offline, Open returns false without calling the library.
    EXPECT_FALSE(link.Open());

    link.ClearOffline();
    ASSERT_TRUE(link.Open());
    link.SetOffline();
    vek.SetStatus("vek_open", VEK_E_CONNECT);
    // Once open, going offline and opening again answers true from the open flag without a call,
    // so the scripted VEK_E_CONNECT is never seen.
    EXPECT_TRUE(link.Open());
    EXPECT_TRUE(link.IsOffline());
    EXPECT_THAT(vek.Calls(), ElementsAre("vek_open(1)"));
}

TEST_F(ControllerLinkTest, ReconnectSequenceLeavesOfflineOnlyOnSuccess)
{
    // As the communication settings dialog does it: Close, Configure, ClearOffline, Open.
    link.SetOffline();
    // Closing a link that was never opened sends nothing, offline or not.
    link.Close();
    // Configure reaches the library even while offline, as the first recorded call shows.
    link.Configure(1, CControllerLink::kCommTcp, 5000, "127.0.0.1");
    // Must come before Open: offline, Open would return false without calling the library.
    link.ClearOffline();
    ASSERT_TRUE(link.Open());
    EXPECT_FALSE(link.IsOffline());
    EXPECT_TRUE(link.Execute("#1j+"));
    EXPECT_THAT(vek.Calls(), ElementsAre(R"(vek_config(1,1,5000,"127.0.0.1"))", "vek_open(1)",
                                         R"(vek_get_response(1,"#1j+",256))"));
}

} // namespace
