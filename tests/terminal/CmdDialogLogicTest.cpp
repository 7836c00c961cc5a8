/*
 * Tests the terminal logic on a link to the scripted controller. Each sent entry adds a command
 * line and a reply line, both coloured from the reply text, the command and the link's offline
 * flag. The history position moves over the transcript two lines at a time, and it also bounds
 * what CopyAll copies and where the context menu is allowed. The welcome line comes from
 * config.ini's PublicInfo keys or from the built-in texts, chosen by the offline flag. Lines() and
 * LastLine() turn the transcript into comparable ShownLine values, and Send scripts a "0" reply
 * before each entry.
 */
#include "terminal/CmdDialogLogic.h"

#include "tests/terminal/TerminalTestSupport.h"

#include <gmock/gmock.h>
#include <optional>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// The colours are taken from the logic itself, so the expectations use exactly the values it
// shows.
constexpr Rgb kWhite = CCmdDialogLogic::kWhite;
constexpr Rgb kOrange = CCmdDialogLogic::kOrange;
constexpr Rgb kRed = CCmdDialogLogic::kRed;
constexpr Rgb kYellow = CCmdDialogLogic::kYellow;
constexpr Rgb kGreen = CCmdDialogLogic::kGreen;

// These are the built-in welcome texts: the first is used when the link is not offline, the second
// when it is.
const QString kSucceedText = "Welcome to use Halvoran Intelligent motion controller connection Success!";
const QString kFailedText = "Welcome to use Halvoran Intelligent motion controller connection Failure!";

// The terminal on a link to the scripted controller, with a config.ini of its own.
class CmdDialogLogicTest : public ScriptedLinkTest
{
protected:
    std::vector<ShownLine> Lines() const
    {
        std::vector<ShownLine> lines;
        for (int i = 0; i < logic.LineCount(); ++i)
            lines.push_back({logic.LineAt(i).text, logic.LineAt(i).colour});
        return lines;
    }

    ShownLine LastLine(int fromEnd = 0) const
    {
        // fromEnd counts back from the last line, so 0 is the last line and 1 the one before it.
        const CCmdDialogLogic::Line line = logic.LineAt(logic.LineCount() - 1 - fromEnd);
        return {line.text, line.colour};
    }

    // Sends commands that the controller answers with "0".
    void Send(std::initializer_list<const char*> commands)
    {
        for (const char* command : commands) {
            // The reply is scripted before the entry is sent, so it is already in place when the
            // logic queries.
            vek.SetReply(command, "0");
            logic.SendEntry(command);
        }
    }

    TemporaryConfig config;
    CCmdDialogLogic logic{link, config.Path()};
};

TEST_F(CmdDialogLogicTest, CommandsAndRepliesAreColouredByTheControllersAnswer)
{
    struct Case
    {
        const char* what;
        std::string command;
        std::string reply;
        bool offline;
        int status;
        Rgb commandColour;
        Rgb replyColour;
    };
    // The reply is one character under kReplySize, the longest that is shown uncut (see the cut
    // test below).
    const std::string longReply(CCmdDialogLogic::kReplySize - 1, '7');
    // The table shows these rules. A reply that begins with "Unrecognized command:" (exact case,
    // at the start) turns both lines red. An empty reply turns both red unless the entry begins
    // with P, p, I, i, M or m. A timed-out exchange or an offline link is treated like an empty
    // reply. Otherwise, "warn" in any case makes the reply yellow, even beside "error". "err" or
    // "fail", even inside a word, makes it red. Anything else is green.
    const Case cases[] = {
        {"refused", "abc", "Unrecognized command: abc", false, 0, kRed, kRed},
        {"refusal prefix alone", "abc", "Unrecognized command:", false, 0, kRed, kRed},
        {"refusal needs the colon", "abc", "Unrecognized command", false, 0, kWhite, kGreen},
        {"refusal prefix is matched in its case", "abc", "unrecognized command: abc", false, 0, kWhite,
         kGreen},
        {"refusal prefix later in the reply", "abc", "x Unrecognized command: abc", false, 0, kWhite, kGreen},
        {"variable read", "I100", "0", false, 0, kWhite, kGreen},
        {"motor command, empty reply", "#1j+", "", false, 0, kRed, kRed},
        {"P read, empty reply", "P1", "", false, 0, kWhite, kGreen},
        {"p read, empty reply", "p1", "", false, 0, kWhite, kGreen},
        {"i read, empty reply", "i100", "", false, 0, kWhite, kGreen},
        {"m read, empty reply", "m100", "", false, 0, kWhite, kGreen},
        {"M read, empty reply", "M100", "", false, 0, kWhite, kGreen},
        {"Q is no variable read", "Q1", "", false, 0, kRed, kRed},
        {"the entry is taken as typed", " I100", "", false, 0, kRed, kRed},
        {"empty entry", "", "", false, 0, kRed, kRed},
        {"warning", "#1j+", "Warning: soft limit", false, 0, kWhite, kYellow},
        {"error", "#1j+", "Error 12", false, 0, kWhite, kRed},
        {"failure", "#1j+", "Failed to move", false, 0, kWhite, kRed},
        {"words in upper case", "#1j+", "WARN", false, 0, kWhite, kYellow},
        {"a warning wins over an error", "#1j+", "error, then warning", false, 0, kWhite, kYellow},
        {"err inside a word", "#1j+", "Interrupted", false, 0, kWhite, kRed},
        {"other reply", "ver", "VEK:20230621", false, 0, kWhite, kGreen},
        {"longest reply", "#1p", longReply, false, 0, kWhite, kGreen},
        {"failed exchange, variable read", "I100", "", false, VEK_E_TIMEOUT, kWhite, kGreen},
        {"failed exchange, motor command", "#1j+", "", false, VEK_E_TIMEOUT, kRed, kRed},
        {"offline, variable read", "I100", "", true, 0, kWhite, kGreen},
        {"offline, motor command", "#1j+", "", true, 0, kRed, kRed},
    };
    OpenLink();
    logic.AppendWelcomeLine();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case resets the scripted controller, so Calls holds only this case's query.
        vek.Reset();
        vek.SetReply(c.command, c.reply, c.status);
        // The same link serves every case, so the offline flag is set or cleared each time.
        if (c.offline)
            link.SetOffline();
        else
            link.ClearOffline();
        const int before = logic.LineCount();

        logic.SendEntry(QString::fromStdString(c.command));

        ASSERT_EQ(logic.LineCount(), before + 2) << "the reply line is added also when empty";
        EXPECT_EQ(LastLine(1), (ShownLine{QString::fromStdString(c.command), c.commandColour}));
        // Offline nothing is asked and the reply is empty.
        const QString reply = c.offline ? QString() : QString::fromStdString(c.reply);
        EXPECT_EQ(LastLine(), (ShownLine{reply, c.replyColour}));
        // After every send the history position is back at the end of the transcript.
        EXPECT_EQ(logic.HistoryPosition(), logic.LineCount());
        if (c.offline)
            EXPECT_THAT(vek.Calls(), IsEmpty());
        else
            EXPECT_THAT(vek.Calls(), ElementsAre("vek_get_response(1,\"" + c.command + "\",4096)"));
    }
}

TEST_F(CmdDialogLogicTest, AReplyLongerThanTheBufferIsCutToIt)
{
    OpenLink();
    // The 5000-character reply is longer than kReplySize, so the shown reply keeps kReplySize - 1
    // characters and stays green.
    vek.SetReply("#1p", std::string(5000, '7'));
    logic.SendEntry("#1p");
    EXPECT_EQ(LastLine(), (ShownLine{QString(CCmdDialogLogic::kReplySize - 1, '7'), kGreen}));
}

TEST_F(CmdDialogLogicTest, AnnouncesEachCommandAsTwoAppendedLines)
{
    OpenLink();
    logic.AppendWelcomeLine();
    std::vector<std::pair<int, int>> appended;
    int resets = 0;
    // linesAppended carries the index of the first new line and the count; transcriptReset is
    // raised on clearing.
    QObject::connect(&logic, &CCmdDialogLogic::linesAppended,
                     [&](int first, int count) { appended.emplace_back(first, count); });
    QObject::connect(&logic, &CCmdDialogLogic::transcriptReset, [&] { ++resets; });

    Send({"I100", "I101"});
    logic.AppendWelcomeLine();
    logic.ClearScreen();

    // Traced: each Send appends two lines, at 1 and then at 3, and the second welcome line appends
    // one at 5. ClearScreen raises a reset rather than an append, even though it leaves a welcome
    // line.
    EXPECT_THAT(appended, ElementsAre(std::pair(1, 2), std::pair(3, 2), std::pair(5, 1)));
    EXPECT_EQ(resets, 1);
}

TEST_F(CmdDialogLogicTest, OneCommandSentUpPutsItIntoTheEntryAndDownKeepsIt)
{
    OpenLink();
    logic.AppendWelcomeLine();
    Send({"I100"});
    ASSERT_EQ(logic.LineCount(), 3);

    // With welcome, I100 and 0, the position is 3, and Back steps to 1. Forward would reach 3, the
    // count, so it stays on 1 and gives I100 again.
    EXPECT_EQ(logic.HistoryBack(), "I100");
    EXPECT_EQ(logic.HistoryPosition(), 1);
    EXPECT_EQ(logic.HistoryForward(), "I100");
    EXPECT_EQ(logic.HistoryPosition(), 1);
}

TEST_F(CmdDialogLogicTest, HistoryStepsTwoLinesAndStopsAtBothEnds)
{
    OpenLink();
    logic.AppendWelcomeLine();
    Send({"I100", "I200", "I300"}); // commands at 1, 3, 5; seven lines

    std::vector<std::optional<QString>> back;
    for (int i = 0; i < 4; ++i)
        back.push_back(logic.HistoryBack());
    // Back from 7 visits 5, 3 and 1, then stays on 1 at the start.
    EXPECT_THAT(back, ElementsAre("I300", "I200", "I100", "I100"));

    std::vector<std::optional<QString>> forward;
    for (int i = 0; i < 3; ++i)
        forward.push_back(logic.HistoryForward());
    // Forward visits 3 and 5, and 5 is the count minus 2, so the third step stays there.
    EXPECT_THAT(forward, ElementsAre("I200", "I300", "I300"));
    EXPECT_EQ(logic.HistoryPosition(), 5);
}

TEST_F(CmdDialogLogicTest, HistoryKeysDoNothingWithTheWelcomeLineAlone)
{
    OpenLink();
    logic.AppendWelcomeLine();
    // With only the welcome line, both keys would leave the transcript, so they return nullopt and
    // the position stays at 1.
    EXPECT_EQ(logic.HistoryBack(), std::nullopt);
    EXPECT_EQ(logic.HistoryForward(), std::nullopt);
    EXPECT_EQ(logic.HistoryPosition(), 1);

    logic.ClearScreen();
    EXPECT_EQ(logic.HistoryBack(), std::nullopt);
}

TEST_F(CmdDialogLogicTest, AReconnectionShiftsTheAlternationButTheKeysStillStepTwo)
{
    OpenLink();
    logic.AppendWelcomeLine();
    Send({"I100"});
    logic.AppendWelcomeLine(); // lines: welcome, I100, 0, welcome

    // The returned texts show which indices are visited: 1 (I100), 3 (the new welcome line), 2
    // (the reply, the count minus 2), and then 1 again.
    EXPECT_EQ(logic.HistoryBack(), "I100");
    EXPECT_EQ(logic.HistoryForward(), kSucceedText) << "1 + 2 is the new welcome line";
    EXPECT_EQ(logic.HistoryForward(), "0") << "at the end the position is the count - 2, the reply";
    EXPECT_EQ(logic.HistoryBack(), "I100") << "from 2 back to 1, not to the welcome line at 0";
}

TEST_F(CmdDialogLogicTest, CopyAllTakesTheLinesBeforeTheHistoryPosition)
{
    OpenLink();
    logic.AppendWelcomeLine();
    Send({"I100", "I200"});
    // Each line is followed by CRLF, and at position 5 all five lines are copied.
    EXPECT_EQ(logic.CopyAll(), kSucceedText + "\r\nI100\r\n0\r\nI200\r\n0\r\n");

    logic.HistoryBack(); // position 3
    EXPECT_EQ(logic.CopyAll(), kSucceedText + "\r\nI100\r\n0\r\n");
    logic.HistoryBack(); // position 1
    EXPECT_EQ(logic.CopyAll(), kSucceedText + "\r\n");
}

TEST_F(CmdDialogLogicTest, ContextMenuNeedsASelectedLineUpToTheHistoryPosition)
{
    OpenLink();
    logic.AppendWelcomeLine();
    // -1 stands for no selected line.
    EXPECT_FALSE(logic.IsContextMenuAllowed(-1)) << "nothing selected";
    EXPECT_TRUE(logic.IsContextMenuAllowed(0));
    EXPECT_TRUE(logic.IsContextMenuAllowed(1)) << "the position itself counts";

    Send({"I100", "I200"}); // five lines, position 5
    // A selected line is allowed from index 0 up to the history position, inclusive.
    EXPECT_TRUE(logic.IsContextMenuAllowed(4));
    logic.HistoryBack(); // position 3
    EXPECT_TRUE(logic.IsContextMenuAllowed(3));
    EXPECT_FALSE(logic.IsContextMenuAllowed(4));
}

TEST_F(CmdDialogLogicTest, ClearScreenLeavesTheBuiltInWelcomeLineOfTheLinksState)
{
    // The installer's texts are present, but ClearScreen ignores them and leaves the built-in
    // text.
    config.Write(
        "[PublicInfo]\nLinkSucceed=Hello from the installer\nLinkFailed=No link, says the installer\n");
    OpenLink();
    logic.AppendWelcomeLine();
    Send({"I100", "I200"});
    logic.HistoryBack();

    logic.ClearScreen();
    EXPECT_THAT(Lines(), ElementsAre(ShownLine{kSucceedText, kWhite}));
    EXPECT_EQ(logic.HistoryPosition(), 1);

    // Offline, Send does not query. ClearScreen then picks the failure text in orange.
    link.SetOffline();
    Send({"I100"});
    logic.ClearScreen();
    EXPECT_THAT(Lines(), ElementsAre(ShownLine{kFailedText, kOrange}));
    EXPECT_EQ(logic.HistoryPosition(), 1);
    EXPECT_EQ(logic.CopyAll(), kFailedText + "\r\n");
}

TEST_F(CmdDialogLogicTest, WelcomeLineComesFromConfigIniWhenItHoldsAText)
{
    struct Case
    {
        const char* what;
        std::string config;
        bool offline;
        ShownLine line;
    };
    // The section and key names match in any case. An empty value or a missing file falls back to
    // the built-in texts.
    const Case cases[] = {
        {"installer's text, live",
         "[PublicInfo]\nLinkSucceed=Hello\nLinkFailed=Sorry\n",
         false,
         {"Hello", kWhite}},
        {"installer's text, offline",
         "[PublicInfo]\nLinkSucceed=Hello\nLinkFailed=Sorry\n",
         true,
         {"Sorry", kOrange}},
        {"keys matched in any case", "[publicinfo]\nlinksucceed=Hello\n", false, {"Hello", kWhite}},
        {"empty key", "[PublicInfo]\nLinkSucceed=\n", false, {kSucceedText, kWhite}},
        {"no file", "", false, {kSucceedText, kWhite}},
        {"no file, offline", "", true, {kFailedText, kOrange}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own config and a new logic object, which reads the path it is given.
        TemporaryConfig own;
        // An empty config string means no file is written.
        if (!c.config.empty())
            own.Write(c.config);
        CCmdDialogLogic terminal(link, own.Path());
        if (c.offline)
            link.SetOffline();
        else
            link.ClearOffline();

        terminal.AppendWelcomeLine();

        ASSERT_EQ(terminal.LineCount(), 1);
        EXPECT_EQ((ShownLine{terminal.LineAt(0).text, terminal.LineAt(0).colour}), c.line);
    }
}

TEST_F(CmdDialogLogicTest, WelcomeLineFollowsTheOfflineFlagNotTheOpenFlag)
{
    // Never opened and not offline: the success text, as the flag says.
    logic.AppendWelcomeLine();
    ASSERT_FALSE(link.IsOpen());
    EXPECT_EQ(LastLine(), (ShownLine{kSucceedText, kWhite}));

    OpenLink();
    link.SetOffline();
    logic.AppendWelcomeLine();
    EXPECT_EQ(LastLine(), (ShownLine{kFailedText, kOrange}));
}

TEST_F(CmdDialogLogicTest, AMissingWelcomeEntryIsWrittenEmptyForTheInstaller)
{
    logic.AppendWelcomeLine();
    // The entry is added empty, while the line still shows the built-in text.
    EXPECT_THAT(config.Read(), HasSubstr("LinkSucceed="));
    EXPECT_EQ(LastLine().text, kSucceedText);
}

TEST_F(CmdDialogLogicTest, LinesOutsideTheTranscriptReadAsEmpty)
{
    logic.AppendWelcomeLine();
    // Indices -1 and 1 both fall outside a one-line transcript.
    EXPECT_TRUE(logic.LineAt(-1).text.isEmpty());
    EXPECT_TRUE(logic.LineAt(1).text.isEmpty());
}

} // namespace
