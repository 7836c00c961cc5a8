/*
 * Checks the output log dialog by reading its QTextEdit back. Runs splits the document into
 * stretches of one colour and weight, PaintCounter counts viewport paints, and LastLineVisible
 * tests whether the text's end lies inside the viewport. The tests append text in the IOutputLog
 * colours and check line breaks, formatting, scrolling, painting, and that the log takes no typing
 * and shows no menu. The last test checks that a CErrPane is the context's output log while it
 * lives and clears it when destroyed.
 */
#include "terminal/ErrControlDlg.h"

#include "terminal/ErrPane.h"
#include "tests/terminal/TerminalTestSupport.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <gmock/gmock.h>
#include <memory>
#include <vector>

using ::testing::ElementsAre;

namespace {

// The colours come from IOutputLog, so the tests follow whatever values the log interface defines.
constexpr Rgb kBlack = IOutputLog::kProgress;
constexpr Rgb kRed = IOutputLog::kFailure;
constexpr Rgb kBlue = IOutputLog::kInformation;

// A stretch of the log with one format.
struct TextRun
{
    QString text;
    Rgb colour;
    bool bold;

    // Defaulted equality lets ElementsAre compare runs field by field.
    bool operator==(const TextRun&) const = default;
};

// gtest finds this PrintTo by argument lookup, so a failed match prints text, colour and weight
// rather than raw bytes.
void PrintTo(const TextRun& run, std::ostream* out)
{
    PrintTo(ShownLine{run.text, run.colour}, out);
    *out << (run.bold ? " bold" : " plain");
}

// A fragment is a stretch with one char format inside a block, so line breaks never appear in a
// run's text.
std::vector<TextRun> Runs(const QTextEdit& view)
{
    std::vector<TextRun> runs;
    for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QColor colour = fragment.charFormat().foreground().color();
            runs.push_back({fragment.text(), MakeRgb(colour.red(), colour.green(), colour.blue()),
                            fragment.charFormat().fontWeight() == QFont::Bold});
        }
    }
    return runs;
}

// Counts the paints a widget gets.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    // Returning false lets the paint still reach the viewport; the filter only counts.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

class ErrControlDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dialog.resize(360, 120);
        dialog.show();
    }

    QTextEdit& View() const { return *dialog.LogView(); }

    // cursorRect of a cursor at the document's end gives the last line's rectangle in viewport
    // coordinates.
    bool LastLineVisible() const
    {
        QTextCursor end(View().document());
        end.movePosition(QTextCursor::End);
        return View().viewport()->rect().contains(View().cursorRect(end));
    }

    CErrControlDlg dialog;
};

// Each \r\n becomes one paragraph break, and every append is bold in its own colour whatever came
// before it.
TEST_F(ErrControlDlgTest, AppendsKeepTheirColoursInBold)
{
    dialog.AppendOutput("Compiling...", kBlack);
    dialog.AppendOutput("\r\nCompile failed!\r\n", kRed);
    dialog.AppendOutput("3 programs", kBlue);

    EXPECT_EQ(View().toPlainText(), "Compiling...\nCompile failed!\n3 programs")
        << "\\r\\n is one line break";
    EXPECT_THAT(Runs(View()),
                ElementsAre(TextRun{"Compiling...", kBlack, true}, TextRun{"Compile failed!", kRed, true},
                            TextRun{"3 programs", kBlue, true}));
}

// The click moves the cursor to the start, and a strike-out format is merged onto a selection. The
// append must still go to the end and carry none of that format.
TEST_F(ErrControlDlgTest, AnAppendAfterTheUserClickedOrSelectedGoesToTheEnd)
{
    dialog.AppendOutput("first line\r\nsecond line\r\n", kBlack);
    QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    ASSERT_EQ(View().textCursor().position(), 0) << "the click put the cursor at the start";
    QTextCursor selection = View().textCursor();
    selection.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    View().setTextCursor(selection); // the user selected "first"
    QTextCharFormat strikeOut;
    strikeOut.setFontStrikeOut(true);
    View().mergeCurrentCharFormat(strikeOut);

    dialog.AppendOutput("Download failed!", kRed);

    EXPECT_EQ(View().toPlainText(), "first line\nsecond line\nDownload failed!");
    const std::vector<TextRun> runs = Runs(View());
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.back(), (TextRun{"Download failed!", kRed, true}));
    QTextCursor end(View().document());
    end.movePosition(QTextCursor::End);
    EXPECT_FALSE(end.charFormat().fontStrikeOut());
}

// The bar is set to the top, so only the append can bring it back to the end.
TEST_F(ErrControlDlgTest, TheLastLineIsVisibleAfterAnAppend)
{
    for (int i = 0; i < 40; ++i)
        dialog.AppendOutput(QString("step %1\r\n").arg(i), kBlack);
    View().verticalScrollBar()->setValue(0);

    dialog.AppendOutput("done", kBlue);

    const QScrollBar* bar = View().verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_TRUE(LastLineVisible());
}

TEST_F(ErrControlDlgTest, AnAppendIsPaintedBeforeItReturns)
{
    // Flushing pending events first means any paint counted comes from the append, with no event
    // loop run in between.
    QCoreApplication::processEvents();
    PaintCounter counter;
    View().viewport()->installEventFilter(&counter);

    dialog.AppendOutput("Downloading program 3...\r\n", kBlack);

    EXPECT_GT(counter.paints, 0) << "no event loop runs while a long operation holds the thread";
    View().viewport()->removeEventFilter(&counter);
}

TEST_F(ErrControlDlgTest, ClearOutputEmptiesTheLog)
{
    dialog.AppendOutput("old\r\n", kRed);
    dialog.ClearOutput();
    EXPECT_TRUE(View().toPlainText().isEmpty());

    dialog.AppendOutput("new", kBlack);
    EXPECT_THAT(Runs(View()), ElementsAre(TextRun{"new", kBlack, true}));
}

TEST_F(ErrControlDlgTest, IsAReadOnlyLogWithItsVerticalBarAlwaysShown)
{
    dialog.AppendOutput("short", kBlack);
    EXPECT_TRUE(View().isReadOnly());
    EXPECT_TRUE(View().verticalScrollBar()->isVisible());

    View().setFocus();
    QTest::keyClicks(&View(), "typed");
    QTest::keyClick(&View(), Qt::Key_Return);
    QTest::keyClick(&View(), Qt::Key_Escape);
    EXPECT_EQ(View().toPlainText(), "short");
    EXPECT_TRUE(dialog.isVisible()) << "Enter and Escape do not close it";
}

// The event is sent straight to the viewport; if it comes back accepted, Qt does not pass it on to
// a parent that could open its own menu.
TEST_F(ErrControlDlgTest, ARightClickOpensNoMenu)
{
    dialog.AppendOutput("some output", kBlack);
    bool popupSeen = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popupSeen = true;
            popup->close();
        }
    });
    const QPoint pos(10, 10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, View().viewport()->mapToGlobal(pos));
    QApplication::sendEvent(View().viewport(), &event);
    QCoreApplication::processEvents();

    EXPECT_FALSE(popupSeen);
    EXPECT_TRUE(event.isAccepted()) << "nobody above shows a menu in its place";
}

TEST(ErrPane, IsTheOutputWindowAndTheApplicationsLogWhileItLives)
{
    CControllerLink link(kScriptedLibrary);
    CTestAppContext context(link);
    auto pane = std::make_unique<CErrPane>(context.Get());

    EXPECT_EQ(pane->windowTitle(), "Output window");
    EXPECT_EQ(pane->objectName(), "CErrPane");
    EXPECT_EQ(pane->widget(), &pane->Dialog());
    // The pane registers its log with the context when built, and the context's pointer must be
    // cleared when the pane is destroyed.
    ASSERT_EQ(context.Get().OutputLog(), &pane->Log());

    context.Get().OutputLog()->AppendOutput("\r\nCompile Success!\r\n", kBlack);
    // A leading and trailing \r\n each become one newline in the plain text.
    EXPECT_EQ(pane->Dialog().LogView()->toPlainText(), "\nCompile Success!\n");

    pane.reset();
    EXPECT_EQ(context.Get().OutputLog(), nullptr);
}

} // namespace
