#pragma once

#include "link/LinkHealth.h"

#include <QWidget>

class CAppContext;
class CLinkHealthMonitor;
class QDateTime;
class QLabel;
class QToolButton;

// The status bar's view of the link: the state in words and colour, the time
// of the last reply on hover, and Reconnect. Each change of state the user
// should know about also goes to the output window as one line with the time;
// the back and forth of a background retry that changes nothing does not.
class CLinkHealthBar : public QWidget
{
    Q_OBJECT

public:
    CLinkHealthBar(CLinkHealthMonitor& health, CAppContext& context, QWidget* parent = nullptr);

    QLabel* StateLabel() const { return m_state; }
    QToolButton* ReconnectButton() const { return m_reconnect; }

private:
    void Show(ELinkState state, const QDateTime& lastGoodReply);
    void Log(ELinkState state);

    CLinkHealthMonitor& m_health;
    CAppContext& m_context;
    QLabel* m_state;
    QToolButton* m_reconnect;
    ELinkState m_logged;
    bool m_reconnectedSinceLog = false;
};
