/*
 * Keeps a scrollable list of coloured, word-wrapped lines and draws it itself. Each Line stores
 * its text, colour and unwrapped size. m_heights and m_tops cache each line's wrapped height and
 * top for the text width m_layoutWidth. EnsureLayout rebuilds them only when that width changes,
 * and InsertLine and DeleteLine patch them in place otherwise. The vertical scroll bar counts
 * pixels, so hit-testing and painting binary-search m_tops from the scroll value. The selection
 * (m_selection, -1 for none) and the caret (m_caret, drawn dotted while focused) move together on
 * clicks and keys. Insertions and deletions shift both.
 */
#include "app/ui/ListColorBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cstdlib>

namespace {

// A rectangle side large enough that measuring neither wraps nor clips any realistic text.
constexpr int kUnbounded = 1 << 24;

} // namespace

CListColorBox::CListColorBox(bool separatorLines, QWidget* parent)
    : QAbstractScrollArea(parent), m_separatorLines(separatorLines)
{
    // Lines wrap to the width, so there is never anything to scroll sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
}

QSize CListColorBox::sizeHint() const
{
    return QSize(200, 150);
}

// ---- measuring -------------------------------------------------------------

int CListColorBox::TextFlags(bool wrap) const
{
    int flags = Qt::AlignLeft | Qt::AlignTop;
    if (wrap)
        flags |= Qt::TextWordWrap;
    if (m_useTabStops)
        flags |= Qt::TextExpandTabs;
    return flags;
}

// Text starts kTextIndent pixels in. The width is at least 1, so wrapping always gets a positive
// width even in a tiny viewport.
int CListColorBox::TextWidth() const
{
    return std::max(1, viewport()->width() - kTextIndent);
}

// Measures the line on a single row, with tabs expanded if that is set. HeightAt compares this
// natural size against the available width.
void CListColorBox::Measure(Line& line) const
{
    line.natural =
        fontMetrics().boundingRect(QRect(0, 0, kUnbounded, kUnbounded), TextFlags(false), line.text).size();
}

// Returns the line's height when wrapped to width, never less than one font row. An empty line,
// which measures zero high, still takes a row and stays clickable.
int CListColorBox::HeightAt(const Line& line, int width) const
{
    // Most lines fit on one row: their height needs no wrapping at all.
    int height = line.natural.height();
    if (line.natural.width() > width)
        height =
            fontMetrics().boundingRect(QRect(0, 0, width, kUnbounded), TextFlags(true), line.text).height();
    return std::max(height, fontMetrics().height());
}

// Needed when tab expansion or the font changes, because both alter every natural size. The
// width-based cache is dropped as well.
void CListColorBox::RemeasureAll()
{
    for (Line& line : m_lines)
        Measure(line);
    InvalidateLayout();
}

void CListColorBox::InvalidateLayout()
{
    // -1 never equals TextWidth, which is at least 1, so the next EnsureLayout rebuilds the
    // tables.
    m_layoutWidth = -1;
    UpdateScrollBar();
    viewport()->update();
}

// Is const because painting and hit-testing call it; the caches are mutable. A rebuild walks every
// line, but it runs only when the width changes. Example: heights 15, 30 and 15 give tops 0, 15
// and 45, and a total height of 60.
void CListColorBox::EnsureLayout() const
{
    const int width = TextWidth();
    if (width == m_layoutWidth)
        return;
    m_heights.resize(m_lines.size());
    m_tops.resize(m_lines.size());
    int top = 0;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        m_heights[i] = HeightAt(m_lines[i], width);
        m_tops[i] = top;
        top += m_heights[i];
    }
    m_layoutWidth = width;
}

int CListColorBox::TotalHeight() const
{
    EnsureLayout();
    return m_lines.empty() ? 0 : m_tops.back() + m_heights.back();
}

void CListColorBox::UpdateScrollBar()
{
    QScrollBar* bar = verticalScrollBar();
    const int page = viewport()->height();
    // The range is the total height minus one page. A list shorter than the viewport gets range 0
    // and no scrolling.
    bar->setRange(0, std::max(0, TotalHeight() - page));
    bar->setPageStep(std::max(1, page));
    // One arrow step scrolls one font row.
    bar->setSingleStep(fontMetrics().height());
}

// ---- lines -------------------------------------------------------------------

int CListColorBox::AddLine(const QString& text, const QColor& colour)
{
    return InsertLine(-1, text, colour);
}

int CListColorBox::InsertLine(int index, const QString& text, const QColor& colour)
{
    const int count = GetCount();
    if (index == -1)
        index = count;
    if (index < 0 || index > count)
        return -1;

    Line line{text, colour, QSize()};
    Measure(line);
    // The layout must be current before m_tops and m_layoutWidth are read; afterwards
    // m_layoutWidth equals TextWidth.
    EnsureLayout();
    const int height = HeightAt(line, m_layoutWidth);
    // At the end, the new line's top is the old total. Elsewhere it takes the top of the line it
    // displaces, and every later top moves down by the new height. Example: tops 0, 15, 45 with
    // heights 15, 30, 15; inserting a 20-high line at 1 gives tops 0, 15, 35, 65.
    const int top = index < count ? m_tops[index] : TotalHeight();
    m_lines.insert(m_lines.begin() + index, std::move(line));
    m_heights.insert(m_heights.begin() + index, height);
    m_tops.insert(m_tops.begin() + index, top);
    for (size_t i = static_cast<size_t>(index) + 1; i < m_tops.size(); ++i)
        m_tops[i] += height;

    // Selection and caret keep pointing at the same line as before. An unset selection (-1) is
    // never shifted. In an empty list the caret stays 0, which is the new line.
    if (m_selection >= index)
        ++m_selection;
    if (m_caret >= index && count > 0)
        ++m_caret;
    UpdateScrollBar();
    viewport()->update();
    return index;
}

bool CListColorBox::DeleteLine(int index)
{
    if (index < 0 || index >= GetCount())
        return false;
    EnsureLayout();
    // The height is read before erasing, so the later tops can move up by exactly that amount.
    const int height = m_heights[index];
    m_lines.erase(m_lines.begin() + index);
    m_heights.erase(m_heights.begin() + index);
    m_tops.erase(m_tops.begin() + index);
    for (size_t i = static_cast<size_t>(index); i < m_tops.size(); ++i)
        m_tops[i] -= height;

    // Deleting the selected line clears the selection; a selection after it moves back by one.
    if (m_selection == index)
        m_selection = -1;
    else if (m_selection > index)
        --m_selection;
    if (m_caret > index || m_caret >= GetCount())
        m_caret = std::max(0, m_caret - 1);
    UpdateScrollBar();
    viewport()->update();
    return true;
}

void CListColorBox::ResetContent()
{
    m_lines.clear();
    m_heights.clear();
    m_tops.clear();
    m_selection = -1;
    m_caret = 0;
    // The scroll position is reset before the range shrinks to nothing.
    verticalScrollBar()->setValue(0);
    UpdateScrollBar();
    viewport()->update();
}

QString CListColorBox::GetText(int index) const
{
    return index >= 0 && index < GetCount() ? m_lines[index].text : QString();
}

QColor CListColorBox::GetLineColour(int index) const
{
    return index >= 0 && index < GetCount() ? m_lines[index].colour : QColor();
}

void CListColorBox::SetUseTabStops(bool on)
{
    // Tab expansion changes the natural width of every line containing tabs, so all lines are
    // measured again.
    if (on == m_useTabStops)
        return;
    m_useTabStops = on;
    RemeasureAll();
}

// The constructor set the viewport to fill its background from the Base role, so changing Base
// recolours it.
void CListColorBox::SetBackgroundColour(const QColor& colour)
{
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Base, colour);
    viewport()->setPalette(palette);
}

// ---- selection and scrolling -----------------------------------------------

void CListColorBox::Select(int index, bool notify)
{
    // Accepts -1, which clears the selection, through count - 1; other indexes are ignored.
    // Clearing leaves the caret where it was.
    if (index < -1 || index >= GetCount())
        return;
    const bool changed = index != m_selection;
    m_selection = index;
    if (index >= 0) {
        m_caret = index;
        EnsureVisible(index);
    }
    viewport()->update();
    // Only user-driven calls (notify) that really change the selection emit. SetCurSel never
    // emits.
    if (changed && notify)
        emit currentLineChanged(index);
}

void CListColorBox::SetCurSel(int index)
{
    Select(index, false);
}

int CListColorBox::LineAt(const QPoint& point) const
{
    if (point.x() < 0 || point.x() >= viewport()->width() || m_lines.empty())
        return -1;
    EnsureLayout();
    const int y = point.y() + verticalScrollBar()->value();
    if (y < 0 || y >= TotalHeight())
        return -1;
    const auto after = std::upper_bound(m_tops.begin(), m_tops.end(), y);
    return static_cast<int>(after - m_tops.begin()) - 1;
}

QRect CListColorBox::LineRect(int index) const
{
    if (index < 0 || index >= GetCount())
        return QRect();
    EnsureLayout();
    // The result is in viewport coordinates. Its top is negative or past the viewport when the
    // line is scrolled out of view.
    return QRect(0, m_tops[index] - verticalScrollBar()->value(), viewport()->width(), m_heights[index]);
}

int CListColorBox::GetTopIndex() const
{
    // Returns 0 for an empty list or when the top of the view hits no line.
    return std::max(0, LineAt(QPoint(0, 0)));
}

void CListColorBox::SetTopIndex(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    EnsureLayout();
    // Puts the line's top at the viewport top. The scroll bar clamps this to its range near the
    // end.
    verticalScrollBar()->setValue(m_tops[index]);
}

void CListColorBox::EnsureVisible(int index)
{
    const QRect rect = LineRect(index);
    if (rect.isNull())
        return;
    QScrollBar* bar = verticalScrollBar();
    // A line above the view scrolls up by its overshoot. A line below scrolls just enough to show
    // its bottom, but never past its top, so a line taller than the viewport shows its start.
    // Example: viewport 100, line top 90, bottom 119; min(90, 120 - 100) scrolls by 20.
    if (rect.top() < 0)
        bar->setValue(bar->value() + rect.top());
    else if (rect.bottom() >= viewport()->height())
        bar->setValue(bar->value() + std::min(rect.top(), rect.bottom() + 1 - viewport()->height()));
}

void CListColorBox::ScrollToEnd()
{
    // The range is refreshed first so that maximum takes the current total height into account.
    UpdateScrollBar();
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

// Painting reads the scroll value directly, so scrolling needs only a repaint and no moved pixels.
void CListColorBox::scrollContentsBy(int, int)
{
    viewport()->update();
}

// ---- events ------------------------------------------------------------------

void CListColorBox::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new height changes the page size. A new width is picked up lazily, through TextWidth, the
    // next time EnsureLayout runs.
    UpdateScrollBar();
}

void CListColorBox::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    // A font change invalidates every measured size. A change of enabled state only recolours the
    // text.
    if (event->type() == QEvent::FontChange)
        RemeasureAll();
    else if (event->type() == QEvent::EnabledChange)
        viewport()->update();
}

void CListColorBox::mousePressEvent(QMouseEvent* event)
{
    // Only left presses select; other buttons go to the base class.
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const int index = LineAt(event->position().toPoint());
    if (index >= 0)
        Select(index, true);
}

void CListColorBox::mouseReleaseEvent(QMouseEvent* event)
{
    // The press selected the line already.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void CListColorBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int index = LineAt(event->position().toPoint());
    // Double-clicking below the last line, or with another button, emits nothing.
    if (event->button() == Qt::LeftButton && index >= 0)
        emit lineDoubleClicked(index);
}

void CListColorBox::keyPressEvent(QKeyEvent* event)
{
    if (m_lines.empty()) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const int last = GetCount() - 1;
    // Navigation starts from the selection, or from the caret when nothing is selected. An empty
    // list and unhandled keys go to the base class.
    const int from = m_selection >= 0 ? m_selection : m_caret;
    int target = -1;
    switch (event->key()) {
    case Qt::Key_Up:
        target = std::max(0, from - 1);
        break;
    case Qt::Key_Down:
        target = std::min(last, from + 1);
        break;
    case Qt::Key_Home:
        target = 0;
        break;
    case Qt::Key_End:
        target = last;
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // Page keys move one viewport height from the current line's top and select the line found
        // there. Past either end they select the first or the last line.
        const QRect rect = LineRect(from);
        const int step = event->key() == Qt::Key_PageUp ? -viewport()->height() : viewport()->height();
        const int hit = LineAt(QPoint(0, rect.top() + step));
        target = hit >= 0 ? hit : (step < 0 ? 0 : last);
        break;
    }
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    Select(target, true);
}

void CListColorBox::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void CListColorBox::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

// ---- drawing -----------------------------------------------------------------

void CListColorBox::PaintFocus(QPainter& painter, const QRect& rect, const QColor& colour) const
{
    // A dotted rectangle whether or not the focus came from the keyboard.
    painter.setPen(QPen(colour, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // Shrinking the rectangle by one pixel keeps the one-pixel pen inside the line's area.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

// The platform's highlight text, unless a look made it too close to the
// fixed selection fill to read (a dark look's dark highlight text on blue).
QColor CListColorBox::ReadableOn(const QColor& text, const QColor& fill)
{
    // A lightness gap of at least 96 on the 0–255 scale keeps the text colour. Otherwise the text
    // turns white on a dark fill and black on a light one. Example: the selection fill (0, 100,
    // 200) has lightness 100, so highlighted text of lightness 40 leaves a gap of 60 and becomes
    // white.
    constexpr int kMinLightnessGap = 96;
    if (std::abs(text.lightness() - fill.lightness()) >= kMinLightnessGap)
        return text;
    return fill.lightness() < 128 ? QColor(255, 255, 255) : QColor(0, 0, 0);
}

void CListColorBox::PaintLine(QPainter& painter, int index, int y) const
{
    const Line& line = m_lines[index];
    const QRect rect(0, y, viewport()->width(), m_heights[index]);
    const bool selected = index == m_selection;
    if (selected)
        painter.fillRect(rect, SelectionColour());

    // Disabled overrides the line's own colour, then selection does, and otherwise the line keeps
    // its own colour.
    QColor textColour = line.colour;
    if (!isEnabled())
        textColour = palette().color(QPalette::Disabled, QPalette::Text);
    else if (selected)
        textColour =
            ReadableOn(palette().color(QPalette::Active, QPalette::HighlightedText), SelectionColour());
    painter.setPen(textColour);
    // Wraps at the viewport width minus the indent, the same width TextWidth gave HeightAt, so the
    // text fits the cached height.
    painter.drawText(rect.adjusted(kTextIndent, 0, 0, 0), TextFlags(true), line.text);

    if (m_separatorLines) {
        painter.setPen(SeparatorColour());
        // Drawing both edges of every line gives adjacent lines a shared separator.
        painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
        painter.drawLine(rect.left(), rect.top(), rect.right(), rect.top());
    }
    // The focus rectangle takes the line's text colour, so it stays visible on the selection fill.
    if (hasFocus() && index == m_caret)
        PaintFocus(painter, rect, textColour);
}

void CListColorBox::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setFont(font());
    if (m_lines.empty()) {
        // An empty list that has focus still shows a one-row focus rectangle.
        if (hasFocus())
            PaintFocus(painter, QRect(0, 0, viewport()->width(), fontMetrics().height()),
                       palette().color(QPalette::Text));
        return;
    }
    EnsureLayout();
    const int scroll = verticalScrollBar()->value();
    const int bottom = scroll + viewport()->height();
    const auto after = std::upper_bound(m_tops.begin(), m_tops.end(), scroll);
    for (int i = std::max(0, static_cast<int>(after - m_tops.begin()) - 1);
         i < GetCount() && m_tops[i] < bottom; ++i)
        PaintLine(painter, i, m_tops[i] - scroll);
}
