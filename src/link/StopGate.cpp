/*
 * Lets a window stop a motion worker without racing its commands: RequestStop and
 * SendUnlessStopped hold the same mutex, so a stop lands either before a send, which is then
 * skipped, or after that send has fully gone out.
 */
#include "link/StopGate.h"

#include "app/base/DecimalText.h"
#include "app/base/WorkerThread.h"
#include "link/ControllerQueries.h"

CStopGate::CStopGate(CControllerLink& link) : m_link(link)
{
}

void CStopGate::RequestStop(CWorkerThread& worker)
{
    std::lock_guard gate(m_mutex);
    worker.RequestStop();
}

bool CStopGate::SendUnlessStopped(CWorkerThread& worker, const std::function<void()>& send)
{
    std::lock_guard gate(m_mutex);
    if (worker.IsStopRequested())
        return false;
    send();
    return true;
}

CStopGate::Outcome CStopGate::WaitForFlag(CWorkerThread& worker, const FlagPoll& poll)
{
    for (;;) {
        if (worker.IsStopRequested())
            return Outcome::Stopped;
        if (ReadDecimalInt(AskController(m_link, poll.command, poll.replySize)) != 0)
            return Outcome::Set;
        // Checked only after the flag was read, so a flag that turns up at the limit still counts
        // as Set.
        if (std::chrono::steady_clock::now() - poll.start >= poll.timeout)
            return Outcome::TimedOut;
        if (!worker.SleepFor(poll.period))
            return Outcome::Stopped;
    }
}
