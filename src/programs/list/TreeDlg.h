#pragma once

#include <QWidget>
#include <cstdint>

class CTreeDlgLogic;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
struct TreeItem;

// The program list's window (dialog 104): the tree control (1288) filling
// it, showing the list's items with their images. Clicks and the context
// menus go to the logic; the tree is drawn again whenever the logic changes it.
class CTreeDlg : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kIconSize = 24;

    CTreeDlg(CTreeDlgLogic& logic, QWidget* parent = nullptr);

    QTreeWidget* Tree() const { return m_tree; }
    // The widget item showing the list item with this id, or null.
    QTreeWidgetItem* ItemOf(uint64_t id) const;
    // Whether a point of the tree's viewport lies on an item's icon or label.
    bool IsOnLabel(const QTreeWidgetItem& item, const QPoint& viewportPoint) const;

    // The menu a right click on this item shows (null for none); its
    // actions run the list's commands.
    QMenu* MakeMenu(uint64_t id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Redraw();
    void AddItem(QTreeWidgetItem* parent, const TreeItem& item);
    void LeftClickAt(const QPoint& viewportPoint);
    void RightClickAt(const QPoint& viewportPoint);

    CTreeDlgLogic& m_logic;
    QTreeWidget* m_tree;
};
