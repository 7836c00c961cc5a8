/*
 * Draws a push button by hand in four looks: normal, hover, pressed and disabled. Mouse and enable
 * events move m_state through SetState, which repaints only on a change. paintEvent picks the
 * border and text colours for the drawn state. It draws the face as a rounded rectangle in
 * m_faceColour with a raised edge unless pressed, then the centred, elided caption, then a dotted
 * focus frame in the text colour.
 */
#include "variables/RefreshBtnT.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

CRefreshBtnT::CRefreshBtnT(QWidget* parent) : QPushButton(parent)
{
    // Lets the widget receive hover events and repaint when the mouse enters or leaves.
    setAttribute(Qt::WA_Hover);
}

CRefreshBtnT::CRefreshBtnT(const QString& caption, QWidget* parent) : CRefreshBtnT(parent)
{
    setText(caption);
}

void CRefreshBtnT::SetCaption(const QString& caption)
{
    setText(caption);
    update();
}

void CRefreshBtnT::SetPointFont(int tenthsOfPoint, const QString& face)
{
    QFont font(face);
    // The size is in tenths of a point, so 95 gives 9.5 pt; zero or less leaves the font's default
    // size for that face.
    if (tenthsOfPoint > 0)
        font.setPointSizeF(tenthsOfPoint / 10.0);
    setFont(font);
    update();
}

void CRefreshBtnT::SetFaceColour(const QColor& colour)
{
    m_faceColour = colour;
    update();
}

CRefreshBtnT::State CRefreshBtnT::DrawState() const
{
    // A disabled button draws as disabled whatever m_state holds.
    return isEnabled() ? m_state : State::Disabled;
}

CRefreshBtnT::Colours CRefreshBtnT::ColoursFor(State state) const
{
    switch (state) {
    case State::Hover:
        return {QColor(0, 0, 0), QColor(0, 139, 0)};
    case State::Pressed:
        return {QColor(192, 192, 192), QColor(205, 0, 0)};
    case State::Disabled:
        // The disabled look takes the face colour and the palette's disabled button text instead
        // of fixed colours.
        return {m_faceColour, palette().color(QPalette::Disabled, QPalette::ButtonText)};
    case State::Normal:
        break;
    }
    return {QColor(192, 192, 192), m_normalTextColour};
}

void CRefreshBtnT::SetState(State state)
{
    // Repeated events that ask for the same state cause no extra repaint.
    if (state == m_state)
        return;
    m_state = state;
    update();
}

void CRefreshBtnT::enterEvent(QEnterEvent* event)
{
    QPushButton::enterEvent(event);
    SetState(State::Hover);
}

void CRefreshBtnT::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    // A button held down keeps its pressed look while the mouse is away.
    if (m_state != State::Pressed)
        SetState(State::Normal);
}

void CRefreshBtnT::mousePressEvent(QMouseEvent* event)
{
    QPushButton::mousePressEvent(event);
    // Only the left button gives the pressed look; the base class still sees every press.
    if (event->button() == Qt::LeftButton)
        SetState(State::Pressed);
}

void CRefreshBtnT::mouseReleaseEvent(QMouseEvent* event)
{
    const bool left = event->button() == Qt::LeftButton;
    const bool inside = rect().contains(event->position().toPoint());
    // State first: a click handler may disable or hide the button.
    if (left)
        SetState(inside ? State::Hover : State::Normal);
    QPushButton::mouseReleaseEvent(event);
}

void CRefreshBtnT::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    // Enabling or disabling always resets the state to Normal, so a button enabled under the
    // cursor looks normal until the mouse enters again.
    if (event->type() == QEvent::EnabledChange)
        SetState(State::Normal);
}

void CRefreshBtnT::PaintRaisedEdge(QPainter& painter, const QRect& rect) const
{
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

void CRefreshBtnT::PaintFocus(QPainter& painter, const QColor& colour) const
{
    // A dotted rectangle whether or not the focus came from the keyboard.
    painter.setPen(QPen(colour, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(3, 2, -4, -3));
}

void CRefreshBtnT::paintEvent(QPaintEvent*)
{
    const State state = DrawState();
    const Colours colours = ColoursFor(state);
    QPainter painter(this);
    // QRect's right and bottom edges are inclusive, so shrinking by one keeps the outline inside
    // the widget.
    const QRect frame = rect().adjusted(0, 0, -1, -1);

    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(colours.border);
    painter.setBrush(m_faceColour);
    // The half-pixel inset puts the antialiased one-pixel pen on pixel centres.
    painter.drawRoundedRect(QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
    // Antialiasing is turned off again so the edge lines and focus dots stay sharp.
    painter.setRenderHint(QPainter::Antialiasing, false);

    // A pressed button draws flat, with no light and dark edge.
    if (state != State::Pressed)
        PaintRaisedEdge(painter, frame.adjusted(2, 1, -2, -1));

    const QRect textRect = rect().adjusted(3, 2, -3, -2);
    painter.setPen(colours.text);
    painter.setFont(font());
    // A caption too wide for the inset area ends in an ellipsis.
    const QString caption = fontMetrics().elidedText(text(), Qt::ElideRight, textRect.width());
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, caption);

    if (hasFocus())
        PaintFocus(painter, colours.text);
}
