/*
 * Polls the three input words on a 500 ms timer while the window is shown and turns them into lamp
 * states. SetShown refreshes at once and starts the timer, or stops it. Start refuses while the
 * window is hidden or the link is offline. Refresh marks the error of each group that fails, and
 * Tick clears all the marks first, so an error stays only until a later read answers. Lamp decides
 * per bit between a live, a held and a plain no-signal lamp, asking the link health monitor
 * whether the controller answers.
 */
#include "io/IoStatusLogic.h"

#include "app/core/AppContext.h"
#include "io/IoLog.h"
#include "io/IoTexts.h"
#include "link/ControllerLink.h"
#include "link/ui/LinkHealthMonitor.h"

CIOStatusLogic::CIOStatusLogic(CAppContext& context, QObject* parent) : QObject(parent), m_context(context)
{
    // Only the period is set here; Start is what runs the timer.
    m_timer.setInterval(kPeriodMs);
    connect(&m_timer, &QTimer::timeout, this, &CIOStatusLogic::Tick);
    // A change of the link's health changes how failed groups are shown.
    if (const CLinkHealthMonitor* health = context.LinkHealth())
        connect(health, &CLinkHealthMonitor::StateChanged, this, &CIOStatusLogic::lampsChanged);
}

CIOStatusLogic::~CIOStatusLogic() = default;

int CIOStatusLogic::ErrorTextId(InputGroup group)
{
    switch (group) {
    case InputGroup::General:
        return IoText::kGeneralInputsFailed;
    case InputGroup::ExtLow:
        return IoText::kExtInputsLowFailed;
    case InputGroup::ExtHigh:
        return IoText::kExtInputsHighFailed;
    }
    // Reached only for a value outside the three enumerators; 0 is no text id.
    return 0;
}

void CIOStatusLogic::SetShown(bool shown)
{
    m_shown = shown;
    if (shown) {
        // Refreshes now so the lamps do not wait a full period, even when Start then refuses
        // because the link is offline.
        Refresh();
        Start();
    } else {
        Stop();
    }
}

void CIOStatusLogic::Start()
{
    // A second Start while running does not restart the period.
    if (!m_shown || m_timer.isActive() || m_context.Link().IsOffline())
        return;
    qCDebug(lcIo) << "input status timer started";
    m_timer.start();
}

void CIOStatusLogic::Stop()
{
    if (!m_timer.isActive())
        return;
    qCDebug(lcIo) << "input status timer stopped";
    m_timer.stop();
}

void CIOStatusLogic::Tick()
{
    // Cleared before the refresh; a group that fails again sets its flag back in the same tick, so
    // only groups that now answer lose their error.
    for (GroupState& group : m_groups)
        group.errorShown = false;
    Refresh();
}

void CIOStatusLogic::Refresh()
{
    // A controller known not to answer would hold this thread for three
    // reply timeouts every tick; the link health's own retries find it again.
    const bool ask = IsLinkAnswering();
    for (const InputGroup id : {InputGroup::General, InputGroup::ExtLow, InputGroup::ExtHigh}) {
        GroupState& group = Group(id);
        std::uint32_t word = 0;
        // When the link does not answer, ReadWord is skipped and the group counts as failed,
        // keeping its held word.
        const bool answered = ask && ReadWord(id, word);
        group.word.Take(answered, m_context.Link().IsOffline(), word, ReadoutStamp::Clock::now());
        group.lastReadFailed = !answered;
        if (!answered)
            group.errorShown = true;
    }
    emit lampsChanged();
}

bool CIOStatusLogic::ReadWord(InputGroup group, std::uint32_t& word)
{
    CControllerLink& link = m_context.Link();
    switch (group) {
    case InputGroup::General:
        return link.ReadGeneralInputs(word);
    case InputGroup::ExtLow:
        return link.ReadExtInputsLow32(word);
    case InputGroup::ExtHigh:
        return link.ReadExtInputsHigh24(word);
    }
    return false;
}

bool CIOStatusLogic::IsLinkAnswering() const
{
    const CLinkHealthMonitor* health = m_context.LinkHealth();
    // With no health monitor there is nothing to say otherwise, so reads are always tried.
    if (health == nullptr)
        return true;
    // Offline mode answers for the controller; a link being reopened does not.
    const ELinkState state = health->State();
    return state == ELinkState::Connected || state == ELinkState::Offline;
}

LampState CIOStatusLogic::Lamp(InputGroup group, int bit) const
{
    const GroupState& state = Group(group);
    // Out-of-range bits show no signal; the general group has only 16 lamps.
    if (bit < 0 || bit >= LampCount(group))
        return LampState::NoSignal;
    const bool set = ((state.word.Value() >> bit) & 1u) != 0;
    if (!state.lastReadFailed)
        return set ? LampState::Signal : LampState::NoSignal;
    // A failed read shows green while the link still answers, or when no good reply was ever held.
    // Only a silent link with an earlier good word gives a dimmed held lamp.
    if (IsLinkAnswering() || !state.word.Stamp().lastGoodReply)
        return LampState::NoSignal;
    return set ? LampState::HeldSignal : LampState::HeldNoSignal;
}
