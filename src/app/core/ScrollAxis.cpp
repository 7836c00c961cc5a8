/*
 * Keeps one bar's position between 0 and Limit. Every change goes through MoveTo, which clamps the
 * position and reports how far the contents move. Update sets the page and the bar's visibility
 * before clamping again.
 */
#include "app/core/ScrollAxis.h"

#include <algorithm>

void CScrollAxis::SetFull(int full)
{
    m_full = std::max(0, full);
}

int CScrollAxis::Limit() const
{
    // A full extent of 500 with a page of 200 gives a limit of 301. A page larger than the full
    // extent gives 0.
    return std::max(0, m_full - m_page + 1);
}

int CScrollAxis::MoveTo(int position)
{
    const int old = m_position;
    m_position = std::clamp(position, 0, Limit());
    // Moving from 10 to 40 returns -30, the amount callers shift the contents by.
    return old - m_position;
}

int CScrollAxis::Update(int page)
{
    m_page = std::max(0, page);
    m_visible = m_page < m_full;
    // A hidden bar goes back to 0. A visible one keeps its position, which MoveTo clamps again to
    // the new limit.
    return MoveTo(m_visible ? std::min(m_position, m_full) : 0);
}

int CScrollAxis::Scroll(ScrollStep step, int thumbPosition)
{
    if (!m_visible)
        return 0;
    switch (step) {
    case ScrollStep::LineBack:
        return MoveTo(m_position - 1);
    case ScrollStep::LineForward:
        return MoveTo(m_position + 1);
    case ScrollStep::PageBack:
        return MoveTo(m_position - m_page);
    case ScrollStep::PageForward:
        return MoveTo(m_position + m_page);
    case ScrollStep::Thumb:
        return MoveTo(thumbPosition);
    case ScrollStep::ToStart:
        return MoveTo(0);
    case ScrollStep::ToEnd:
        return MoveTo(Limit());
    }
    return 0;
}
