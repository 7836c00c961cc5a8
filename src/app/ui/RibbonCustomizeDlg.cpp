/*
 * A dialog listing the given commands as checkable items under one branch per ribbon category,
 * each ticked while its button shows. Each item keeps its command id in its UserRole data. Reset
 * only ticks everything; nothing is applied until the dialog is accepted and its caller reads
 * Choice. Choice builds a new CRibbonChoice from the unticked items.
 */
#include "app/ui/RibbonCustomizeDlg.h"

#include "app/ui/MainCommands.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <map>

namespace {

constexpr int kCommandIdRole = Qt::UserRole;
constexpr int kTreeMinimumHeight = 360;

} // namespace

CRibbonCustomizeDlg::CRibbonCustomizeDlg(const std::vector<int>& commandIds, const CRibbonChoice& current,
                                         QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RibbonCustomizeDlg"));
    setWindowTitle(tr("Customize Ribbon"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Buttons shown on the ribbon:"), this));

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("RibbonButtons"));
    m_tree->setHeaderHidden(true);
    m_tree->setMinimumHeight(kTreeMinimumHeight);
    layout->addWidget(m_tree, 1);
    // current is read only here, for the initial ticks; the dialog never changes it.
    FillTree(commandIds, current);

    auto* buttons = new QHBoxLayout;
    auto* reset = new QPushButton(tr("Reset"), this);
    reset->setObjectName(QStringLiteral("Reset"));
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    buttons->addWidget(reset);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // Reset changes only the ticks; Cancel still leaves the choice as it was.
    connect(reset, &QPushButton::clicked, this, &CRibbonCustomizeDlg::ShowAll);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CRibbonCustomizeDlg::FillTree(const std::vector<int>& commandIds, const CRibbonChoice& current)
{
    // One branch per category, in the order of the tabs; ticking a branch
    // ticks its buttons.
    std::map<RibbonCategory, QTreeWidgetItem*> branches;
    for (const RibbonCategory category : RibbonCategories()) {
        auto* branch = new QTreeWidgetItem(m_tree, QStringList{CategoryText(category)});
        // Auto-tristate makes a branch show ticked, unticked or partly ticked after its items, and
        // ticking the branch ticks all its items.
        branch->setFlags(branch->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
        branches[category] = branch;
    }
    for (const int id : commandIds) {
        const CommandInfo* command = FindMainCommand(id);
        // Ids not in the main table, or whose category has no tab (such as None), get no item.
        if (command == nullptr || branches.count(command->category) == 0)
            continue;
        auto* item = new QTreeWidgetItem(branches[command->category], QStringList{CommandText(*command)});
        item->setData(0, kCommandIdRole, id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, current.IsHidden(id) ? Qt::Unchecked : Qt::Checked);
    }
    for (auto& [category, branch] : branches) {
        // Deleting an item takes it out of the tree; the map entry is not read again.
        if (branch->childCount() == 0)
            delete branch;
    }
    m_tree->expandAll();
}

void CRibbonCustomizeDlg::ShowAll()
{
    // Ticking each branch ticks its items through auto-tristate.
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        m_tree->topLevelItem(i)->setCheckState(0, Qt::Checked);
}

CRibbonChoice CRibbonCustomizeDlg::Choice() const
{
    CRibbonChoice choice;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* branch = m_tree->topLevelItem(i);
        for (int j = 0; j < branch->childCount(); ++j) {
            const QTreeWidgetItem* item = branch->child(j);
            // Only leaf items are read; any id that CanHide rejects is ignored by SetHidden, so it
            // never enters the choice.
            choice.SetHidden(item->data(0, kCommandIdRole).toInt(), item->checkState(0) != Qt::Checked);
        }
    }
    return choice;
}
