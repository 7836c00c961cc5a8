/*
 * Builds and edits the widget-free tree of the program list. Every item is made by MakeItem, which
 * stamps it with the next id from m_lastId. Each item is owned by its parent's children vector
 * (the root by m_root) and keeps a raw pointer back to its parent. The sorted inserts assume the
 * children are already in case-insensitive label order and keep them that way, while AddLast just
 * appends. Find walks the whole tree depth first, so an id remembered elsewhere resolves to
 * nullptr once its item has been removed.
 */
#include "programs/list/ProgramTree.h"

#include <algorithm>

namespace {

// Labels in the tree's order; letter case does not count.
bool LabelLess(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

} // namespace

std::unique_ptr<TreeItem> CProgramTree::MakeItem(const QString& text, int data, TreeImage image)
{
    auto item = std::make_unique<TreeItem>();
    item->text = text;
    item->data = data;
    item->image = image;
    // Pre-increment: the first item gets id 1, so 0 never names an item and callers such as
    // CTreeDlg::ItemOf can use it to mean none.
    item->id = ++m_lastId;
    return item;
}

TreeItem& CProgramTree::SetRoot(const QString& text, int data, TreeImage image)
{
    m_root = MakeItem(text, data, image);
    return *m_root;
}

TreeItem& CProgramTree::AddLast(TreeItem& parent, const QString& text, int data, TreeImage image)
{
    auto item = MakeItem(text, data, image);
    item->parent = &parent;
    parent.children.push_back(std::move(item));
    return *parent.children.back();
}

TreeItem* CProgramTree::AddSorted(TreeItem& parent, const QString& text, int data, TreeImage image)
{
    auto& children = parent.children;
    // Finds the first child whose label is not less than text, ignoring case; e.g. children "1",
    // "10", "2" and text "15" give the place before "2", since "10" sorts before "15" and "2" does
    // not.
    const auto place = std::lower_bound(children.begin(), children.end(), text,
                                        [](const std::unique_ptr<TreeItem>& child, const QString& label) {
                                            return LabelLess(child->text, label);
                                        });
    // Only the child at the place is checked, and with an exact, case-sensitive compare, so a
    // label that differs only in case is inserted beside it.
    if (place != children.end() && (*place)->text == text)
        return nullptr;
    auto item = MakeItem(text, data, image);
    item->parent = &parent;
    return children.insert(place, std::move(item))->get();
}

void CProgramTree::AddSorted(TreeItem& parent, std::vector<NewItem> items, TreeImage image)
{
    // Stable, so of two new items with the same label the first one given is the one kept.
    std::stable_sort(items.begin(), items.end(),
                     [](const NewItem& a, const NewItem& b) { return LabelLess(a.text, b.text); });
    std::vector<std::unique_ptr<TreeItem>> merged;
    merged.reserve(parent.children.size() + items.size());
    auto old = parent.children.begin();
    const auto oldEnd = parent.children.end();
    for (NewItem& item : items) {
        // Merge step: moves every old child ordered before this label into merged, keeping their
        // old order.
        while (old != oldEnd && LabelLess((*old)->text, item.text))
            merged.push_back(std::move(*old++));
        // The next old child catches a label already present; the last merged item catches a
        // repeat among the new items, which the sort made adjacent.
        const bool listed = (old != oldEnd && (*old)->text == item.text) ||
                            (!merged.empty() && merged.back()->text == item.text);
        if (listed)
            continue;
        auto made = MakeItem(item.text, item.data, image);
        made->parent = &parent;
        merged.push_back(std::move(made));
    }
    while (old != oldEnd)
        merged.push_back(std::move(*old++));
    // Every old child was moved into merged by the loops above, so only moved-from empty pointers
    // are dropped here and no item is deleted.
    parent.children = std::move(merged);
}

void CProgramTree::Remove(const TreeItem& item)
{
    // The root has no parent pointer, so it is checked first; resetting m_root deletes the whole
    // tree.
    if (&item == m_root.get()) {
        m_root.reset();
        return;
    }
    if (item.parent == nullptr)
        return;
    auto& siblings = item.parent->children;
    // Erasing the owning unique_ptr deletes the item and, through the children vectors, all its
    // descendants, so item must not be used afterwards.
    std::erase_if(siblings, [&item](const std::unique_ptr<TreeItem>& child) { return child.get() == &item; });
}

namespace {

TreeItem* FindBelow(TreeItem& item, uint64_t id)
{
    if (item.id == id)
        return &item;
    for (const auto& child : item.children)
        if (TreeItem* found = FindBelow(*child, id))
            return found;
    return nullptr;
}

} // namespace

TreeItem* CProgramTree::Find(uint64_t id) const
{
    return m_root ? FindBelow(*m_root, id) : nullptr;
}

std::vector<QString> ChildLabels(const TreeItem& item)
{
    std::vector<QString> labels;
    labels.reserve(item.children.size());
    for (const auto& child : item.children)
        labels.push_back(child->text);
    return labels;
}
