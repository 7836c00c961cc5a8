/*
 * Shows the logic's CProgramTree in a QTreeWidget and routes mouse input back to the logic. Each
 * widget item stores its list item's id and data in user roles. Redraw rebuilds every widget item
 * from the tree, then finds the selection again by id, and clicks are reported to the logic by id
 * rather than by pointer. An event filter on the viewport lets only an item's icon and label
 * select it, and it queues left and right clicks so the logic runs after the tree has finished
 * with the event. Context menus come from the logic's RightClick, and their actions are queued
 * too.
 */
#include "programs/list/TreeDlg.h"

#include "programs/list/ProgramListTexts.h"
#include "programs/list/TreeDlgLogic.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <array>

namespace {

constexpr int kDialogId = 104;
constexpr int kTreeId = 1288;
// Roles in column 0 holding the TreeItem's id (as qulonglong) and its data.
constexpr int kIdRole = Qt::UserRole;
constexpr int kDataRole = Qt::UserRole + 1;
// The gap the tree leaves between icon and label, and around the label.
constexpr int kLabelPadding = 8;

QIcon ImageOf(TreeImage image)
{
    static constexpr std::array<QStyle::StandardPixmap, 4> kImages = {
        QStyle::SP_DirHomeIcon, // the whole list
        QStyle::SP_DirIcon,     // motion programs
        QStyle::SP_DriveHDIcon, // PLC program
        QStyle::SP_FileIcon,    // a program or a source
    };
    // Indexes by the enum's value, so TreeImage must stay 0 to 3 in the order of kImages.
    const QIcon icon = QApplication::style()->standardIcon(kImages[static_cast<size_t>(image)]);
    // Made again from a pixmap of kIconSize, so each image matches the icon size the constructor
    // gives the tree.
    return QIcon(icon.pixmap(CTreeDlg::kIconSize, CTreeDlg::kIconSize));
}

} // namespace

CTreeDlg::CTreeDlg(CTreeDlgLogic& logic, QWidget* parent)
    : QWidget(parent), m_logic(logic), m_tree(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("CTreeDlg"));
    setProperty("dialogId", kDialogId);
    m_tree->setObjectName(QStringLiteral("ProgramTree"));
    m_tree->setProperty("controlId", kTreeId);
    m_tree->setHeaderHidden(true);
    m_tree->setIconSize(QSize(kIconSize, kIconSize));
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setContextMenuPolicy(Qt::NoContextMenu);
    m_tree->setExpandsOnDoubleClick(true);
    m_tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_tree->viewport()->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);
    // Connected before the first Redraw, so each later treeChanged redraws from the logic's
    // current tree.
    connect(&m_logic, &CTreeDlgLogic::treeChanged, this, &CTreeDlg::Redraw);
    Redraw();
}

void CTreeDlg::Redraw()
{
    const QTreeWidgetItem* selected = m_tree->currentItem();
    // Id 0 when nothing is selected; ItemOf treats 0 as none, since MakeItem never hands it out.
    const uint64_t selectedId = selected != nullptr ? selected->data(0, kIdRole).toULongLong() : 0;
    m_tree->setUpdatesEnabled(false);
    // Only the id is kept because clear deletes the widget item that selected points to.
    m_tree->clear();
    if (const TreeItem* root = m_logic.Tree().Root())
        AddItem(nullptr, *root);
    // Everything is expanded on each redraw, so any item the user collapsed opens again after a
    // change to the tree.
    m_tree->expandAll();
    if (QTreeWidgetItem* again = ItemOf(selectedId))
        m_tree->setCurrentItem(again);
    m_tree->setUpdatesEnabled(true);
}

void CTreeDlg::AddItem(QTreeWidgetItem* parent, const TreeItem& item)
{
    auto* shown = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
    shown->setText(0, item.text);
    shown->setIcon(0, ImageOf(item.image));
    shown->setData(0, kIdRole, QVariant::fromValue<qulonglong>(item.id));
    shown->setData(0, kDataRole, item.data);
    for (const auto& child : item.children)
        AddItem(shown, *child);
}

QTreeWidgetItem* CTreeDlg::ItemOf(uint64_t id) const
{
    if (id == 0)
        return nullptr;
    // Linear walk over all widget items in tree order; the first one with the id wins.
    for (QTreeWidgetItemIterator it(m_tree); *it != nullptr; ++it)
        if ((*it)->data(0, kIdRole).toULongLong() == id)
            return *it;
    return nullptr;
}

bool CTreeDlg::IsOnLabel(const QTreeWidgetItem& item, const QPoint& viewportPoint) const
{
    const QRect row = m_tree->visualItemRect(&item);
    const int labelWidth = m_tree->fontMetrics().horizontalAdvance(item.text(0));
    // The hit area runs from the row's left edge over the icon, the label's text width and padding
    // on both sides; e.g. a label 40 pixels wide gives 24 + 40 + 16 = 80 pixels.
    const int right = row.left() + kIconSize + labelWidth + 2 * kLabelPadding;
    return row.contains(viewportPoint) && viewportPoint.x() < right;
}

bool CTreeDlg::eventFilter(QObject* watched, QEvent* event)
{
    const bool press =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (watched == m_tree->viewport() && press) {
        // Only the label or the icon selects an item; a press beside it (to
        // its right, where the tree would select the row) is left alone.
        const QPoint point = static_cast<QMouseEvent*>(event)->position().toPoint();
        const QTreeWidgetItem* item = m_tree->itemAt(point);
        // Presses left of the item's rect, where the expand indicator is drawn, still reach the
        // tree; swallowing a press on the row beside the label keeps the tree from selecting the
        // item.
        if (item != nullptr && point.x() >= m_tree->visualItemRect(item).left() && !IsOnLabel(*item, point))
            return true;
    }
    if (watched == m_tree->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint point = mouse->position().toPoint();
        // Acted on once the tree has finished with the click itself, since
        // the action may rebuild the tree.
        if (mouse->button() == Qt::LeftButton)
            QMetaObject::invokeMethod(
                this, [this, point] { LeftClickAt(point); }, Qt::QueuedConnection);
        else if (mouse->button() == Qt::RightButton)
            QMetaObject::invokeMethod(
                this, [this, point] { RightClickAt(point); }, Qt::QueuedConnection);
    }
    // Only the swallowed presses are consumed, so the tree still handles releases and other events
    // itself.
    return QWidget::eventFilter(watched, event);
}

void CTreeDlg::LeftClickAt(const QPoint& viewportPoint)
{
    QTreeWidgetItem* item = m_tree->itemAt(viewportPoint);
    if (item == nullptr)
        return;
    // A release beside the label still reaches the logic, with onLabel false, so it records the
    // item's state but opens nothing.
    const bool onLabel = IsOnLabel(*item, viewportPoint);
    if (onLabel)
        m_tree->setCurrentItem(item);
    m_logic.LeftClick(item->data(0, kIdRole).toULongLong(), onLabel);
}

void CTreeDlg::RightClickAt(const QPoint& viewportPoint)
{
    QTreeWidgetItem* item = m_tree->itemAt(viewportPoint);
    if (item == nullptr || !IsOnLabel(*item, viewportPoint))
        return;
    m_tree->setCurrentItem(item);
    // Owned here and deleted once exec returns, which removes it from this widget's children as
    // well.
    std::unique_ptr<QMenu> menu(MakeMenu(item->data(0, kIdRole).toULongLong()));
    if (menu)
        menu->exec(m_tree->viewport()->mapToGlobal(viewportPoint));
}

QMenu* CTreeDlg::MakeMenu(uint64_t id)
{
    const ListMenu chosen = m_logic.RightClick(id);
    // A menuId of 0 means the item has no menu, as the logic answers for the PLC source and header
    // items.
    if (chosen.menuId == 0)
        return nullptr;
    auto* menu = new QMenu(this);
    menu->setProperty("menuId", chosen.menuId);
    for (int command : chosen.commands) {
        // Each action's label is the text with its command id, and the id is also kept as the
        // action's data.
        QAction* action = menu->addAction(ProgramListTexts().Text(command));
        action->setData(command);
        // Queued: the menu is gone before a command rebuilds the tree.
        connect(action, &QAction::triggered, this, [this, command] {
            QMetaObject::invokeMethod(
                this, [this, command] { m_logic.RunCommand(command); }, Qt::QueuedConnection);
        });
    }
    return menu;
}
