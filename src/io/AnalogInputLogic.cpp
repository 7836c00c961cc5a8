/*
 * Polls the twelve analog inputs on a timer: OnTimer hands the timer's parameter to ReadInputs,
 * which sends one query per channel over the controller link and folds each answer into a held
 * readout. SetShown and SetClosed gate Start through m_open, so the timer runs only between the
 * window's first showing and its close, and Start also refuses while the link is offline.
 */
#include "io/AnalogInputLogic.h"

#include "app/base/DecimalText.h"
#include "app/core/AppContext.h"
#include "io/IoLog.h"
#include "link/ControllerLink.h"
#include "link/ui/LinkHealthMonitor.h"

#include <array>
#include <cstdio>

CAnalogInputLogic::CAnalogInputLogic(CAppContext& context, QObject* parent)
    : QObject(parent), m_context(context)
{
}

CAnalogInputLogic::~CAnalogInputLogic()
{
    // Stops the timer before the members it calls back into are destroyed.
    m_timer.Stop();
}

std::string CAnalogInputLogic::ChannelQuery(int channel)
{
    const bool standard = channel < kStandardChannels;
    char command[16] = {};
    // Channel 2 gives *AI3; channel 6 gives *EAI3, the high-accuracy inputs being numbered from 1
    // after the four standard ones.
    std::snprintf(command, sizeof command, "%s%d", standard ? "*AI" : "*EAI",
                  standard ? channel + 1 : channel - kStandardChannels + 1);
    return command;
}

void CAnalogInputLogic::SetShown()
{
    m_open = true;
    Start();
}

void CAnalogInputLogic::SetClosed()
{
    m_open = false;
    Stop();
}

void CAnalogInputLogic::Start()
{
    // Calling Start again is a no-op: an active timer is left alone, and nothing starts for a
    // closed window or an offline link.
    if (!m_open || m_timer.IsActive() || m_context.Link().IsOffline())
        return;
    qCDebug(lcIo) << "analog input timer started";
    m_timer.Start(this);
}

void CAnalogInputLogic::Stop()
{
    if (!m_timer.IsActive())
        return;
    qCDebug(lcIo) << "analog input timer stopped";
    m_timer.Stop();
}

void CAnalogInputLogic::OnTimer(uint32_t parameter)
{
    // Callbacks with any other parameter are ignored.
    if (parameter == kTimerParameter)
        ReadInputs();
}

void CAnalogInputLogic::ReadInputs()
{
    CControllerLink& link = m_context.Link();
    // One buffer zeroed once: a shorter reply leaves the end of a longer one
    // behind its terminating zero, where nothing reads it.
    std::array<char, kReplySize> reply{};
    // Twelve reply timeouts every 300 ms would freeze the window while the
    // controller does not answer; the values are held until it does again.
    const CLinkHealthMonitor* health = m_context.LinkHealth();
    const bool ask = health == nullptr || (health->State() != ELinkState::NotAnswering &&
                                           health->State() != ELinkState::Reconnecting);
    for (int channel = 0; channel < kChannels; ++channel) {
        const bool answered = ask && link.Query(ChannelQuery(channel).c_str(), reply.data(), kReplySize);
        // A failed or skipped query passes 0.0 with answered false, leaving the held readout to
        // keep its previous value.
        const double value = answered ? ReadDecimalDouble(reply.data()) : 0.0;
        // Offline is checked per channel, after that channel's query.
        m_values[static_cast<size_t>(channel)].Take(answered, link.IsOffline(), value,
                                                    ReadoutStamp::Clock::now());
        // Emitted inside the loop, so the window repaints after each of the twelve channels rather
        // than once per round.
        emit valuesChanged();
    }
}

QString CAnalogInputLogic::ValueText(int channel) const
{
    return QString::number(Value(channel), 'g', 15);
}
