/*
 * Places a content widget and two scroll bars over the pane from the state of a CScrollLayout.
 * Resizing, showing and SetFullSize all run ApplyLayout, which resizes the layout, then sets up
 * the bars, then moves the content. Bar actions run OnBarAction instead, which lets the axis pick
 * the position and moves only the content.
 */
#include "app/ui/ScrollDialog.h"

#include <QAbstractSlider>
#include <QCoreApplication>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>

namespace {

// The style's scroll-bar extent goes to the layout, and PlaceBars reads it back from there to size
// both bars.
int BarThickness(const QWidget* widget)
{
    return widget->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, widget);
}

// The bar has already moved its slider by its own rules when this is asked;
// the dialog's rules decide where it ends up.
bool StepOfAction(int action, ScrollStep& step)
{
    // Any other action, such as SliderNoAction, returns false, and OnBarAction then does nothing.
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        step = ScrollStep::LineBack;
        return true;
    case QAbstractSlider::SliderSingleStepAdd:
        step = ScrollStep::LineForward;
        return true;
    case QAbstractSlider::SliderPageStepSub:
        step = ScrollStep::PageBack;
        return true;
    case QAbstractSlider::SliderPageStepAdd:
        step = ScrollStep::PageForward;
        return true;
    case QAbstractSlider::SliderMove:
        step = ScrollStep::Thumb;
        return true;
    case QAbstractSlider::SliderToMinimum:
        step = ScrollStep::ToStart;
        return true;
    case QAbstractSlider::SliderToMaximum:
        step = ScrollStep::ToEnd;
        return true;
    default:
        return false;
    }
}

void SetUpBar(QScrollBar* bar, const CScrollAxis& axis)
{
    // The blocker stops these set-up changes from emitting the bar's signals. A page step below 1
    // is raised to 1.
    const QSignalBlocker blocker(bar);
    bar->setRange(0, axis.Limit());
    bar->setPageStep(std::max(1, axis.Page()));
    bar->setSingleStep(1);
    bar->setValue(axis.Position());
    bar->setVisible(axis.BarVisible());
}

} // namespace

CScrollDialog::CScrollDialog(QWidget* parent)
    : QWidget(parent), m_layout(BarThickness(this)), m_content(new QWidget(this)),
      m_hbar(new QScrollBar(Qt::Horizontal, this)), m_vbar(new QScrollBar(Qt::Vertical, this))
{
    // Each bar stays hidden until the first ApplyLayout decides from its axis whether it shows.
    m_hbar->hide();
    m_vbar->hide();
    connect(m_hbar, &QAbstractSlider::actionTriggered, this,
            [this](int action) { OnBarAction(m_layout.Horizontal(), m_hbar, action); });
    connect(m_vbar, &QAbstractSlider::actionTriggered, this,
            [this](int action) { OnBarAction(m_layout.Vertical(), m_vbar, action); });
}

void CScrollDialog::SetFullSize(const QSize& size)
{
    m_layout.SetFullSize(size.width(), size.height());
    ApplyLayout();
}

void CScrollDialog::OnBarAction(CScrollAxis& axis, QScrollBar* bar, int action)
{
    ScrollStep step;
    if (!StepOfAction(action, step))
        return;
    // The slider position already holds where the thumb was dragged to.
    axis.Scroll(step, bar->sliderPosition());
    // The axis's position replaces the one the bar picked by its own rules, and the content then
    // moves to match.
    bar->setSliderPosition(axis.Position());
    PlaceContent();
}

void CScrollDialog::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ApplyLayout();
}

void CScrollDialog::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    ApplyLayout();
}

void CScrollDialog::wheelEvent(QWheelEvent* event)
{
    // The wheel scrolls the way a bar would: vertically when it can, else
    // sideways.
    QScrollBar* bar = m_vbar->isVisible() ? m_vbar : (m_hbar->isVisible() ? m_hbar : nullptr);
    if (bar == nullptr) {
        // With neither bar showing, QWidget's handler ignores the event, so it goes on to the
        // parent.
        QWidget::wheelEvent(event);
        return;
    }
    QCoreApplication::sendEvent(bar, event);
}

void CScrollDialog::ApplyLayout()
{
    // The layout must take the new size first, because PlaceBars and PlaceContent read its view
    // size and positions.
    m_layout.Resize(width(), height());
    PlaceBars();
    PlaceContent();
}

void CScrollDialog::PlaceBars()
{
    const int thickness = m_layout.BarThickness();
    SetUpBar(m_hbar, m_layout.Horizontal());
    SetUpBar(m_vbar, m_layout.Vertical());
    // Both bars lie along the bottom and right edges and are as long as the view. Raising keeps
    // them above the content widget, which was made before them.
    m_hbar->setGeometry(0, height() - thickness, m_layout.ViewWidth(), thickness);
    m_vbar->setGeometry(width() - thickness, 0, thickness, m_layout.ViewHeight());
    m_hbar->raise();
    m_vbar->raise();
}

void CScrollDialog::PlaceContent()
{
    const int contentWidth = std::max(m_layout.Horizontal().Full(), m_layout.ViewWidth());
    const int contentHeight = std::max(m_layout.Vertical().Full(), m_layout.ViewHeight());
    // For example, a full width of 800, a view of 500 and a position of 120 put the content at x =
    // -120, 800 wide. A view of 900 makes the content 900 wide.
    m_content->setGeometry(-m_layout.Horizontal().Position(), -m_layout.Vertical().Position(), contentWidth,
                           contentHeight);
}
