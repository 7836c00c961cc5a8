#include "motors/ReturnHomeThreadCallback.h"

#include "app/base/DecimalText.h"
#include "app/base/WorkerThread.h"
#include "link/ControllerLink.h"
#include "link/ReplyNumbers.h"
#include "motors/MotorTexts.h"
#include "motors/RealInReply.h"
#include "motors/ReturnHomeWindow.h"

#include <cstdio>
#include <optional>

CReturnHomeThreadCallback::CReturnHomeThreadCallback(CControllerLink& link, IReturnHomeWindow& window)
    : m_link(link), m_window(window)
{
}

std::string CReturnHomeThreadCallback::Format(const char* format, int32_t motor)
{
    char command[64];
    std::snprintf(command, sizeof command, format, motor);
    return command;
}

std::string CReturnHomeThreadCallback::Ask(const std::string& command)
{
    std::string reply;
    m_link.Query(command, reply, kReplySize);
    return reply;
}

void CReturnHomeThreadCallback::RequestStop(CWorkerThread& worker)
{
    std::lock_guard gate(m_stopGate);
    worker.RequestStop();
}

bool CReturnHomeThreadCallback::AskUnlessStopped(CWorkerThread& thread, const std::string& command)
{
    std::lock_guard gate(m_stopGate);
    if (thread.IsStopRequested())
        return false;
    Ask(command);
    return true;
}

uint32_t CReturnHomeThreadCallback::Run(CWorkerThread& thread)
{
    const int32_t motor = m_window.HomingMotor();
    // Only a speed really read is written back: a failed or empty reply would
    // otherwise leave the motor at speed 0.
    std::string speed;
    const bool answered = m_link.Query(Format("I%d24", motor), speed, kReplySize);
    const std::optional<double> savedSpeed = answered ? RealInReply(speed) : std::nullopt;
    const auto speedCommand = [motor](double value) {
        return Format("I%d24=", motor) + FormatFixed(value, 1);
    };
    m_link.Execute(speedCommand(m_window.NegativeLimitSpeed()));

    const Outcome outcome = Home(thread, motor);

    if (savedSpeed)
        m_link.Execute(speedCommand(*savedSpeed));
    if (outcome == Outcome::Stopped)
        return 0;
    m_window.SetGoHomeCaption(MotorTexts().Text(MotorText::kZeroReturn));
    if (outcome == Outcome::TimedOut)
        return 0;
    m_window.ShowHomingDone([&thread] { return thread.IsStopRequested(); });
    return 1;
}

CReturnHomeThreadCallback::Outcome CReturnHomeThreadCallback::Home(CWorkerThread& thread, int32_t motor)
{
    if (!AskUnlessStopped(thread, Format("#%dJ-", motor)))
        return Outcome::Stopped;
    const auto start = std::chrono::steady_clock::now();
    const Outcome atLimit = WaitForFlag(thread, "M%d02", motor, start);
    if (atLimit != Outcome::Homed)
        return atLimit;
    if (!thread.SleepFor(kHomeSearchDelay))
        return Outcome::Stopped;
    if (!AskUnlessStopped(thread, Format("#%dHM", motor)))
        return Outcome::Stopped;
    return WaitForFlag(thread, "M%d03", motor, start);
}

CReturnHomeThreadCallback::Outcome
CReturnHomeThreadCallback::WaitForFlag(CWorkerThread& thread, const char* format, int32_t motor,
                                       std::chrono::steady_clock::time_point start)
{
    for (;;) {
        const bool set = ReplyToInt32(Ask(Format(format, motor))) != 0;
        if (std::chrono::steady_clock::now() - start > m_timeout)
            return Outcome::TimedOut;
        if (thread.IsStopRequested())
            return Outcome::Stopped;
        if (!thread.SleepFor(kPollPeriod))
            return Outcome::Stopped;
        if (set)
            return Outcome::Homed;
    }
}
