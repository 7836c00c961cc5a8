/*
 * Builds one tab per ribbon category, each page a row of group boxes, with a caption under each
 * box and a sunken line between boxes. Each box gets a button for every command of MainCommands in
 * that category and group. A command whose ActionLookup gives null gets no button or menu entry.
 * Each group is kept in m_groups with its page, box, separator and buttons, in build order, for
 * HideableCommands and ApplyChoice to walk later. Buttons are named after their command id so that
 * Button can find them again.
 */
#include "app/ui/Ribbon.h"

#include "app/core/AppTexts.h"
#include "app/ui/MainCommands.h"
#include "app/ui/RibbonChoice.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>
#include <vector>

namespace {

constexpr int kIconSize = 32;
// Keeps buttons with short captions from coming out narrower than the others.
constexpr int kButtonWidth = 84;
// Every page has the same fixed height, so switching tabs does not move the window's contents.
constexpr int kRibbonPageHeight = 92;
// Text id in AppTexts of the main button's caption.
constexpr int kApplicationTitle = 128;

QFrame* MakeSeparator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// The groups of a category in the order of their first command.
std::vector<const char*> GroupsOf(RibbonCategory category)
{
    std::vector<const char*> groups;
    // Group names are compared by content, so equal names stored at different addresses count as
    // one group.
    for (const CommandInfo& command : MainCommands()) {
        if (command.category != category)
            continue;
        bool known = false;
        for (const char* group : groups)
            known = known || qstrcmp(group, command.group) == 0;
        if (!known)
            groups.push_back(command.group);
    }
    return groups;
}

} // namespace

CRibbon::CRibbon(const ActionLookup& actionOf, bool chineseRibbon, QWidget* parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("Ribbon"));
    setDocumentMode(true);
    // The int passed to MakePage becomes Group::page, which ApplyChoice uses as the tab index;
    // this holds only while the categories from RibbonCategories run 0, 1, 2… in tab order.
    for (const RibbonCategory category : RibbonCategories())
        addTab(MakePage(static_cast<int>(category), actionOf, chineseRibbon), CategoryText(category));

    m_mainButton = new QToolButton(this);
    m_mainButton->setObjectName(QStringLiteral("MainButton"));
    m_mainButton->setText(AppTexts().Text(kApplicationTitle));
    m_mainButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_mainButton->setIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    // InstantPopup opens the menu on any click, since the button has no action of its own.
    m_mainButton->setPopupMode(QToolButton::InstantPopup);
    m_mainButton->setMenu(MakeMenu({Cmd::kAbout, Cmd::kExit}, actionOf, m_mainButton));
    setCornerWidget(m_mainButton, Qt::TopLeftCorner);

    m_styleButton = new QToolButton(this);
    m_styleButton->setObjectName(QStringLiteral("StyleButton"));
    m_styleButton->setText(GroupText("Style"));
    m_styleButton->setPopupMode(QToolButton::InstantPopup);
    m_styleButton->setMenu(
        MakeMenu({Cmd::kLookBlue, Cmd::kLookBlack, Cmd::kLookSilver, Cmd::kLookAqua, Cmd::kLookWindows7},
                 actionOf, m_styleButton));
    setCornerWidget(m_styleButton, Qt::TopRightCorner);
}

QMenu* CRibbon::MakeMenu(std::initializer_list<int> commandIds, const ActionLookup& actionOf,
                         QWidget* parent) const
{
    // The menu is owned by parent; it only lists actions that live elsewhere, and skips ids with
    // no action.
    auto* menu = new QMenu(parent);
    for (const int id : commandIds) {
        if (QAction* action = actionOf(id))
            menu->addAction(action);
    }
    return menu;
}

// Returns null when the command has no action, and the caller then leaves it off the ribbon.
QToolButton* CRibbon::MakeButton(int commandId, const ActionLookup& actionOf, QWidget* parent)
{
    QAction* action = actionOf(commandId);
    if (action == nullptr)
        return nullptr;
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("RibbonButton%1").arg(commandId));
    // The default action gives the button its text, icon, enabled and checked state and fires it
    // on a click.
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(kIconSize, kIconSize));
    button->setAutoRaise(true);
    button->setMinimumWidth(kButtonWidth);
    // Expanding vertically lets the button fill the height of its group's button row.
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // The language button only opens its menu of the two languages.
    if (commandId == Cmd::kLanguage) {
        button->setMenu(MakeMenu({Cmd::kLanguageChinese, Cmd::kLanguageEnglish}, actionOf, button));
        // Instant popup: a click opens the menu instead of triggering the button's own action.
        button->setPopupMode(QToolButton::InstantPopup);
    }
    return button;
}

QWidget* CRibbon::MakePage(int category, const ActionLookup& actionOf, bool chineseRibbon)
{
    auto* page = new QWidget(this);
    page->setFixedHeight(kRibbonPageHeight);
    auto* pageLayout = new QHBoxLayout(page);
    pageLayout->setContentsMargins(4, 2, 4, 0);
    pageLayout->setSpacing(4);
    const auto ribbonCategory = static_cast<RibbonCategory>(category);
    bool first = true;
    for (const char* group : GroupsOf(ribbonCategory)) {
        // The group starts with no separator, so the first group of a page keeps a null one.
        Group entry{category, nullptr, nullptr, {}};
        auto* box = new QWidget(page);
        entry.box = box;
        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(0, 0, 0, 0);
        boxLayout->setSpacing(0);
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(0);
        for (const CommandInfo& command : MainCommands()) {
            if (command.category != ribbonCategory || qstrcmp(command.group, group) != 0)
                continue;
            // Commands marked for the Chinese ribbon only are left out of any other ribbon.
            if (command.chineseRibbonOnly && !chineseRibbon)
                continue;
            if (QToolButton* button = MakeButton(command.id, actionOf, box)) {
                buttons->addWidget(button);
                entry.buttons.emplace_back(command.id, button);
            }
        }
        // Stretch 1 gives the button row all the height left after the caption.
        boxLayout->addLayout(buttons, 1);
        auto* label = new QLabel(GroupText(group), box);
        label->setAlignment(Qt::AlignCenter);
        label->setEnabled(false); // drawn in the muted colour of group captions
        boxLayout->addWidget(label);
        // From the second group on, a line is added before the box, so each separator belongs to
        // the group after it.
        if (!first) {
            entry.separator = MakeSeparator(page);
            pageLayout->addWidget(entry.separator);
        }
        first = false;
        pageLayout->addWidget(box);
        // m_groups gathers the groups of all pages in tab order, then group order.
        m_groups.push_back(std::move(entry));
    }
    // The trailing stretch keeps the groups packed against the left edge.
    pageLayout->addStretch(1);
    return page;
}

QToolButton* CRibbon::Button(int commandId) const
{
    // findChild searches all descendants, so hidden buttons are found too; null means no button
    // was made.
    return findChild<QToolButton*>(QStringLiteral("RibbonButton%1").arg(commandId));
}

std::vector<int> CRibbon::HideableCommands() const
{
    std::vector<int> ids;
    for (const Group& group : m_groups) {
        for (const auto& [id, button] : group.buttons) {
            // Order is that of m_groups: page, then group, then button.
            if (CRibbonChoice::CanHide(id))
                ids.push_back(id);
        }
    }
    return ids;
}

void CRibbon::ApplyChoice(const CRibbonChoice& choice)
{
    // pageShown[p] turns true once any group of tab p shows, and is read by the groups after it on
    // that page.
    std::vector<bool> pageShown(static_cast<std::size_t>(count()), false);
    for (Group& group : m_groups) {
        bool anyShown = false;
        for (const auto& [id, button] : group.buttons) {
            button->setVisible(!choice.IsHidden(id));
            anyShown = anyShown || !choice.IsHidden(id);
        }
        group.box->setVisible(anyShown);
        // A separator only between two groups that show.
        const auto page = static_cast<std::size_t>(group.page);
        // For example, with groups A, B, C on a page where B is all hidden: B's box and line go,
        // and C's line shows because A showed; with A all hidden instead, B's line goes too.
        if (group.separator != nullptr)
            group.separator->setVisible(anyShown && pageShown[page]);
        pageShown[page] = pageShown[page] || anyShown;
    }
    // Tabs are hidden rather than removed, so tab indexes stay equal to Group::page.
    for (int page = 0; page < count(); ++page)
        setTabVisible(page, pageShown[static_cast<std::size_t>(page)]);
}
