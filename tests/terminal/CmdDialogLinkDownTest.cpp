/*
 * Checks the terminal logic while the link's health monitor says the controller is not answering.
 * SetUp opens the scripted link, gives the logic a health monitor and adds the welcome line.
 * LoseController then drives the monitor into NotAnswering with timed-out queries and clears the
 * script. A command typed in that state is kept in the history and shown with a red notice, but it
 * never reaches the controller. Once the monitor sees a success, only commands sent from then on
 * go out.
 */
#include "link/ui/LinkHealthMonitor.h"
#include "terminal/CmdDialogLogic.h"
#include "terminal/TerminalTexts.h"
#include "tests/terminal/TerminalTestSupport.h"

#include <QCoreApplication>
#include <gmock/gmock.h>
#include <memory>

using ::testing::IsEmpty;

namespace {

// The terminal beside the link's health: what is typed while the controller
// does not answer stays unsent, and nothing of it goes out afterwards.
class CmdDialogLinkDownTest : public ScriptedLinkTest
{
protected:
    void SetUp() override
    {
        OpenLink();
        health = std::make_unique<CLinkHealthMonitor>(link);
        logic.SetLinkHealth(health.get());
        logic.AppendWelcomeLine();
    }

    // Two calls that time out: the controller is not answering.
    void LoseController()
    {
        // The scripted controller gives P1 an empty reply with VEK_E_TIMEOUT.
        vek.SetReply("P1", "", VEK_E_TIMEOUT);
        std::string reply;
        link.Query("P1", reply);
        // The assertion below expects these two failed calls to be enough for NotAnswering.
        link.Query("P1", reply);
        QCoreApplication::processEvents();
        ASSERT_EQ(health->State(), ELinkState::NotAnswering);
        // Reset also clears the recorded calls, so the tests' Calls() holds only what the logic
        // sends afterwards.
        vek.Reset();
    }

    TemporaryConfig config;
    CCmdDialogLogic logic{link, config.Path()};
    std::unique_ptr<CLinkHealthMonitor> health;
};

TEST_F(CmdDialogLinkDownTest, ACommandTypedWhileNotAnsweringIsNotSentAndSaysSo)
{
    LoseController();
    logic.SendEntry("J+");

    EXPECT_THAT(vek.Calls(), IsEmpty());
    // Three lines are shown: the welcome line, the typed command and the notice. No reply line is
    // added.
    ASSERT_EQ(logic.LineCount(), 3);
    EXPECT_EQ(logic.LineAt(1).text, "J+");
    EXPECT_EQ(logic.LineAt(2).text, TerminalTexts().Text(39520));
    EXPECT_EQ(logic.LineAt(2).colour, CCmdDialogLogic::kRed);
    EXPECT_EQ(logic.HistoryBack(), QString("J+")) << "the unsent command is still in the history";
}

TEST_F(CmdDialogLinkDownTest, OnceTheControllerAnswersAgainOnlyNewCommandsGo)
{
    LoseController();
    logic.SendEntry("J+");
    // A successful call outcome returns the monitor to Connected. The J+ typed earlier is not
    // resent, so only the P1 query is recorded.
    health->OnCallOutcome(true);
    QCoreApplication::processEvents();
    ASSERT_EQ(health->State(), ELinkState::Connected);

    vek.SetReply("P1", "0");
    logic.SendEntry("P1");
    EXPECT_EQ(vek.Calls(), std::vector<std::string>{"vek_get_response(1,\"P1\",4096)"});
}

} // namespace
