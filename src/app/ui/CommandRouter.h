#pragma once

#include <QObject>
#include <functional>
#include <map>

class QAction;
class QWidget;

// One action per command of the main window (MainCommands), routed to the
// handler that serves it. An action without a handler stays disabled, so the
// ribbon shows every command and enables each as its window arrives.
class CCommandRouter : public QObject
{
    Q_OBJECT

public:
    // Makes the actions, owned by (and shortcuts active in) the owner.
    explicit CCommandRouter(QWidget& owner);

    // The action of a command of the table; null for another id.
    QAction* Action(int commandId) const;
    // Serves the command from now on (replacing an earlier handler) and
    // enables its action.
    void SetHandler(int commandId, std::function<void()> handler);
    bool IsServed(int commandId) const;
    // Runs the command as its button would: false when nothing serves it.
    bool Execute(int commandId);

private:
    struct Route
    {
        QAction* action = nullptr;
        std::function<void()> handler;
    };

    std::map<int, Route> m_routes;
};
