#include "app/ui/CommandRouter.h"

#include "app/ui/MainCommands.h"

#include <QAction>
#include <QWidget>

CCommandRouter::CCommandRouter(QWidget& owner) : QObject(&owner)
{
    for (const CommandInfo& command : MainCommands()) {
        auto* action = new QAction(CommandText(command), &owner);
        action->setObjectName(QString::fromLatin1(command.name));
        action->setData(command.id);
        if (command.icon != QStyle::SP_CustomBase)
            action->setIcon(owner.style()->standardIcon(command.icon));
        action->setEnabled(false);
        owner.addAction(action);
        const int id = command.id;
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
    if (found == m_routes.end() || !found->second.handler || !found->second.action->isEnabled())
        return false;
    // A copy: the handler may replace itself.
    const std::function<void()> handler = found->second.handler;
    handler();
    return true;
}
