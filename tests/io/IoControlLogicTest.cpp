// The output switches on the scripted controller: which word a box flips
// and the exact value written, the messages and the box put back when the
// read or the write fails, and a refresh that keeps what it could not read.

#include "io/IoControlLogic.h"

#include "io/IoTexts.h"
#include "tests/io/IoTestSupport.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class IoControlLogicTest : public IoScriptedTest
{
protected:
    QString LastMessage() const
    {
        const auto call = context.prompter.LastCall();
        return call ? call->text : QString();
    }
};

// A click on a box (id 10000 + box) and what reaches the controller.
struct FlipCase
{
    const char* name;
    int box;
    std::uint32_t before; // the word read first
    std::vector<std::string> gpoutCommands;
    std::vector<std::string> lowWrites;
    std::vector<std::string> highWrites;
};

void PrintTo(const FlipCase& c, std::ostream* out)
{
    *out << c.name;
}

class IoControlFlipTest : public IoControlLogicTest, public ::testing::WithParamInterface<FlipCase>
{
};

TEST_P(IoControlFlipTest, WritesTheWordWithTheBoxsBitInverted)
{
    const FlipCase& c = GetParam();
    vek.SetReply("*GPOUT1", std::to_string(c.before));
    vek.SetWord("vek_l32exout_read", c.before);
    vek.SetWord("vek_h24exout_read", c.before);
    CIOControlLogic logic(context.Get());
    EXPECT_TRUE(logic.Flip(c.box));
    std::vector<std::string> gpoutWrites;
    for (const std::string& call : CallsTo(vek, "vek_get_response"))
        if (call.find("*GPOUT1=") != std::string::npos)
            gpoutWrites.push_back(call.substr(3, call.find("\",") - 3));
    EXPECT_EQ(gpoutWrites, c.gpoutCommands);
    EXPECT_EQ(CallsTo(vek, "vek_l32exout_write"), c.lowWrites);
    EXPECT_EQ(CallsTo(vek, "vek_h24exout_write"), c.highWrites);
    EXPECT_EQ(context.prompter.CallCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, IoControlFlipTest,
    ::testing::Values(FlipCase{"FirstGeneralBit", 0, 0, {"*GPOUT1=1"}, {}, {}},
                      FlipCase{"LastGeneralBitSwitchedOff", 23, 0x800001, {"*GPOUT1=1"}, {}, {}},
                      FlipCase{"Box10030IsLowBit6", 30, 0, {}, {"1,1,64"}, {}},
                      FlipCase{"FirstLowBit", 24, 0, {}, {"1,1,1"}, {}},
                      FlipCase{"LastLowBitOfAFullWord", 55, 0xFFFFFFFFu, {}, {"1,1,2147483647"}, {}},
                      FlipCase{"Box10056IsHighBit0", 56, 0, {}, {}, {"1,1,1"}},
                      FlipCase{"Box10080Bit56IsHighBit24", 80, 0, {}, {}, {"1,1,16777216"}},
                      FlipCase{"LastHighBit", 87, 0, {}, {}, {"1,1,2147483648"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct FlipFailure
{
    const char* name;
    int box;
    const char* failingEntry;
    int textId;
};

void PrintTo(const FlipFailure& c, std::ostream* out)
{
    *out << c.name;
}

class IoControlFlipFailureTest : public IoControlLogicTest, public ::testing::WithParamInterface<FlipFailure>
{
};

// The box toggled itself when clicked; after a failure it shows the output
// as it was again, and the message names what failed.
TEST_P(IoControlFlipFailureTest, TellsWhatFailedAndPutsTheBoxBack)
{
    const FlipFailure& c = GetParam();
    if (std::string(c.failingEntry) == "*GPOUT1" || std::string(c.failingEntry) == "*GPOUT1=1")
        vek.SetReply(c.failingEntry, "", -1);
    else
        vek.SetStatus(c.failingEntry, -1);
    CIOControlLogic logic(context.Get());
    const bool before = logic.IsPressed(c.box);
    EXPECT_FALSE(logic.Flip(c.box));
    EXPECT_EQ(logic.IsPressed(c.box), before);
    ASSERT_EQ(context.prompter.CallCount(), 1u);
    EXPECT_EQ(LastMessage(), IoTexts().Text(c.textId));
    EXPECT_EQ(context.prompter.LastCall()->icon, PromptIcon::Error);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, IoControlFlipFailureTest,
    ::testing::Values(FlipFailure{"GeneralRead", 3, "*GPOUT1", IoText::kQueryFailed},
                      FlipFailure{"GeneralWrite", 0, "*GPOUT1=1", IoText::kOutputSetFailed},
                      FlipFailure{"LowRead", 30, "vek_l32exout_read", IoText::kQueryFailed},
                      FlipFailure{"LowWrite", 30, "vek_l32exout_write", IoText::kOutputSetFailed},
                      FlipFailure{"HighRead", 80, "vek_h24exout_read", IoText::kHighQueryFailed},
                      FlipFailure{"HighWrite", 80, "vek_h24exout_write", IoText::kHighOutputSetFailed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IoControlLogicTest, ARefreshShowsEachWordsBitsAndKeepsAWordItCouldNotRead)
{
    vek.SetReply("*GPOUT1", "5");
    vek.SetWord("vek_l32exout_read", 0x80000000u);
    vek.SetWord("vek_h24exout_read", 0x2);
    CIOControlLogic logic(context.Get());
    ASSERT_TRUE(logic.Refresh());
    EXPECT_TRUE(logic.IsPressed(0));
    EXPECT_FALSE(logic.IsPressed(1));
    EXPECT_TRUE(logic.IsPressed(2));
    EXPECT_TRUE(logic.IsPressed(55));
    EXPECT_TRUE(logic.IsPressed(57));

    // The low and high words fail: their boxes stay, marked stale, and one
    // message names both.
    vek.SetWord("vek_l32exout_read", 0);
    vek.SetStatus("vek_l32exout_read", -1);
    vek.SetStatus("vek_h24exout_read", -1);
    vek.SetReply("*GPOUT1", "0");
    EXPECT_FALSE(logic.Refresh());
    EXPECT_FALSE(logic.IsPressed(0));
    EXPECT_TRUE(logic.IsPressed(55));
    EXPECT_TRUE(logic.IsPressed(57));
    EXPECT_EQ(logic.Readout(OutputGroup::ExtLow).state, ReadoutState::Stale);
    EXPECT_EQ(logic.Readout(OutputGroup::General).state, ReadoutState::Live);
    ASSERT_EQ(context.prompter.CallCount(), 1u);
    EXPECT_EQ(LastMessage(), IoTexts().Text(IoText::kExtOutputsLowFailed) + "\n" +
                                 IoTexts().Text(IoText::kHighOutputsQueryFailed));
}

TEST_F(IoControlLogicTest, ASuccessfulFlipRefreshesTheBoxesFromTheController)
{
    CIOControlLogic logic(context.Get());
    vek.SetWord("vek_l32exout_read", 0);
    ASSERT_TRUE(logic.Flip(30));
    // The controller still reports 0 (the scripted word does not follow the
    // write): the box shows the controller's word, not the click.
    EXPECT_FALSE(logic.IsPressed(30));
    EXPECT_THAT(CallsTo(vek, "vek_h24exout_read"), ElementsAre("1,1"));
}

TEST_F(IoControlLogicTest, BoxesOutsideTheWindowAreRefused)
{
    CIOControlLogic logic(context.Get());
    EXPECT_FALSE(logic.Flip(-1));
    EXPECT_FALSE(logic.Flip(CIOControlLogic::kBoxCount));
    EXPECT_THAT(vek.Calls(), IsEmpty());
}

} // namespace
