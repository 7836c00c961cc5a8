/*
 * Drives the status pane: a worker thread polls "#<motor>MS", while the window's thread changes
 * the motor and reads the results. State shared across threads is either atomic (motor, word,
 * firmware) or guarded by m_readoutMutex (the readout stamp). The held word and its motor belong
 * to the worker alone. Each poll emits statusChanged only when the word, the firmware version or
 * the readout state changed.
 */
#include "motors/MotorStatusLogic.h"

#include "app/base/DecimalText.h"
#include "app/core/AppContext.h"
#include "link/ControllerLink.h"
#include "motors/MotorSelection.h"
#include "motors/MotorStatusFlags.h"

#include <cstdio>
#include <string>

CMotorStatusLogic::CMotorStatusLogic(CAppContext& context, QObject* parent)
    : QObject(parent), m_context(context)
{
    // Once Start launches the worker, the worker reaches Run through this callback.
    m_worker.SetCallback(this);
}

CMotorStatusLogic::~CMotorStatusLogic()
{
    // Waits for the worker before the members that Run uses are destroyed.
    m_worker.StopAndWait();
}

void CMotorStatusLogic::NextMotor()
{
    // Only the window's thread writes the motor, so a poll reads either the old number or the new
    // one. For example, with 8 motors, motor 8 goes to 1.
    m_motor.store(::NextMotor(m_motor.load(), m_context.MotorCount()));
    emit motorChanged(m_motor.load());
}

void CMotorStatusLogic::PreviousMotor()
{
    m_motor.store(::PreviousMotor(m_motor.load(), m_context.MotorCount()));
    emit motorChanged(m_motor.load());
}

ReadoutStamp CMotorStatusLogic::Readout() const
{
    const std::lock_guard lock(m_readoutMutex);
    return m_readout;
}

Rgb CMotorStatusLogic::FlagColour(size_t index) const
{
    // An index of 14 or more counts as inactive, still in the live or held tone.
    const bool live = Readout().IsLive();
    const bool active = index < kMotorStatusFlagCount &&
                        IsMotorStatusFlagActive(MotorStatusFlags()[index], StatusWord(), FirmwareVersion());
    if (active)
        return live ? kFlagActiveColour : kFlagHeldActiveColour;
    return live ? kFlagInactiveColour : kFlagHeldInactiveColour;
}

void CMotorStatusLogic::Start()
{
    if (!m_worker.IsRunning())
        m_worker.Start();
}

void CMotorStatusLogic::Stop()
{
    m_worker.StopAndWait();
}

uint32_t CMotorStatusLogic::Run(CWorkerThread& thread)
{
    // The period is chosen once per run, so a change of link type takes effect from the next
    // Start.
    const auto period =
        m_context.Link().CommType() == CControllerLink::kCommRs232 ? kSerialPeriod : kNetworkPeriod;
    while (!thread.IsStopRequested()) {
        PollOnce();
        if (!thread.SleepFor(period))
            break;
    }
    return 1;
}

void CMotorStatusLogic::PollOnce()
{
    CControllerLink& link = m_context.Link();
    char command[32];
    std::string reply;
    // The motor is read once, so the command and the held word refer to the same motor even if the
    // user switches during the poll.
    const int motor = m_motor.load();
    std::snprintf(command, sizeof command, "#%dMS", motor);
    // The reply limit passed is kReplySize + 1, which is 256.
    const bool answered = link.Query(command, reply, kReplySize + 1);
    const bool offline = link.IsOffline();
    // Switching motors restarts the held word at 0, so an earlier motor's word is never shown,
    // even greyed, for the new one.
    if (motor != m_heldMotor) {
        m_heldWord = CHeldReadout<int32_t>(0);
        m_heldMotor = motor;
    }
    // The parsed reply is passed even when the query failed; Take uses answered and offline to
    // decide whether that value is taken.
    m_heldWord.Take(answered, offline, ReadDecimalInt(reply), ReadoutStamp::Clock::now());
    const int32_t word = m_heldWord.Value();
    // exchange stores the new word and returns the old one, so the change test and the store
    // happen in one atomic step.
    const bool wordChanged = word != m_statusWord.exchange(word);
    bool firmwareChanged = false;
    if (answered || offline) {
        // Read here rather than while painting: the first read may ask the
        // controller, which the window's thread should not wait for. Without
        // a reply it would read as 0 and turn the closed-loop flag round.
        const int32_t firmware = link.GetFirmwareVersion(false);
        firmwareChanged = firmware != m_firmware.exchange(firmware);
    }
    // The stamp is stored on every poll, but only a change of its state emits a signal. For
    // example, two stale polls in a row repaint once.
    const bool readoutChanged = StoreReadout(m_heldWord.Stamp());
    if (wordChanged || firmwareChanged || readoutChanged)
        emit statusChanged();
}

bool CMotorStatusLogic::StoreReadout(const ReadoutStamp& stamp)
{
    const std::lock_guard lock(m_readoutMutex);
    const bool changed = stamp.state != m_readout.state;
    m_readout = stamp;
    return changed;
}
