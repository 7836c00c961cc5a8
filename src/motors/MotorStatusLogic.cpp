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
    m_worker.SetCallback(this);
}

CMotorStatusLogic::~CMotorStatusLogic()
{
    m_worker.StopAndWait();
}

void CMotorStatusLogic::NextMotor()
{
    m_motor.store(::NextMotor(m_motor.load(), m_context.MotorCount()));
    emit motorChanged(m_motor.load());
}

void CMotorStatusLogic::PreviousMotor()
{
    m_motor.store(::PreviousMotor(m_motor.load(), m_context.MotorCount()));
    emit motorChanged(m_motor.load());
}

Rgb CMotorStatusLogic::FlagColour(size_t index) const
{
    if (index >= kMotorStatusFlagCount)
        return kFlagInactiveColour;
    return IsMotorStatusFlagActive(MotorStatusFlags()[index], StatusWord(), FirmwareVersion())
               ? kFlagActiveColour
               : kFlagInactiveColour;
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
    std::snprintf(command, sizeof command, "#%dMS", m_motor.load());
    std::string reply;
    link.Query(command, reply, kReplySize + 1);
    const int32_t word = ReadDecimalInt(reply);
    // Read here rather than while painting: the first read may ask the
    // controller, which the window's thread should not wait for.
    const int32_t firmware = link.GetFirmwareVersion(false);
    const bool wordChanged = word != m_statusWord.exchange(word);
    const bool firmwareChanged = firmware != m_firmware.exchange(firmware);
    if (wordChanged || firmwareChanged)
        emit statusChanged();
}
