#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

// Item data of the fixed items of the program list; programs carry their
// number (0 or more).
namespace TreeData {
inline constexpr int kRoot = -1;
inline constexpr int kMotionNode = -2;
inline constexpr int kPlcNode = -3;
inline constexpr int kPlcSource = -4;
inline constexpr int kPlcHeader = -5;
} // namespace TreeData

// The images of the list, in the order of the image list.
enum class TreeImage
{
    Root = 0,
    MotionNode = 1,
    PlcNode = 2,
    File = 3,
};

struct TreeItem
{
    QString text;
    int data = 0;
    TreeImage image = TreeImage::File;
    // Stays unique for the list's lifetime: windows and menus remember items
    // by it, so an item deleted meanwhile is simply not found again.
    uint64_t id = 0;
    TreeItem* parent = nullptr;
    std::vector<std::unique_ptr<TreeItem>> children;
};

// The items of the program list, without any widget: the list's window
// shows them, its logic changes them.
class CProgramTree
{
public:
    TreeItem* Root() const { return m_root.get(); }
    void Clear() { m_root.reset(); }

    // Makes the root, replacing any tree there was.
    TreeItem& SetRoot(const QString& text, int data, TreeImage image);
    // Adds the item after the parent's last child.
    TreeItem& AddLast(TreeItem& parent, const QString& text, int data, TreeImage image);
    // Adds the item among the parent's children in text order (so "10"
    // comes before "2"). When the item after it has the same label, the new
    // item is deleted again and nullptr returned.
    TreeItem* AddSorted(TreeItem& parent, const QString& text, int data, TreeImage image);
    // AddSorted of many items at once (in one pass over the children rather
    // than one per item): the items whose label is listed already, or
    // comes twice, are left out.
    struct NewItem
    {
        QString text;
        int data = 0;
    };
    void AddSorted(TreeItem& parent, std::vector<NewItem> items, TreeImage image);
    // Deletes the item with all its children; deleting the root empties the tree.
    void Remove(const TreeItem& item);

    // The item with this id, or nullptr when it is gone.
    TreeItem* Find(uint64_t id) const;

private:
    std::unique_ptr<TreeItem> MakeItem(const QString& text, int data, TreeImage image);

    std::unique_ptr<TreeItem> m_root;
    uint64_t m_lastId = 0;
};

// The labels of an item's children, in their order (for tests and the window).
std::vector<QString> ChildLabels(const TreeItem& item);
