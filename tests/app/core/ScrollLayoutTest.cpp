/*
 * Tests CScrollLayout, which decides for a pane size whether the horizontal and vertical bars show
 * and how large the view is, and CScrollAxis, which keeps one axis's position within its limit.
 * The layout's full size is fixed once, by SetFullSize or by the first non-empty Resize, and later
 * resizes measure the pane against it. An axis's limit is full minus page plus one, and Scroll and
 * Update return how far the contents move: the old position minus the new.
 */
#include "app/core/ScrollLayout.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Bar thickness; a visible bar takes this much from the view in the other direction.
constexpr int kBar = 15;

TEST(ScrollLayout, FullSizeComesFromTheFirstNonEmptyResize)
{
    CScrollLayout layout(kBar);
    // A 0 by 0 resize does not set the full size, and the later 100 by 100 one does not replace
    // 300 by 200.
    layout.Resize(0, 0);
    EXPECT_FALSE(layout.HasFullSize());
    layout.Resize(300, 200);
    ASSERT_TRUE(layout.HasFullSize());
    layout.Resize(100, 100);
    EXPECT_EQ(layout.Horizontal().Full(), 300);
    EXPECT_EQ(layout.Vertical().Full(), 200);
}

struct PaneCase
{
    int width, height;
    bool horizontal, vertical;
};

TEST(ScrollLayout, BarsShowOnlyWherePaneIsSmallerThanTheLayout)
{
    // Against a 300 by 200 layout, e.g. 250 by 150 is too narrow and too low, so both bars show
    // and the view is 235 by 135.
    const std::vector<PaneCase> cases = {
        {200, 300, true, false}, // wide layout in a tall pane: horizontal only
        {400, 150, false, true},
        {300, 200, false, false},
        {500, 500, false, false},
        {250, 150, true, true},
        // The horizontal bar takes 15 of the 210: now too low for 200.
        {200, 210, true, true},
        // The vertical bar takes 15 of the 310: now too narrow for 300.
        {310, 190, true, true},
    };
    for (const PaneCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        CScrollLayout layout(kBar);
        layout.SetFullSize(300, 200);
        layout.Resize(c.width, c.height);
        EXPECT_EQ(layout.Horizontal().BarVisible(), c.horizontal);
        EXPECT_EQ(layout.Vertical().BarVisible(), c.vertical);
        EXPECT_EQ(layout.ViewWidth(), c.width - (c.vertical ? kBar : 0));
        EXPECT_EQ(layout.ViewHeight(), c.height - (c.horizontal ? kBar : 0));
    }
}

TEST(ScrollAxis, StepsStopAtTheirLimits)
{
    // Full 300, page 200: positions 0 to 300 - 200 + 1 = 101.
    struct StepCase
    {
        int from;
        ScrollStep step;
        int thumb;
        int to;
    };
    // Line steps move by one and page steps by a page, all clamped to 0 through 101; Thumb takes
    // the given position, so 500 becomes 101.
    const std::vector<StepCase> cases = {
        {0, ScrollStep::LineBack, 0, 0},        {5, ScrollStep::LineBack, 0, 4},
        {100, ScrollStep::LineForward, 0, 101}, {101, ScrollStep::LineForward, 0, 101},
        {50, ScrollStep::PageBack, 0, 0},       {0, ScrollStep::PageForward, 0, 101},
        {10, ScrollStep::Thumb, 42, 42},        {10, ScrollStep::Thumb, 500, 101},
        {60, ScrollStep::ToStart, 0, 0},        {0, ScrollStep::ToEnd, 0, 101},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " step " << static_cast<int>(c.step));
        CScrollAxis axis;
        axis.SetFull(300);
        axis.Update(200);
        ASSERT_EQ(axis.Limit(), 101);
        // Thumb places the axis at the starting position before the step under test.
        axis.Scroll(ScrollStep::Thumb, c.from);
        const int shift = axis.Scroll(c.step, c.thumb);
        EXPECT_EQ(axis.Position(), c.to);
        EXPECT_EQ(shift, c.from - c.to) << "contents move by the old position minus the new";
    }
}

TEST(ScrollAxis, LargerPageKeepsThePositionInRangeAndHidingResets)
{
    CScrollAxis axis;
    axis.SetFull(300);
    axis.Update(100);
    axis.Scroll(ScrollStep::ToEnd);
    EXPECT_EQ(axis.Position(), 201);
    // A 250 page lowers the limit to 300 - 250 + 1 = 51, so position 201 is pulled to 51 and the
    // contents move by 150.
    EXPECT_EQ(axis.Update(250), 201 - 51) << "the limit shrinks to 51";
    EXPECT_EQ(axis.Position(), 51);
    // A pane as large as the layout hides the bar and shows the layout
    // from its start again.
    EXPECT_EQ(axis.Update(300), 51);
    EXPECT_FALSE(axis.BarVisible());
    EXPECT_EQ(axis.Position(), 0);
    // A hidden bar has nowhere to go, so LineForward moves nothing.
    EXPECT_EQ(axis.Scroll(ScrollStep::LineForward), 0) << "a hidden bar does not scroll";
}

} // namespace
