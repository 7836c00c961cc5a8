/*
 * Runs homing procedure B on a worker. Run reads the motor's speed ("I<n>24") and sets the
 * window's negative-limit speed. Home then jogs negative, waits for M<n>02, pauses, sends home and
 * waits for M<n>03. Motion commands go through m_stopGate, so RequestStop from the button's thread
 * and the worker's sends are ordered against each other. Both waits share one start time and
 * m_timeout. The saved speed is written back before the outcome is reported to the window.
 */
#include "motors/ReturnHomeThreadCallback.h"

#include "app/base/DecimalText.h"
#include "app/base/WorkerThread.h"
#include "link/ControllerLink.h"
#include "link/ControllerQueries.h"
#include "motors/MotorTexts.h"
#include "motors/ReturnHomeWindow.h"

#include <cstdio>
#include <optional>

CReturnHomeThreadCallback::CReturnHomeThreadCallback(CControllerLink& link, IReturnHomeWindow& window)
    : m_link(link), m_window(window), m_stopGate(link)
{
}

// Output longer than 63 characters is cut off by snprintf.
std::string CReturnHomeThreadCallback::Format(const char* format, int32_t motor)
{
    char command[64];
    std::snprintf(command, sizeof command, format, motor);
    return command;
}

void CReturnHomeThreadCallback::RequestStop(CWorkerThread& worker)
{
    m_stopGate.RequestStop(worker);
}

bool CReturnHomeThreadCallback::AskUnlessStopped(CWorkerThread& thread, const std::string& command)
{
    // Returns false without sending when a stop came first.
    return m_stopGate.SendUnlessStopped(thread, [&] { AskController(m_link, command, kReplySize); });
}

uint32_t CReturnHomeThreadCallback::Run(CWorkerThread& thread)
{
    // Read once, so changing the window's motor mid-run does not move a different motor.
    const int32_t motor = m_window.HomingMotor();
    // Only a speed really read is written back: a failed or empty reply would
    // otherwise leave the motor at speed 0.
    std::string speed;
    const bool answered = m_link.Query(Format("I%d24", motor), speed, kReplySize);
    // An unanswered query leaves no saved speed, without parsing the reply at all.
    const std::optional<double> savedSpeed = answered ? ReadDecimalReal(speed, std::nullopt) : std::nullopt;
    const auto speedCommand = [motor](double value) {
        // For example, motor 3 gives "I324=" followed by the value formatted by FormatFixed with
        // precision 1.
        return Format("I%d24=", motor) + FormatFixed(value, 1);
    };
    // Sent with Execute, not through the stop gate, so the speed is set even if a stop is already
    // pending.
    m_link.Execute(speedCommand(m_window.NegativeLimitSpeed()));

    const CStopGate::Outcome outcome = Home(thread, motor);

    // Runs for every outcome, including Stopped and TimedOut.
    if (savedSpeed)
        m_link.Execute(speedCommand(*savedSpeed));
    // On a stop, Press has already put back the caption.
    if (outcome == CStopGate::Outcome::Stopped)
        return 0;
    m_window.SetGoHomeCaption(MotorTexts().Text(MotorText::kZeroReturn));
    // On a time-out the caption is reset but no done message is shown.
    if (outcome == CStopGate::Outcome::TimedOut)
        return 0;
    m_window.ShowHomingDone([&thread] { return thread.IsStopRequested(); });
    return 1;
}

CStopGate::Outcome CReturnHomeThreadCallback::Home(CWorkerThread& thread, int32_t motor)
{
    if (!AskUnlessStopped(thread, Format("#%dJ-", motor)))
        return CStopGate::Outcome::Stopped;
    // Taken after the jog is sent, so the limit covers both phases. With 10 s, reaching the limit
    // at 7 s leaves about 2 s for home complete after the 1 s pause.
    const auto start = std::chrono::steady_clock::now();
    const CStopGate::Outcome atLimit = WaitForFlag(thread, "M%d02", motor, start);
    // Stopped or TimedOut is passed up unchanged.
    if (atLimit != CStopGate::Outcome::Set)
        return atLimit;
    if (!thread.SleepFor(kHomeSearchDelay))
        return CStopGate::Outcome::Stopped;
    if (!AskUnlessStopped(thread, Format("#%dHM", motor)))
        return CStopGate::Outcome::Stopped;
    return WaitForFlag(thread, "M%d03", motor, start);
}

CStopGate::Outcome CReturnHomeThreadCallback::WaitForFlag(CWorkerThread& thread, const char* format,
                                                          int32_t motor,
                                                          std::chrono::steady_clock::time_point start)
{
    // Polls the flag every kPollPeriod against the shared start time and limit.
    return m_stopGate.WaitForFlag(thread, {Format(format, motor), kReplySize, kPollPeriod, start, m_timeout});
}
