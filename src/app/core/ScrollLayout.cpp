/*
 * Couples the two axes. Resize stores the outer size and takes the first non-empty size as the
 * full size when none was set. It then lays out both bars, giving each axis a page equal to the
 * outer extent less the other bar's thickness whenever that bar is shown.
 */
#include "app/core/ScrollLayout.h"

#include <algorithm>

void CScrollLayout::SetFullSize(int width, int height)
{
    m_horizontal.SetFull(width);
    m_vertical.SetFull(height);
    m_hasFullSize = true;
}

int CScrollLayout::ViewWidth() const
{
    return std::max(0, m_width - (m_vertical.BarVisible() ? m_barThickness : 0));
}

int CScrollLayout::ViewHeight() const
{
    return std::max(0, m_height - (m_horizontal.BarVisible() ? m_barThickness : 0));
}

bool CScrollLayout::Resize(int width, int height)
{
    m_width = std::max(0, width);
    m_height = std::max(0, height);
    // When no full size was set, the first non-empty resize fixes it, so the dialog's first size
    // becomes its layout size.
    if (!m_hasFullSize && m_width > 0 && m_height > 0)
        SetFullSize(m_width, m_height);

    const int oldX = m_horizontal.Position();
    const int oldY = m_vertical.Position();
    // Showing one bar narrows the other direction, which may show the other
    // bar; two rounds settle it, a third confirms.
    for (int round = 0; round < 3; ++round) {
        const bool hadH = m_horizontal.BarVisible();
        const bool hadV = m_vertical.BarVisible();
        m_horizontal.Update(ViewWidth());
        m_vertical.Update(ViewHeight());
        if (m_horizontal.BarVisible() == hadH && m_vertical.BarVisible() == hadV)
            break;
    }
    // Only position changes count: a bar that appeared without moving the contents gives false.
    return m_horizontal.Position() != oldX || m_vertical.Position() != oldY;
}
