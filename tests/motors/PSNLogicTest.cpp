/*
 * Drives CPSNLogic's position monitor over the scripted controller library, while ValueRows
 * rebuilds the value list from the worker's signals as the window does. A pass reaches the list
 * either as a clear, appends and a finish, or as one replace per row, and ValueRows counts a pass
 * in either form. The tests cover the integer read from each reply, the sixteen rows and their
 * labels, the background query stop flag, a prompt Stop in mid-pass, rows held and greyed when
 * replies time out, and offline mode.
 */
#include "motors/PSNLogic.h"

#include "tests/motors/MotorsTestSupport.h"

#include <gmock/gmock.h>

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// The value list as the window keeps it, built from the worker's signals on
// the test's thread, as the window gets them.
class ValueRows
{
public:
    // Starts with sixteen "0" rows and default stamps, as the list looks before the first pass.
    explicit ValueRows(CPSNLogic& logic)
    {
        for (int motor = 1; motor <= CPSNLogic::kRowCount; ++motor)
            rows.push_back("0");
        stamps.assign(CPSNLogic::kRowCount, ReadoutStamp{});
        QObject::connect(&logic, &CPSNLogic::valuesCleared, &receiver, [this] {
            rows.clear();
            stamps.clear();
            // frozen marks a clear-and-append pass in progress. RunOnePass waits until it is
            // cleared, so a test never reads half a list.
            frozen = true;
        });
        QObject::connect(&logic, &CPSNLogic::valueAppended, &receiver,
                         [this](const QString& text, Rgb colour, const ReadoutStamp& stamp) {
                             rows.push_back(text.toStdString());
                             // colours logs every colour painted in either form, not one per row.
                             // Tests clear it before a pass and index it in painting order.
                             colours.push_back(colour);
                             stamps.push_back(stamp);
                         });
        QObject::connect(&logic, &CPSNLogic::valuesFinished, &receiver, [this] {
            frozen = false;
            ++passes;
        });
        QObject::connect(&logic, &CPSNLogic::valueReplaced, &receiver,
                         [this](int row, const QString& text, Rgb colour, const ReadoutStamp& stamp) {
                             // at() checks the index and throws std::out_of_range for a row the
                             // list does not have.
                             rows.at(static_cast<size_t>(row)) = text.toStdString();
                             colours.push_back(colour);
                             stamps.at(static_cast<size_t>(row)) = stamp;
                             // A replace pass counts as complete when its last row, index 15,
                             // arrives.
                             if (row == CPSNLogic::kRowCount - 1)
                                 ++passes;
                         });
    }

    QObject receiver;
    std::vector<std::string> rows;
    std::vector<Rgb> colours;
    std::vector<ReadoutStamp> stamps;
    bool frozen = false;
    int passes = 0;
};

class PSNLogicTest : public MotorScriptedTest
{
protected:
    // Traced into kExpectedRows: "12.5" shows "12", "" and "abc" show "0", "  7 counts" shows "7",
    // and "99999999999", above the int32 range, shows 2147483647. Unscripted motors show "0".
    void ScriptPositions()
    {
        vek.SetReply("#1P", "12.5");
        vek.SetReply("#2P", "-20");
        vek.SetReply("#3P", "");
        vek.SetReply("#4P", "abc");
        vek.SetReply("#5P", "  7 counts");
        vek.SetReply("#16P", "99999999999");
    }

    // Runs the worker until it completed a whole pass.
    void RunOnePass()
    {
        // The count is taken before Start, so only a pass completed afterwards counts. The 20 ms
        // pump after Stop lets signals already queued reach ValueRows.
        const int before = rows.passes;
        logic.Start();
        ASSERT_TRUE(PumpUntil([&] { return rows.passes > before && !rows.frozen; }));
        logic.Stop();
        PumpFor(20);
    }

    // Declared before rows, which connects to it in its constructor.
    CPSNLogic logic{context.Get()};
    ValueRows rows{logic};
};

const std::vector<std::string> kExpectedRows = {"12", "-20", "0", "0", "7", "0", "0", "0",
                                                "0",  "0",   "0", "0", "0", "0", "0", "2147483647"};

// Both link types must give the same rows, all in cyan, and the sixteen position queries must be
// sent first and in motor order. The first call's exact text shows the 4096 the worker passes.
TEST_F(PSNLogicTest, RowsShowTheLeadingIntegerOfEachReplyInBothUpdateForms)
{
    for (const int32_t commType : {CControllerLink::kCommTcp, CControllerLink::kCommPcie}) {
        SCOPED_TRACE(commType);
        OpenLink(commType);
        ScriptPositions();
        rows.colours.clear();
        RunOnePass();
        EXPECT_THAT(rows.rows, ElementsAreArray(kExpectedRows));
        EXPECT_THAT(rows.colours, ::testing::Each(CPSNLogic::kCyan));
        std::vector<std::string> expected;
        for (int motor = 1; motor <= CPSNLogic::kRowCount; ++motor)
            expected.push_back("#" + std::to_string(motor) + "P");
        const std::vector<std::string> sent = SentCommands(vek);
        ASSERT_GE(sent.size(), expected.size());
        EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + CPSNLogic::kRowCount), expected);
        EXPECT_EQ(vek.Calls().front(), "vek_get_response(1,\"#1P\",4096)");
    }
}

TEST_F(PSNLogicTest, SixteenLabelRowsWhateverTheMotorCount)
{
    // The motor count is set to 4, yet the pass still builds 16 rows and asks #16P once.
    context.Get().SetMotorCount(4);
    EXPECT_EQ(CPSNLogic::LabelText(1), "#1Postion:");
    EXPECT_EQ(CPSNLogic::LabelText(16), "#16Postion:");
    EXPECT_EQ(CPSNLogic::LabelColour(12), CPSNLogic::kCyan);
    // Label colours switch from cyan to yellow after row 12, and initial value colours switch from
    // white to cyan at the same point.
    EXPECT_EQ(CPSNLogic::LabelColour(13), CPSNLogic::kYellow);
    EXPECT_EQ(CPSNLogic::InitialValueColour(12), CPSNLogic::kWhite);
    EXPECT_EQ(CPSNLogic::InitialValueColour(13), CPSNLogic::kCyan);
    OpenLink();
    RunOnePass();
    EXPECT_EQ(rows.rows.size(), 16u);
    EXPECT_EQ(SentCommandsStartingWith(vek, "#16P").size(), 1u);
}

TEST_F(PSNLogicTest, TheBackgroundQueryStopFlagSuppressesEveryPositionQuery)
{
    OpenLink();
    context.Get().SetBackgroundQueryStopped(true);
    logic.Start();
    // 350 ms of pumping with the flag set must send nothing and leave the sixteen initial zeros.
    PumpFor(350);
    EXPECT_THAT(SentCommands(vek), IsEmpty());
    EXPECT_THAT(rows.rows, ElementsAreArray(std::vector<std::string>(16, "0")));

    ScriptPositions();
    context.Get().SetBackgroundQueryStopped(false);
    QElapsedTimer resumed;
    resumed.start();
    ASSERT_TRUE(PumpUntil([&] { return !SentCommands(vek).empty(); }));
    // The first query must come within one kNetworkPeriod plus 60 ms of clearing the flag. This
    // bounds how long the worker may go without looking at the flag.
    EXPECT_LE(resumed.elapsed(), CPSNLogic::kNetworkPeriod.count() + 60);
    ASSERT_TRUE(PumpUntil([&] { return rows.passes > 0 && !rows.frozen; }));
    EXPECT_THAT(rows.rows, ElementsAreArray(kExpectedRows));
    logic.Stop();
}

TEST_F(PSNLogicTest, StopEndsTheQueriesWithinAHundredMillisecondsAlsoMidPass)
{
    OpenLink();
    // Slow answers: a whole pass takes 160 ms, so the stop lands inside one.
    vek.SetDelayMs(10);
    logic.Start();
    // Waiting for three commands places the Stop inside a pass, with up to about 130 ms of it
    // still to run.
    ASSERT_TRUE(PumpUntil([&] { return SentCommands(vek).size() >= 3; }));
    QElapsedTimer timer;
    timer.start();
    logic.Stop();
    EXPECT_LE(timer.elapsed(), 100);
    EXPECT_FALSE(logic.IsRunning());
    const size_t asked = vek.Calls().size();
    PumpFor(200);
    // No call may reach the library once Stop has returned.
    EXPECT_EQ(vek.Calls().size(), asked);
    // The cut pass leaves the list redrawing, with the rows it got.
    EXPECT_FALSE(rows.frozen);
    EXPECT_LT(rows.rows.size(), 16u);
}

// Each row's state after a pass, and the colours the pass painted them in.
std::vector<ReadoutState> States(const ValueRows& rows)
{
    std::vector<ReadoutState> states;
    for (const ReadoutStamp& stamp : rows.stamps)
        states.push_back(stamp.state);
    return states;
}

// For both link types this runs a good pass, then a pass where every motor but 3 times out, then a
// pass where motors 1 and 2 answer again.
TEST_F(PSNLogicTest, PollsWithoutAReplyHoldTheLastPositionsGreyedUntilRepliesReturn)
{
    for (const int32_t commType : {CControllerLink::kCommTcp, CControllerLink::kCommPcie}) {
        SCOPED_TRACE(commType);
        OpenLink(commType);
        ScriptPositions();
        // These two times bracket the good pass, so each stale row's lastGoodReply must fall
        // between them.
        const auto beforeGoodPass = ReadoutStamp::Clock::now();
        RunOnePass();
        const auto afterGoodPass = ReadoutStamp::Clock::now();
        ASSERT_THAT(rows.rows, ElementsAreArray(kExpectedRows));
        EXPECT_THAT(States(rows), ::testing::Each(ReadoutState::Live));

        // The link stops answering, except for motor 3, whose empty reply
        // is an answer all the same.
        for (int motor = 1; motor <= CPSNLogic::kRowCount; ++motor)
            if (motor != 3)
                vek.SetReply("#" + std::to_string(motor) + "P", "", VEK_E_TIMEOUT);
        rows.colours.clear();
        RunOnePass();
        EXPECT_THAT(rows.rows, ElementsAreArray(kExpectedRows)) << "held, not 0";
        for (size_t row = 0; row < rows.stamps.size(); ++row) {
            SCOPED_TRACE(row);
            const ReadoutStamp& stamp = rows.stamps[row];
            // Row 2 is motor 3: its empty reply keeps it live, while its value still reads "0" as
            // parsed.
            EXPECT_EQ(stamp.state, row == 2 ? ReadoutState::Live : ReadoutState::Stale);
            ASSERT_TRUE(stamp.lastGoodReply.has_value());
            if (row != 2) {
                EXPECT_GE(*stamp.lastGoodReply, beforeGoodPass);
                EXPECT_LE(*stamp.lastGoodReply, afterGoodPass);
            }
        }
        ASSERT_GE(rows.colours.size(), 3u);
        // colours was cleared before this pass, so index 0 is motor 1's colour, now grey, and
        // index 2 is motor 3's, still cyan.
        EXPECT_EQ(rows.colours[0], CPSNLogic::kNotLiveGrey);
        EXPECT_EQ(rows.colours[2], CPSNLogic::kCyan);

        vek.SetReply("#1P", "30");
        vek.SetReply("#2P", "-40");
        RunOnePass();
        EXPECT_EQ(rows.rows[0], "30");
        EXPECT_EQ(rows.rows[1], "-40");
        // Row 3 is motor 4, which still times out, so it keeps the "0" from the good pass's "abc"
        // and stays Stale.
        EXPECT_EQ(rows.rows[3], "0") << "still held";
        EXPECT_EQ(rows.stamps[0].state, ReadoutState::Live);
        // The newer reply time shows the stamp was renewed by this pass, not kept.
        EXPECT_GT(*rows.stamps[0].lastGoodReply, afterGoodPass);
        EXPECT_EQ(rows.stamps[3].state, ReadoutState::Stale);
    }
}

TEST_F(PSNLogicTest, OfflineModeShowsItsZerosMarkedOffline)
{
    OpenLink();
    ScriptPositions();
    RunOnePass();
    // From here the rows must read zero, be marked Offline and drawn grey, and no position may be
    // asked; the single #1P came from the first pass.
    link.SetOffline();
    rows.colours.clear();
    RunOnePass();
    EXPECT_THAT(rows.rows, ElementsAreArray(std::vector<std::string>(16, "0")));
    EXPECT_THAT(States(rows), ::testing::Each(ReadoutState::Offline));
    EXPECT_THAT(rows.colours, ::testing::Each(CPSNLogic::kNotLiveGrey));
    EXPECT_EQ(SentCommandsStartingWith(vek, "#1P").size(), 1u) << "only the first pass asked";
}

} // namespace
