/*
 * Drives the command terminal through real Qt input and reads back what it shows. A scripted link
 * answers the commands, and keys and right clicks reach the widgets the way the window system
 * sends them. The tests then check the transcript list, the entry, the clipboard and the scroll
 * bar. CmdDialogTest scripts the replies to I100 and I200 before it builds each dialog, so they
 * are ready from the first command. CmdPaneTest checks the same dialog hosted in a pane built from
 * a test app context. ShownLines and RightClick turn widget state into plain values that gmock
 * matchers compare.
 */
#include "terminal/CmdDialog.h"

#include "app/ui/ListColorBox.h"
#include "terminal/CmdPane.h"
#include "tests/terminal/TerminalTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gmock/gmock.h>
#include <memory>
#include <optional>
#include <vector>

using ::testing::ElementsAre;

namespace {

// The expected colours come from the logic class itself, so the tests check which colour is chosen
// rather than a literal value.
constexpr Rgb kWhite = CCmdDialogLogic::kWhite;
constexpr Rgb kRed = CCmdDialogLogic::kRed;
constexpr Rgb kGreen = CCmdDialogLogic::kGreen;

// This is the built-in welcome text; it is shown on opening and again after a clear screen.
const QString kSucceedText = "Welcome to use Halvoran Intelligent motion controller connection Success!";

// Alpha is dropped, so a widget's QColor compares equal to the logic's Rgb values built by
// MakeRgb.
Rgb RgbOf(const QColor& colour)
{
    return MakeRgb(colour.red(), colour.green(), colour.blue());
}

// Reads the rows in order as text plus colour, giving ElementsAre one value for each line.
std::vector<ShownLine> ShownLines(const CListColorBox& list)
{
    std::vector<ShownLine> lines;
    for (int i = 0; i < list.GetCount(); ++i)
        lines.push_back({list.GetText(i), RgbOf(list.GetLineColour(i))});
    return lines;
}

// The popup a right click opened: its commands, in order.
struct MenuSeen
{
    std::vector<int> ids;
    std::vector<QString> texts;
};

// Right-clicks target at pos the way the window system does and reports the
// menu that opened, if any, after choosing the command choose (0: none).
std::optional<MenuSeen> RightClick(QWidget* target, QPoint pos, int choose = 0)
{
    std::optional<MenuSeen> seen;
    // Queued before the event is sent, so it runs from the next event loop that turns: one the
    // popup runs, or the processEvents call below.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        seen.emplace();
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            // The command id sits in each action's data(), and the text is kept beside it so tests
            // can check both.
            seen->ids.push_back(action->data().toInt());
            seen->texts.push_back(action->text());
            if (action->data().toInt() == choose)
                chosen = action;
        }
        if (chosen != nullptr)
            chosen->trigger();
        // Closing the menu ends the right click whether or not a command was triggered.
        menu->close();
    });
    // A Mouse-reason event carrying both local and global positions lets the widget's own mapping
    // from position to line run.
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, target->mapToGlobal(pos));
    QApplication::sendEvent(target, &event);
    QCoreApplication::processEvents(); // runs the check also when nothing opened
    return seen;
}

class CmdDialogTest : public ScriptedLinkTest
{
protected:
    void SetUp() override
    {
        OpenLink();
        // Both scripted replies are "0", which the dialog shows in green under the echoed command.
        vek.SetReply("I100", "0");
        vek.SetReply("I200", "0");
        // The temporary config path keeps the dialog away from the config beside the executable.
        dialog = std::make_unique<CCmdDialog>(link, nullptr, config.Path());
        // At this size, the 40 commands in the scrolling test overflow the transcript, as that
        // test asserts through a non-zero bar maximum.
        dialog->resize(420, 320);
        dialog->show();
    }

    CListColorBox* Transcript() const { return dialog->Transcript(); }
    QLineEdit* Entry() const { return dialog->Entry(); }

    // Focus, typed keys and Return go through the same key handling a user does, unlike calling
    // SendEntry.
    void Type(const QString& command)
    {
        Entry()->setFocus();
        QTest::keyClicks(Entry(), command);
        QTest::keyClick(Entry(), Qt::Key_Return);
    }

    std::optional<MenuSeen> RightClickLine(int line, int choose = 0)
    {
        // The click lands on the centre of the line's rectangle in viewport coordinates, the
        // widget the list takes mouse events on.
        return RightClick(Transcript()->viewport(), Transcript()->LineRect(line).center(), choose);
    }

    TemporaryConfig config;
    std::unique_ptr<CCmdDialog> dialog;
};

TEST_F(CmdDialogTest, OpensWithTheWelcomeLineOnTheBlueBackground)
{
    EXPECT_THAT(ShownLines(*Transcript()), ElementsAre(ShownLine{kSucceedText, kWhite}));
    // The viewport's Base palette role carries the transcript's background colour.
    EXPECT_EQ(Transcript()->viewport()->palette().color(QPalette::Base), QColor(0, 100, 200));
    EXPECT_FALSE(Transcript()->HasSeparatorLines());
    EXPECT_GT(Entry()->geometry().top(), Transcript()->geometry().bottom()) << "the entry lies below";
}

// Each send adds two lines: the command in white and its reply in green. The link records one
// get_response call with the command and a 4096 buffer.
TEST_F(CmdDialogTest, EnterInTheEntrySendsItAndEmptiesIt)
{
    Type("I100");

    EXPECT_TRUE(Entry()->text().isEmpty());
    EXPECT_THAT(ShownLines(*Transcript()), ElementsAre(ShownLine{kSucceedText, kWhite},
                                                       ShownLine{"I100", kWhite}, ShownLine{"0", kGreen}));
    EXPECT_THAT(vek.Calls(), ElementsAre(R"(vek_get_response(1,"I100",4096))"));
}

// Enter must reach the send path from the entry, from the transcript and from the dialog itself.
// Each round adds exactly two lines, starting at the count before it, and leaves the dialog open.
TEST_F(CmdDialogTest, EnterAnywhereInTheDialogSends)
{
    struct Case
    {
        const char* what;
        QWidget* target;
        Qt::Key key;
    };
    const Case cases[] = {
        {"keypad Enter in the entry", Entry(), Qt::Key_Enter},
        {"Enter in the transcript", Transcript(), Qt::Key_Return},
        {"Enter on the dialog", dialog.get(), Qt::Key_Return},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = Transcript()->GetCount();
        Entry()->setText("I200");
        c.target->setFocus();
        QTest::keyClick(c.target, c.key);
        EXPECT_TRUE(Entry()->text().isEmpty());
        ASSERT_EQ(Transcript()->GetCount(), before + 2);
        EXPECT_EQ(Transcript()->GetText(before), "I200");
        EXPECT_TRUE(dialog->isVisible());
    }
}

// An empty command still produces two lines, both red.
TEST_F(CmdDialogTest, AnEmptyEnterShowsAnEmptyRedCommandAndReply)
{
    Type("");
    EXPECT_THAT(ShownLines(*Transcript()),
                ElementsAre(ShownLine{kSucceedText, kWhite}, ShownLine{"", kRed}, ShownLine{"", kRed}));
}

// Up recalls the newest command, and Down past the newest keeps it in the entry rather than
// clearing it.
TEST_F(CmdDialogTest, UpAndDownPutCommandsIntoTheEntry)
{
    Type("I100");
    QTest::keyClick(Entry(), Qt::Key_Up);
    EXPECT_EQ(Entry()->text(), "I100");
    QTest::keyClick(Entry(), Qt::Key_Down);
    EXPECT_EQ(Entry()->text(), "I100") << "down at the end keeps the last command";

    Entry()->clear();
    Type("I200");
    Transcript()->setFocus();
    // With I100 then I200 sent, two Ups from the transcript step back to I100.
    QTest::keyClick(Transcript(), Qt::Key_Up);
    QTest::keyClick(Transcript(), Qt::Key_Up);
    EXPECT_EQ(Entry()->text(), "I100") << "the keys browse from the transcript too";
}

TEST_F(CmdDialogTest, EscapeAndEnterNeverCloseIt)
{
    QTest::keyClick(Entry(), Qt::Key_Escape);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    QTest::keyClick(Entry(), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
}

// The welcome line plus two commands and their replies give five lines and history position 5.
// Each Up moves the position back two lines, so 5 becomes 3 and then 1. The menu opens only for a
// selection at or before that position.
TEST_F(CmdDialogTest, ContextMenuOpensOnlyWithASelectedLineUpToTheHistoryPosition)
{
    EXPECT_EQ(RightClickLine(0), std::nullopt) << "nothing selected";

    Transcript()->SetCurSel(0);
    const std::optional<MenuSeen> menu = RightClickLine(0);
    ASSERT_NE(menu, std::nullopt);
    EXPECT_THAT(menu->ids, ElementsAre(224, 222, 33410));
    EXPECT_THAT(menu->texts, ElementsAre("Copy all data", "Copy current row data", "Clear screen"));

    Type("I100");
    Type("I200"); // five lines, position 5
    QTest::keyClick(Entry(), Qt::Key_Up);
    QTest::keyClick(Entry(), Qt::Key_Up); // position 1
    Transcript()->SetCurSel(2);
    EXPECT_EQ(RightClickLine(2), std::nullopt) << "the selection lies past the history position";
    Transcript()->SetCurSel(1);
    EXPECT_NE(RightClickLine(1), std::nullopt);
}

TEST_F(CmdDialogTest, CopyAllAfterBrowsingCopiesTheLinesBeforeThePosition)
{
    Type("I100");
    Type("I200");
    QTest::keyClick(Entry(), Qt::Key_Up); // position 3
    Transcript()->SetCurSel(0);

    RightClickLine(0, CCmdDialog::kCopyAllCommand);

    EXPECT_EQ(QApplication::clipboard()->text(), kSucceedText + "\r\nI100\r\n0\r\n");
}

// The config is written after the dialog was built. Clearing still shows the built-in welcome text
// in white, and the history position returns to 1, just past that line.
TEST_F(CmdDialogTest, ClearScreenFromTheMenuLeavesOneWelcomeLine)
{
    config.Write("[PublicInfo]\nLinkSucceed=Installer's hello\n");
    Type("I100");
    Transcript()->SetCurSel(1);

    RightClickLine(1, CCmdDialog::kClearScreenCommand);

    EXPECT_THAT(ShownLines(*Transcript()), ElementsAre(ShownLine{kSucceedText, kWhite}));
    EXPECT_EQ(dialog->Logic().HistoryPosition(), 1);
}

// Forty commands make 81 lines. Scrolling to the top first proves that the send itself brings the
// last line back into view.
TEST_F(CmdDialogTest, SendingScrollsTheLastLineIntoView)
{
    for (int i = 0; i < 40; ++i)
        Type("I100");
    Transcript()->SetTopIndex(0);

    Type("I200");

    const QScrollBar* bar = Transcript()->verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    const QRect last = Transcript()->LineRect(Transcript()->GetCount() - 1);
    EXPECT_TRUE(Transcript()->viewport()->rect().contains(last)) << "last line at " << last.y();
}

// The pane builds its own dialog from the app context, so tests reach it only through Dialog().
class CmdPaneTest : public ScriptedLinkTest
{
protected:
    void SetUp() override
    {
        OpenLink();
        pane = std::make_unique<CCmdPane>(context.Get());
        pane->resize(420, 320);
        pane->show();
    }

    CCmdDialog& Dialog() const { return pane->Dialog(); }

    CTestAppContext context{link};
    std::unique_ptr<CCmdPane> pane;
};

TEST_F(CmdPaneTest, IsTheTerminalPaneFilledByTheDialog)
{
    EXPECT_EQ(pane->windowTitle(), "Terminal");
    EXPECT_EQ(pane->objectName(), "CCmdPane");
    EXPECT_EQ(pane->widget(), &Dialog());
    EXPECT_TRUE(pane->CopiedRow().isEmpty());
}

TEST_F(CmdPaneTest, KeepsTheRowCopiedLast)
{
    // SendEntry sends without key events, so the transcript holds the welcome line, the command
    // and the reply 12.5 at index 2. The copy-row command puts that reply on the clipboard, and
    // the pane keeps it.
    vek.SetReply("#1p", "12.5");
    Dialog().Entry()->setText("#1p");
    Dialog().SendEntry();
    CListColorBox* transcript = Dialog().Transcript();
    transcript->SetCurSel(2);

    RightClick(transcript->viewport(), transcript->LineRect(2).center(), CCmdDialog::kCopyRowCommand);

    EXPECT_EQ(pane->CopiedRow(), "12.5");
    EXPECT_EQ(QApplication::clipboard()->text(), "12.5");
}

// Forty commands give 81 lines, so the appended line is index 81. It is drawn in (255, 100, 0) and
// scrolled into view although the view was at the top.
TEST_F(CmdPaneTest, AReconnectionAppendsAWelcomeLineInView)
{
    for (int i = 0; i < 40; ++i) {
        Dialog().Entry()->setText("I100");
        Dialog().SendEntry();
    }
    CListColorBox* transcript = Dialog().Transcript();
    transcript->SetTopIndex(0);
    link.SetOffline();

    pane->AppendWelcomeLine();

    const int last = transcript->GetCount() - 1;
    EXPECT_EQ(last, 81);
    EXPECT_EQ(transcript->GetLineColour(last), QColor(255, 100, 0));
    EXPECT_TRUE(transcript->viewport()->rect().contains(transcript->LineRect(last)));
}

} // namespace
