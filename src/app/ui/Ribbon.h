#pragma once

#include <QTabWidget>
#include <functional>
#include <vector>

class CRibbonChoice;
class QFrame;
class QAction;
class QMenu;
class QToolButton;

// The ribbon of the main window: a page per category with the commands in
// their groups (large buttons with the text under the icon), the main button
// with its menu at the left of the tabs and the Style menu at their right.
// Buttons show the commands' actions, so enabling and marking an action
// shows on its button.
class CRibbon : public QTabWidget
{
    Q_OBJECT

public:
    using ActionLookup = std::function<QAction*(int commandId)>;

    // chineseRibbon: the ribbon of the Chinese interface, which offers a few
    // commands more.
    CRibbon(const ActionLookup& actionOf, bool chineseRibbon, QWidget* parent = nullptr);

    QToolButton* MainButton() const { return m_mainButton; }
    QToolButton* StyleButton() const { return m_styleButton; }
    // The button of a command on the ribbon, null when it has none.
    QToolButton* Button(int commandId) const;
    // The commands on this ribbon whose buttons the user may take off, in
    // ribbon order.
    std::vector<int> HideableCommands() const;
    // Shows every button but the hidden ones; a group without a button left
    // goes with its separator, a page without a group left with its tab.
    void ApplyChoice(const CRibbonChoice& choice);

private:
    struct Group
    {
        int page;
        QWidget* box;
        QFrame* separator; // before the box; null for a page's first group
        std::vector<std::pair<int, QToolButton*>> buttons;
    };

    QWidget* MakePage(int category, const ActionLookup& actionOf, bool chineseRibbon);
    QToolButton* MakeButton(int commandId, const ActionLookup& actionOf, QWidget* parent);
    QMenu* MakeMenu(std::initializer_list<int> commandIds, const ActionLookup& actionOf,
                    QWidget* parent) const;

    std::vector<Group> m_groups;
    QToolButton* m_mainButton = nullptr;
    QToolButton* m_styleButton = nullptr;
};
