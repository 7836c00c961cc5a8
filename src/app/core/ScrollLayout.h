#pragma once

#include "app/core/ScrollAxis.h"

// The scrolling of a child dialog whose pane may be smaller than the
// dialog's layout: the layout's size is the full size, taken from the first
// non-empty resize unless set before; the bars appear only where the pane is
// smaller, and a visible bar takes its thickness from the other direction's
// visible extent, as a window's scroll bars take room from its client area.
class CScrollLayout
{
public:
    explicit CScrollLayout(int barThickness) : m_barThickness(barThickness) {}

    void SetFullSize(int width, int height);
    bool HasFullSize() const { return m_hasFullSize; }

    // A new outer size (bars included). Returns true when the positions
    // changed, so the contents must move.
    bool Resize(int width, int height);

    // Lays the bars out again for the current size (when the dialog is shown).
    bool Refresh() { return Resize(m_width, m_height); }

    CScrollAxis& Horizontal() { return m_horizontal; }
    CScrollAxis& Vertical() { return m_vertical; }
    const CScrollAxis& Horizontal() const { return m_horizontal; }
    const CScrollAxis& Vertical() const { return m_vertical; }

    int BarThickness() const { return m_barThickness; }
    // The outer size less the visible bars.
    int ViewWidth() const;
    int ViewHeight() const;

private:
    int m_barThickness;
    int m_width = 0;
    int m_height = 0;
    bool m_hasFullSize = false;
    CScrollAxis m_horizontal;
    CScrollAxis m_vertical;
};
