#include "app/ui/PaneLayout.h"

#include "app/ui/ScrollDialog.h"

#include <QDockWidget>
#include <QLayout>
#include <QList>
#include <QMainWindow>
#include <QScreen>
#include <QSettings>
#include <algorithm>

namespace {

constexpr PaneInfo kPanes[] = {
    {PaneId::Output, 31110, 41001, "OutputPane", QSize(1920, 180), Qt::BottomDockWidgetArea},
    {PaneId::Position, 31112, 41002, "PositionPane", QSize(300, 690), Qt::LeftDockWidgetArea},
    {PaneId::Terminal, 31114, 41003, "TerminalPane", QSize(400, 690), Qt::LeftDockWidgetArea},
    {PaneId::Status, 31116, 41004, "StatusPane", QSize(300, 690), Qt::LeftDockWidgetArea},
    {PaneId::List, 31118, 41005, "ListPane", QSize(920, 690), Qt::TopDockWidgetArea},
    {PaneId::Jog, 31120, 41007, "JogPane", QSize(800, 300), Qt::NoDockWidgetArea},
    {PaneId::Plot, 31122, 41008, "PlotPane", QSize(1200, 300), Qt::NoDockWidgetArea},
    // 41006 is the status bar's progress bar; the gantry pane has an id of its own.
    {PaneId::Gantry, 31223, 41009, "GantryPane", QSize(550, 250), Qt::NoDockWidgetArea},
};

constexpr QSize kDesignSize(1920, 1080);

// The floating panes whose size outlives the run, and their profile keys.
constexpr std::pair<PaneId, const char*> kKeptFloatingSizes[] = {{PaneId::Jog, "JogWindowSize"}};

constexpr PaneId kBasicPanes[] = {PaneId::Output, PaneId::Position, PaneId::Terminal, PaneId::Status,
                                  PaneId::List};

// What the body of a pane needs across, with the pane's own frame; 0 when it
// does not say.
int NeededWidth(const QDockWidget* dock)
{
    const auto* body = qobject_cast<const CScrollDialog*>(dock->widget());
    if (body == nullptr)
        return 0;
    const int content = body->Content()->sizeHint().width();
    return content > 0 ? content + dock->width() - body->width() : 0;
}

} // namespace

std::span<const PaneInfo> PaneTable()
{
    return kPanes;
}

size_t PaneIndex(PaneId pane)
{
    return static_cast<size_t>(pane);
}

const PaneInfo& PaneInfoOf(PaneId pane)
{
    return kPanes[PaneIndex(pane)];
}

CPaneLayout::CPaneLayout(QMainWindow& window, const PaneArray& panes) : m_window(window), m_panes(panes)
{
}

QRect CPaneLayout::FloatingRect(PaneId pane)
{
    switch (pane) {
    case PaneId::Plot:
        return QRect(QPoint(100, 100), QSize(1300, 900));
    case PaneId::Jog:
        return QRect(QPoint(400, 400), QSize(800, 260));
    case PaneId::Gantry:
        return QRect(QPoint(600, 400), QSize(550, 250));
    default:
        return QRect(QPoint(100, 100), PaneInfoOf(pane).initialSize);
    }
}

void CPaneLayout::DockAtStart()
{
    DockBasicPanes();
    for (const PaneId pane : {PaneId::Jog, PaneId::Plot, PaneId::Gantry}) {
        // Docked somewhere first, so that the user can dock it back later.
        m_window.addDockWidget(Qt::RightDockWidgetArea, Pane(pane));
        Pane(pane)->setFloating(true);
        Pane(pane)->resize(PaneInfoOf(pane).initialSize);
        Pane(pane)->hide();
        QObject::connect(Pane(pane), &QDockWidget::visibilityChanged, &m_window, [this, pane](bool visible) {
            if (!visible)
                RememberFloatingSize(pane);
        });
    }
}

void CPaneLayout::RememberFloatingSize(PaneId pane)
{
    const QDockWidget* dock = Pane(pane);
    if (dock->isFloating() && dock->size().isValid())
        m_floatingSizes[PaneIndex(pane)] = dock->size();
}

QSize CPaneLayout::OpeningSize(PaneId pane) const
{
    if (const QSize remembered = m_floatingSizes[PaneIndex(pane)]; remembered.isValid())
        return remembered;
    return FittingSize(pane);
}

QSize CPaneLayout::FittingSize(PaneId pane) const
{
    // A pane whose controls need more room than its rectangle grows, rather
    // than open with some of them cut off.
    return FloatingRect(pane).size().expandedTo(Pane(pane)->sizeHint());
}

QSize CPaneLayout::CurrentFloatingSize(PaneId pane) const
{
    const QDockWidget* dock = Pane(pane);
    if (dock->isFloating() && dock->isVisible())
        return dock->size();
    return m_floatingSizes[PaneIndex(pane)];
}

void CPaneLayout::ReadFloatingSizes(const QSettings& profile)
{
    const QSize screen = m_window.screen()->availableGeometry().size();
    for (const auto& [pane, key] : kKeptFloatingSizes) {
        const QSize saved = profile.value(QLatin1String(key)).toSize();
        // Smaller than its controls need would cut some off: a value like
        // that was not written by this window, so it is not trusted at all.
        const QSize needed = Pane(pane)->sizeHint();
        if (!saved.isValid() || saved.width() < needed.width() || saved.height() < needed.height())
            continue;
        m_floatingSizes[PaneIndex(pane)] = saved.boundedTo(screen);
    }
}

void CPaneLayout::SaveFloatingSizes(QSettings& profile) const
{
    for (const auto& [pane, key] : kKeptFloatingSizes) {
        if (const QSize size = CurrentFloatingSize(pane); size.isValid())
            profile.setValue(QLatin1String(key), size);
    }
}

void CPaneLayout::HideBasicPanes()
{
    for (const PaneId pane : kBasicPanes)
        Pane(pane)->hide();
}

void CPaneLayout::DockBasicPanes()
{
    // The output spans the whole width; the left panes take the height
    // above it and the program list the rest of the top.
    m_window.setCorner(Qt::TopLeftCorner, Qt::LeftDockWidgetArea);
    m_window.setCorner(Qt::BottomLeftCorner, Qt::BottomDockWidgetArea);
    for (const PaneId pane : kBasicPanes)
        Pane(pane)->setFloating(false);
    m_window.addDockWidget(Qt::BottomDockWidgetArea, Pane(PaneId::Output));
    m_window.addDockWidget(Qt::LeftDockWidgetArea, Pane(PaneId::Position));
    m_window.splitDockWidget(Pane(PaneId::Position), Pane(PaneId::Terminal), Qt::Horizontal);
    m_window.splitDockWidget(Pane(PaneId::Terminal), Pane(PaneId::Status), Qt::Horizontal);
    m_window.addDockWidget(Qt::TopDockWidgetArea, Pane(PaneId::List));
    for (const PaneId pane : kBasicPanes)
        Pane(pane)->show();
    ResizeBasicPanes();
}

// The pane sizes of the table are those of a full-HD window; a smaller one
// gets them in proportion, so that no pane is left with nothing.
double CPaneLayout::WindowScale(int windowExtent, int designExtent) const
{
    // Before the first show the window has no size of its own yet.
    if (!m_window.isVisible())
        return 1.0;
    return std::min(1.0, static_cast<double>(windowExtent) / designExtent);
}

int CPaneLayout::ScaledWidth(PaneId pane) const
{
    const int design = PaneInfoOf(pane).initialSize.width();
    const double scale = WindowScale(m_window.width(), kDesignSize.width());
    const int scaled = static_cast<int>(design * scale);
    // The status labels are read side by side and must never be cut: that
    // pane gets what its controls need, and the program list gives way.
    return pane == PaneId::Status ? std::max(scaled, NeededWidth(Pane(pane))) : scaled;
}

int CPaneLayout::ScaledHeight(PaneId pane) const
{
    const double scale = WindowScale(m_window.height(), kDesignSize.height());
    return static_cast<int>(PaneInfoOf(pane).initialSize.height() * scale);
}

void CPaneLayout::ResizeBasicPanes()
{
    // Sizes apply to panes the window has already laid out.
    m_window.layout()->activate();
    m_window.resizeDocks(
        {Pane(PaneId::Position), Pane(PaneId::Terminal), Pane(PaneId::Status)},
        {ScaledWidth(PaneId::Position), ScaledWidth(PaneId::Terminal), ScaledWidth(PaneId::Status)},
        Qt::Horizontal);
    m_window.resizeDocks({Pane(PaneId::Output), Pane(PaneId::List)},
                         {ScaledHeight(PaneId::Output), ScaledHeight(PaneId::List)}, Qt::Vertical);
    m_laidOutFor = m_window.size();
}

void CPaneLayout::ResizeAdvancedPanes()
{
    m_window.layout()->activate();
    m_window.resizeDocks({Pane(PaneId::List)}, {kAdvancedListWidth}, Qt::Horizontal);
    m_window.resizeDocks({Pane(PaneId::Terminal)}, {ScaledHeight(PaneId::Output)}, Qt::Vertical);
    m_laidOutFor = m_window.size();
}

void CPaneLayout::WindowResized(const QSize& size)
{
    if (!m_laidOutFor.isValid())
        return;
    // Squeezed: too small for the panes to keep their sizes. Large again:
    // nearly the size they were made for, or larger.
    const bool squeezed =
        size.width() < m_laidOutFor.width() * 6 / 10 || size.height() < m_laidOutFor.height() * 6 / 10;
    if (squeezed) {
        m_squeezed = true;
        return;
    }
    const bool large =
        size.width() >= m_laidOutFor.width() * 9 / 10 && size.height() >= m_laidOutFor.height() * 9 / 10;
    if (!m_squeezed || !large)
        return;
    m_squeezed = false;
    if (m_advanced)
        ResizeAdvancedPanes();
    else
        ResizeBasicPanes();
}

void CPaneLayout::ApplyBasic()
{
    m_advanced = false;
    HideBasicPanes();
    DockBasicPanes();
}

void CPaneLayout::ApplyAdvanced()
{
    HideBasicPanes();
    // The program list runs down the whole left side, the terminal and the
    // output share the bottom edge as tabs.
    m_window.setCorner(Qt::TopLeftCorner, Qt::LeftDockWidgetArea);
    m_window.setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
    for (const PaneId pane : kBasicPanes)
        Pane(pane)->setFloating(false);
    m_window.addDockWidget(Qt::LeftDockWidgetArea, Pane(PaneId::List));
    m_window.addDockWidget(Qt::BottomDockWidgetArea, Pane(PaneId::Terminal));
    // The first time the output joins the terminal as a tab and shows; later
    // it stays hidden with the others, still a tab beside the terminal when
    // the user calls it back.
    if (!m_outputAttached) {
        m_window.tabifyDockWidget(Pane(PaneId::Terminal), Pane(PaneId::Output));
        Pane(PaneId::Output)->show();
        m_outputAttached = true;
    }
    m_advanced = true;
    ResizeAdvancedPanes();
    ShowAndActivate(PaneId::List);
    ShowAndActivate(PaneId::Terminal);
}

void CPaneLayout::ShowFloating(PaneId pane)
{
    QDockWidget* dock = Pane(pane);
    const QRect rect = FloatingRect(pane);
    if (!dock->isVisible()) {
        dock->setFloating(true);
        dock->setGeometry(QRect(rect.topLeft(), OpeningSize(pane)));
        dock->show();
    } else {
        const QWidget* body = dock->widget();
        QSize size = body != nullptr ? body->sizeHint() : QSize();
        if (!size.isValid() || size.isEmpty())
            size = rect.size();
        dock->setFloating(true);
        dock->setGeometry(QRect(rect.topLeft(), size));
    }
    dock->raise();
    dock->activateWindow();
}

void CPaneLayout::ShowAndActivate(PaneId pane)
{
    QDockWidget* dock = Pane(pane);
    dock->show();
    dock->raise();
    if (dock->widget() != nullptr)
        dock->widget()->setFocus(Qt::OtherFocusReason);
}
