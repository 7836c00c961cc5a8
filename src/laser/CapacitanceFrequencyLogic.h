#pragma once

#include "app/base/HeldReadout.h"
#include "link/LinkHealth.h"

#include <QObject>
#include <QString>
#include <QTimer>

class CAppContext;

// The logic of "Frequency of the capacitor of the adjuster": the capacitor
// frequency that the controller measures on the height adjuster ("^PRT_25;"),
// read once or every 300 ms while "auto_query" is ticked.
//
// The timer runs only while the window is shown and the link answers: not
// offline, where nothing is measured, and not while the link does not
// answer, where every tick would hold the interface for the link's timeout.
// A query that gets no reply keeps the last text the controller gave,
// marked stale, and tells the user once, in a message box when the user
// asked and in the window's note line when the timer did; the timer picks up
// again by itself once the link answers.
class CCapacitanceFrequencyLogic : public QObject
{
    Q_OBJECT

public:
    static constexpr int kReplySize = 255;
    static constexpr int kPeriodMs = 300;
    static constexpr const char* kQuery = "^PRT_25;";
    static constexpr const char* kUnsupportedReply = "Unrecognized command:^PRT_25;";

    explicit CCapacitanceFrequencyLogic(CAppContext& context, QObject* parent = nullptr);

    // Runs the query once; a reply of any text ticks "auto_query".
    void Initialise();
    // "query".
    void QueryNow();
    // "auto_query" ticked or cleared.
    void SetAutoQuery(bool on);
    void SetWindowShown(bool shown);
    void FollowLinkState(ELinkState state);

    bool IsAutoQuery() const { return m_autoQuery; }
    bool IsTimerRunning() const { return m_timer.isActive(); }
    const CHeldReadout<QString>& Readout() const { return m_readout; }
    // Where the value shown stands: a value the controller gave is stale
    // as soon as the link stops answering, before the next query says so.
    ReadoutStamp ShownStamp() const;
    // Why auto query waits; empty while it runs or is off.
    QString Note() const;

signals:
    void readoutChanged();
    void autoQueryChanged(bool on);

private:
    enum class Asker
    {
        User,
        Timer,
    };

    // False when the link failed.
    bool RunQuery(Asker asker);
    bool LinkUsable() const;
    void UpdateTimer();

    CAppContext& m_context;
    CHeldReadout<QString> m_readout;
    QTimer m_timer;
    ELinkState m_linkState = ELinkState::Connected;
    bool m_autoQuery = false;
    bool m_shown = false;
    bool m_lastReplyEmpty = true;
};
