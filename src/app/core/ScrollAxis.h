#pragma once

// One scroll bar of a scrolling dialog: the layout's full extent, the page
// (the visible extent) and the position, in pixels. Positions run from 0 to
// the limit, the range end (the full extent) minus the page plus 1, as a
// window-system scroll bar with that range and page allows.

enum class ScrollStep
{
    LineBack,    // left or up
    LineForward, // right or down
    PageBack,
    PageForward,
    Thumb, // the thumb dragged or dropped at a position
    ToStart,
    ToEnd,
};

class CScrollAxis
{
public:
    void SetFull(int full);

    // Lays the bar out for a visible extent. The bar is shown only when the
    // page is smaller than the full extent; a hidden bar brings the contents
    // back to the start, so that nothing stays cut off when the pane grows.
    // Returns how far the contents move (old position minus new).
    int Update(int page);

    // Applies a step of a visible bar; returns how far the contents move.
    int Scroll(ScrollStep step, int thumbPosition = 0);

    int Full() const { return m_full; }
    int Page() const { return m_page; }
    int Position() const { return m_position; }
    bool BarVisible() const { return m_visible; }
    int Limit() const;

private:
    int MoveTo(int position);

    int m_full = 0;
    int m_page = 0;
    int m_position = 0;
    bool m_visible = false;
};
