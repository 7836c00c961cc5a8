/*
 * Creates one disabled QAction per entry of the main command table, owned by the given widget. It
 * keeps a map from command id to that action and its handler. Setting a handler enables the
 * action. A triggered action and a direct Execute call pass the same checks.
 */
#include "app/ui/CommandRouter.h"

#include "app/ui/MainCommands.h"

#include <QAction>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace {

constexpr int kLargeIconSize = 32;

// The style's icon, with a large version where the style only draws a
// small one, so that every ribbon button shows its icon at the same size.
QIcon CommandIcon(const QStyle& style, QStyle::StandardPixmap which)
{
    QIcon icon = style.standardIcon(which);
    const QPixmap largest = icon.pixmap(QSize(kLargeIconSize, kLargeIconSize));
    // A null pixmap, or one already 32 pixels wide, is used as is. A smaller one is scaled up and
    // centred on a transparent 32 by 32 square added to the icon: 16 by 24 becomes 21 by 32, drawn
    // 5 pixels from the left.
    if (largest.isNull() || largest.width() >= kLargeIconSize)
        return icon;
    const QPixmap scaled =
        largest.scaled(kLargeIconSize, kLargeIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap square(kLargeIconSize, kLargeIconSize);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.drawPixmap((kLargeIconSize - scaled.width()) / 2, (kLargeIconSize - scaled.height()) / 2, scaled);
    painter.end();
    icon.addPixmap(square);
    return icon;
}

} // namespace

CCommandRouter::CCommandRouter(QWidget& owner) : QObject(&owner)
{
    for (const CommandInfo& command : MainCommands()) {
        auto* action = new QAction(CommandText(command), &owner);
        action->setObjectName(QString::fromLatin1(command.name));
        action->setData(command.id);
        // A command listing SP_CustomBase gets no icon.
        if (command.icon != QStyle::SP_CustomBase)
            action->setIcon(CommandIcon(*owner.style(), command.icon));
        action->setEnabled(false);
        owner.addAction(action);
        const int id = command.id;
        // The id is captured by value, so each action runs its own command.
        connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
        m_routes[id].action = action;
    }
}

QAction* CCommandRouter::Action(int commandId) const
{
    const auto found = m_routes.find(commandId);
    return found == m_routes.end() ? nullptr : found->second.action;
}

void CCommandRouter::SetHandler(int commandId, std::function<void()> handler)
{
    const auto found = m_routes.find(commandId);
    if (found == m_routes.end())
        return;
    found->second.handler = std::move(handler);
    // An empty handler disables the action again.
    found->second.action->setEnabled(static_cast<bool>(found->second.handler));
}

bool CCommandRouter::IsServed(int commandId) const
{
    const auto found = m_routes.find(commandId);
    return found != m_routes.end() && found->second.handler;
}

bool CCommandRouter::Execute(int commandId)
{
    const auto found = m_routes.find(commandId);
    // A command whose action was disabled elsewhere does not run, even when it has a handler.
    if (found == m_routes.end() || !found->second.handler || !found->second.action->isEnabled())
        return false;
    // A copy: the handler may replace itself.
    const std::function<void()> handler = found->second.handler;
    handler();
    return true;
}
