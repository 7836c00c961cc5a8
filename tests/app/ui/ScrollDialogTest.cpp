/*
 * Checks that CScrollDialog shows a scroll bar only along an axis where the pane is smaller than
 * the content's layout size, and otherwise stretches the content to fill the pane. It also checks
 * that the content moves opposite to the bar's value. SetUp shows a 300 x 200 dialog, which gives
 * each fixture test its layout size; SetFullSize sets that size explicitly instead.
 */
#include "app/ui/ScrollDialog.h"

#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

// A dialog whose layout is 300 x 200, placed in a pane as the panes do.
class ScrollDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dialog.resize(300, 200);
        m_dialog.show();
    }

    CScrollDialog m_dialog;
};

TEST_F(ScrollDialogTest, WideLayoutInATallPaneScrollsSidewaysOnly)
{
    m_dialog.resize(200, 300);
    EXPECT_TRUE(m_dialog.HorizontalBar()->isVisible());
    EXPECT_FALSE(m_dialog.VerticalBar()->isVisible());
    // The vertical bar stays hidden, so the content keeps its full 300 width and loses the
    // horizontal bar's height from the pane height.
    EXPECT_EQ(m_dialog.Content()->size(), QSize(300, 300 - m_dialog.HorizontalBar()->height()));
    EXPECT_EQ(m_dialog.HorizontalBar()->maximum(), 101);
    EXPECT_EQ(m_dialog.HorizontalBar()->pageStep(), 200);
}

TEST_F(ScrollDialogTest, BarActionsMoveTheContents)
{
    m_dialog.resize(200, 300);
    QScrollBar* bar = m_dialog.HorizontalBar();
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    // The content's x is the negative of the bar value. At the maximum of 101 it sits at -101, one
    // single step back gives -100, and a page step of 200 is clamped to 0.
    EXPECT_EQ(m_dialog.Content()->x(), -101);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(m_dialog.Content()->x(), -100);
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(m_dialog.Content()->x(), 0);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(ScrollDialogTest, GrowingThePaneHidesTheBarsAndStretchesTheContents)
{
    m_dialog.resize(150, 100);
    ASSERT_TRUE(m_dialog.HorizontalBar()->isVisible());
    ASSERT_TRUE(m_dialog.VerticalBar()->isVisible());
    m_dialog.VerticalBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    ASSERT_LT(m_dialog.Content()->y(), 0);

    // Growing past the layout size in both directions hides both bars and moves the scrolled
    // content back to the origin.
    m_dialog.resize(400, 250);
    EXPECT_FALSE(m_dialog.HorizontalBar()->isVisible());
    EXPECT_FALSE(m_dialog.VerticalBar()->isVisible());
    EXPECT_EQ(m_dialog.Content()->geometry(), QRect(0, 0, 400, 250));
}

TEST(ScrollDialog, AnExplicitLayoutSizeWinsOverThePaneSize)
{
    CScrollDialog dialog;
    dialog.SetFullSize(QSize(300, 200));
    dialog.resize(100, 400);
    dialog.show();
    EXPECT_EQ(dialog.Layout().Horizontal().Full(), 300);
    EXPECT_TRUE(dialog.HorizontalBar()->isVisible());
    EXPECT_FALSE(dialog.VerticalBar()->isVisible());
}

} // namespace
