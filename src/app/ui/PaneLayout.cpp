#include "app/ui/PaneLayout.h"

#include <QDockWidget>
#include <QLayout>
#include <QList>
#include <QMainWindow>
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

constexpr PaneId kBasicPanes[] = {PaneId::Output, PaneId::Position, PaneId::Terminal, PaneId::Status,
                                  PaneId::List};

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
    // A pane whose controls need more room than its rectangle grows, rather
    // than open with some of them cut off.
    return FloatingRect(pane).size().expandedTo(Pane(pane)->sizeHint());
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

void CPaneLayout::ResizeBasicPanes()
{
    // Sizes apply to panes the window has already laid out.
    m_window.layout()->activate();
    auto width = [](PaneId pane) { return PaneInfoOf(pane).initialSize.width(); };
    auto height = [](PaneId pane) { return PaneInfoOf(pane).initialSize.height(); };
    m_window.resizeDocks({Pane(PaneId::Position), Pane(PaneId::Terminal), Pane(PaneId::Status)},
                         {width(PaneId::Position), width(PaneId::Terminal), width(PaneId::Status)},
                         Qt::Horizontal);
    m_window.resizeDocks({Pane(PaneId::Output), Pane(PaneId::List)},
                         {height(PaneId::Output), height(PaneId::List)}, Qt::Vertical);
}

void CPaneLayout::ApplyBasic()
{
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
    m_window.layout()->activate();
    m_window.resizeDocks({Pane(PaneId::List)}, {kAdvancedListWidth}, Qt::Horizontal);
    m_window.resizeDocks({Pane(PaneId::Terminal)}, {PaneInfoOf(PaneId::Output).initialSize.height()},
                         Qt::Vertical);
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
