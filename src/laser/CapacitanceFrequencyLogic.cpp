/*
 * Queries the controller for the capacitor frequency over the link, keeps the last text in a held
 * readout and announces each change through readoutChanged. Whether the periodic timer runs
 * depends on three inputs: the auto-query flag, whether the window is shown, and the link state
 * reported by the health monitor. Each setter stores its input and then calls UpdateTimer.
 * ShownStamp and Note work out what the window shows from the held readout and the link state,
 * without sending a query.
 */
#include "laser/CapacitanceFrequencyLogic.h"

#include "app/core/AppContext.h"
#include "app/core/AppTexts.h"
#include "app/core/Prompter.h"
#include "laser/LaserLog.h"
#include "laser/LaserTexts.h"
#include "link/ControllerLink.h"
#include "link/ui/LinkHealthMonitor.h"

#include <string>

CCapacitanceFrequencyLogic::CCapacitanceFrequencyLogic(CAppContext& context, QObject* parent)
    : QObject(parent), m_context(context), m_readout(LaserMessage(LaserText::kQueryFailed))
{
    // Without a health monitor the link state keeps its default of Connected, so only the link's
    // offline flag can hold the timer back.
    if (const CLinkHealthMonitor* health = context.LinkHealth())
        m_linkState = health->State();
    m_timer.setInterval(kPeriodMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { RunQuery(Asker::Timer); });
}

void CCapacitanceFrequencyLogic::Initialise()
{
    // Auto query is ticked only when this first query was answered and its reply was not empty.
    if (RunQuery(Asker::User) && !m_lastReplyEmpty)
        SetAutoQuery(true);
}

bool CCapacitanceFrequencyLogic::RunQuery(Asker asker)
{
    std::string reply;
    CControllerLink& link = m_context.Link();
    const bool answered = link.Query(kQuery, reply, kReplySize);
    QString text = LaserMessage(LaserText::kQueryFailed);
    // An exact "Unrecognized command:^PRT_25;" reply shows the unsupported message. Any other
    // non-empty reply is shown as it came. An empty reply leaves the query-failed text in place.
    if (reply == kUnsupportedReply)
        text = LaserMessage(LaserText::kQueryUnsupported);
    else if (!reply.empty())
        text = QString::fromStdString(reply);
    m_lastReplyEmpty = reply.empty();
    m_readout.Take(answered, link.IsOffline(), text, ReadoutStamp::Clock::now());
    emit readoutChanged();
    if (!answered) {
        qCWarning(lcLaser) << "no reply to" << kQuery;
        // Only a query the user started opens a message box; a timer tick only logs, so a silent
        // link does not raise a box every 300 ms.
        if (asker == Asker::User)
            m_context.Prompter().Show(AppTexts().Text(LaserText::kAppTitle),
                                      LaserMessage(LaserText::kNoHeightReply), PromptIcon::Information);
    }
    return answered;
}

void CCapacitanceFrequencyLogic::QueryNow()
{
    RunQuery(Asker::User);
}

void CCapacitanceFrequencyLogic::SetAutoQuery(bool on)
{
    // Returning on no change means autoQueryChanged is not emitted again when the window echoes
    // the same value back.
    if (m_autoQuery == on)
        return;
    m_autoQuery = on;
    UpdateTimer();
    emit autoQueryChanged(on);
}

void CCapacitanceFrequencyLogic::SetWindowShown(bool shown)
{
    m_shown = shown;
    UpdateTimer();
}

void CCapacitanceFrequencyLogic::FollowLinkState(ELinkState state)
{
    m_linkState = state;
    UpdateTimer();
    // readoutChanged is emitted even though the value has not changed, because ShownStamp and Note
    // both depend on the link state.
    emit readoutChanged();
}

ReadoutStamp CCapacitanceFrequencyLogic::ShownStamp() const
{
    ReadoutStamp stamp = m_readout.Stamp();
    const bool linkDown = m_linkState == ELinkState::NotAnswering || m_linkState == ELinkState::Reconnecting;
    // Only a live stamp is turned stale; a stamp in any other state is passed on as it is.
    if (stamp.IsLive() && linkDown)
        stamp.state = ReadoutState::Stale;
    return stamp;
}

bool CCapacitanceFrequencyLogic::LinkUsable() const
{
    return !m_context.Link().IsOffline() && m_linkState == ELinkState::Connected;
}

void CCapacitanceFrequencyLogic::UpdateTimer()
{
    if (m_autoQuery && m_shown && LinkUsable()) {
        // The timer is started only when it is inactive, because QTimer::start on a running timer
        // would restart its interval.
        if (!m_timer.isActive())
            m_timer.start();
    } else {
        m_timer.stop();
    }
}

QString CCapacitanceFrequencyLogic::Note() const
{
    if (!m_autoQuery || LinkUsable())
        return {};
    // While auto query is on and the link is not usable: an offline link or an Offline state gives
    // the offline note, and any other state, such as Reconnecting, gives the not-answering note.
    if (m_context.Link().IsOffline() || m_linkState == ELinkState::Offline)
        return LaserMessage(LaserText::kAutoQueryOffline);
    return LaserMessage(LaserText::kAutoQueryNotAnswering);
}
