/*
 * Tests CListColorBox, a list in which each line carries its own colour. It covers appending and
 * inserting, colours and selection that follow their lines through inserts and deletes, rejected
 * indexes, long lines wrapping to the width, mouse and key selection with its change signal,
 * selection fill and separators, selected text readable under a dark palette, and cost with many
 * lines. The fixture shows a 240x160 list before each test, so line geometry and painting are
 * real.
 */
#include "app/ui/ListColorBox.h"

#include <QElapsedTimer>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);
const QColor kWhite(255, 255, 255);

class ListColorBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_list.resize(240, 160);
        m_list.show();
    }

    // Reads each line's colour in order, so a whole list can be compared in one check.
    std::vector<QColor> Colours() const
    {
        std::vector<QColor> colours;
        for (int i = 0; i < m_list.GetCount(); ++i)
            colours.push_back(m_list.GetLineColour(i));
        return colours;
    }

    CListColorBox m_list;
};

TEST_F(ListColorBoxTest, InsertAtTheCountAppendsInTheGivenColour)
{
    EXPECT_EQ(m_list.AddLine("welcome", kWhite), 0);
    // Inserting at GetCount, one past the last index, appends the line and returns its index.
    EXPECT_EQ(m_list.InsertLine(m_list.GetCount(), "#1j+", kRed), 1);
    EXPECT_EQ(m_list.InsertLine(m_list.GetCount(), "reply", kGreen), 2);
    EXPECT_EQ(m_list.GetText(2), "reply");
    EXPECT_EQ(Colours(), (std::vector<QColor>{kWhite, kRed, kGreen}));
}

TEST_F(ListColorBoxTest, ColoursStayWithTheirLinesThroughInsertsAndDeletes)
{
    m_list.AddLine("a", kRed);
    m_list.AddLine("c", kGreen);
    // Inserting b at 1 gives a, b, c, and inserting top at 0 gives top, a, b, c. Then -1 appends
    // end at index 4, so the colours read green, red, white, green, red.
    EXPECT_EQ(m_list.InsertLine(1, "b", kWhite), 1);
    EXPECT_EQ(m_list.InsertLine(0, "top", kGreen), 0);
    EXPECT_EQ(m_list.InsertLine(-1, "end", kRed), 4) << "-1 appends";
    EXPECT_EQ(Colours(), (std::vector<QColor>{kGreen, kRed, kWhite, kGreen, kRed}));

    // The position monitor replaces a row by deleting and inserting it.
    ASSERT_TRUE(m_list.DeleteLine(2));
    // Deleting b (white) at 2 and inserting a red B in its place leaves the colours of the lines
    // around it unchanged.
    EXPECT_EQ(m_list.InsertLine(2, "B", kRed), 2);
    EXPECT_EQ(m_list.GetText(2), "B");
    EXPECT_EQ(Colours(), (std::vector<QColor>{kGreen, kRed, kRed, kGreen, kRed}));
}

TEST_F(ListColorBoxTest, OutOfRangeIndexesChangeNothing)
{
    m_list.AddLine("a", kRed);
    // An index of 5 lies past the count of 1, and -2 lies below the -1 that means append, so both
    // inserts return -1. Deleting 1 fails as well, and the count stays 1.
    EXPECT_EQ(m_list.InsertLine(5, "x", kGreen), -1);
    EXPECT_EQ(m_list.InsertLine(-2, "x", kGreen), -1);
    EXPECT_FALSE(m_list.DeleteLine(1));
    EXPECT_EQ(m_list.GetCount(), 1);
    EXPECT_FALSE(m_list.GetLineColour(3).isValid());
    EXPECT_TRUE(m_list.GetText(-1).isEmpty());
}

TEST_F(ListColorBoxTest, SelectionFollowsItsLine)
{
    for (const char* text : {"a", "b", "c"})
        m_list.AddLine(text, kWhite);
    m_list.SetCurSel(1);
    // Inserting above the selected b moves the selection with it from 1 to 2. Deleting that line
    // clears the selection to -1.
    m_list.InsertLine(0, "new", kWhite);
    EXPECT_EQ(m_list.GetCurSel(), 2);
    EXPECT_EQ(m_list.GetText(m_list.GetCurSel()), "b");
    m_list.DeleteLine(2);
    EXPECT_EQ(m_list.GetCurSel(), -1);
    m_list.ResetContent();
    EXPECT_EQ(m_list.GetCount(), 0);
}

TEST_F(ListColorBoxTest, LongLinesWrapIntoTallerLines)
{
    m_list.AddLine("short", kWhite);
    m_list.AddLine("", kWhite);
    m_list.AddLine(QString("word ").repeated(40), kWhite);
    // One row's height is taken from a short line. The empty line keeps that height, the 40-word
    // line needs more than three rows, and consecutive lines leave no gap between them.
    const int oneRow = m_list.LineRect(0).height();
    EXPECT_EQ(m_list.LineRect(1).height(), oneRow) << "an empty reply line is still a visible line";
    EXPECT_GT(m_list.LineRect(2).height(), 3 * oneRow);
    EXPECT_EQ(m_list.LineRect(2).top(), m_list.LineRect(1).bottom() + 1);

    // A wider list needs fewer rows for the long line and none more for
    // the short ones.
    const int narrowHeight = m_list.LineRect(2).height();
    // Widening to 600 must shrink the long line's height while the short line stays one row tall.
    m_list.resize(600, 160);
    EXPECT_LT(m_list.LineRect(2).height(), narrowHeight);
    EXPECT_EQ(m_list.LineRect(0).height(), oneRow);
}

TEST_F(ListColorBoxTest, ClicksAndKeysSelectLines)
{
    for (const char* text : {"a", "b", "c"})
        m_list.AddLine(text, kWhite);
    std::vector<int> changes;
    QObject::connect(&m_list, &CListColorBox::currentLineChanged,
                     [&changes](int i) { changes.push_back(i); });

    QTest::mouseClick(m_list.viewport(), Qt::LeftButton, {}, m_list.LineRect(1).center());
    EXPECT_EQ(m_list.GetCurSel(), 1);
    QTest::keyClick(&m_list, Qt::Key_Down);
    QTest::keyClick(&m_list, Qt::Key_Down);
    EXPECT_EQ(m_list.GetCurSel(), 2);
    QTest::keyClick(&m_list, Qt::Key_Home);
    EXPECT_EQ(m_list.GetCurSel(), 0);
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 0}));
}

TEST_F(ListColorBoxTest, DrawsSelectionFillAndSeparators)
{
    // Passing true turns separators on, and a black background makes unselected lines checkable.
    // Sampling 2 pixels inside the right edge, a line's top and bottom rows must be the separator
    // colour, its middle the background, and the selected line's middle the selection colour.
    CListColorBox separated(true);
    separated.resize(240, 160);
    separated.SetBackgroundColour(QColor(0, 0, 0));
    separated.AddLine("first", kWhite);
    separated.AddLine("second", kRed);
    separated.SetCurSel(1);
    separated.show();

    const QImage image = separated.viewport()->grab().toImage();
    const QRect first = separated.LineRect(0);
    const QRect second = separated.LineRect(1);
    EXPECT_EQ(image.pixelColor(first.right() - 2, first.top()), CListColorBox::SeparatorColour());
    EXPECT_EQ(image.pixelColor(first.right() - 2, first.bottom()), CListColorBox::SeparatorColour());
    EXPECT_EQ(image.pixelColor(first.right() - 2, first.center().y()), QColor(0, 0, 0))
        << "unselected: background";
    EXPECT_EQ(image.pixelColor(second.right() - 2, second.center().y()), CListColorBox::SelectionColour());
}

TEST_F(ListColorBoxTest, ASelectedLineStaysReadableUnderADarkLook)
{
    // A dark look's highlight text is dark: on the blue fill it would vanish.
    CListColorBox box;
    QPalette dark = box.palette();
    // Only the Active group's highlighted text is darkened. The test then finds the brightest
    // pixel of the selected line and expects a lightness above 200.
    dark.setColor(QPalette::Active, QPalette::HighlightedText, QColor(30, 30, 30));
    box.setPalette(dark);
    box.resize(240, 80);
    box.AddLine("selected line", kRed);
    box.SetCurSel(0);
    box.show();

    const QImage image = box.viewport()->grab().toImage();
    const QRect line = box.LineRect(0);
    int brightest = 0;
    for (int x = line.left(); x <= line.right(); ++x)
        for (int y = line.top(); y <= line.bottom(); ++y)
            brightest = std::max(brightest, image.pixelColor(x, y).lightness());
    EXPECT_GT(brightest, 200) << "the text is drawn light on the fill";
}

TEST_F(ListColorBoxTest, ManyLinesStayCheapToAddAndScroll)
{
    // The I/O test and the terminal add a line and scroll to it, over and
    // over; work per line must not grow with the list.
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 20000; ++i) {
        m_list.AddLine(QStringLiteral("Be tall and correct! %1").arg(i), i % 2 ? kGreen : kRed);
        m_list.ScrollToEnd();
    }
    QCoreApplication::processEvents();
    EXPECT_LT(timer.elapsed(), 8000);
    EXPECT_EQ(m_list.GetCount(), 20000);
    EXPECT_EQ(m_list.verticalScrollBar()->value(), m_list.verticalScrollBar()->maximum());
    EXPECT_EQ(m_list.LineAt(QPoint(10, m_list.viewport()->height() - 1)), 19999);
}

} // namespace
