/*
 * Runs a program with stdin from the null device and stdout and stderr merged. Every 20 ms it
 * drains output, keeps the event loop turning, and checks the cancel hook and the time limit. Any
 * end other than Finished kills the child's whole process group. Output is drained once more
 * before returning.
 */
#include "programs/plc/RunCaptured.h"

#include "app/core/Prompter.h"
#include "programs/list/ProgramListTexts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <csignal>
#include <unistd.h>

namespace {

constexpr int kPollMs = 20;
constexpr int kReapMs = 2000;

// Keeps what fits under the limit and remembers that something was dropped,
// reading on so that a chatty child never blocks on a full pipe.
void TakeOutput(QProcess& process, const RunLimits& limits, RunResult& result)
{
    const QByteArray chunk = process.readAll();
    // A limit of 0 or less keeps everything.
    if (limits.maxOutputBytes <= 0) {
        result.output += chunk;
        return;
    }
    const qsizetype room = limits.maxOutputBytes - result.output.size();
    // For example, with a limit of 100 and 90 bytes kept, a 30-byte chunk gives room 10: 10 bytes
    // are added and outputCut is set. Later chunks add nothing.
    if (chunk.size() > room)
        result.outputCut = true;
    if (room > 0)
        result.output += chunk.left(room);
}

// The child leads a process group of its own, so that the compiler a build
// script started goes with it.
void KillGroup(QProcess& process)
{
    const qint64 pid = process.processId();
    if (pid > 0)
        ::kill(-static_cast<pid_t>(pid), SIGKILL);
    process.kill();
    process.waitForFinished(kReapMs);
}

bool OverTime(const RunLimits& limits, const QElapsedTimer& clock)
{
    return limits.timeLimitMs > 0 && clock.elapsed() >= limits.timeLimitMs;
}

} // namespace

RunResult RunCaptured(const QString& program, const QStringList& arguments, IPrompter& prompter,
                      const RunLimits& limits)
{
    RunResult result;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    // Runs in the child before exec, making it the leader of a new group.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted()) {
        prompter.Show(ProgramCaption(), ProgramListTexts().Text(ListText::kCreateProcessFailed),
                      PromptIcon::Information);
        result.end = RunEnd::NotStarted;
        return result;
    }
    const QEventLoop::ProcessEventsFlags events =
        limits.cancelled ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
    QElapsedTimer clock;
    clock.start();
    while (!process.waitForFinished(kPollMs)) {
        TakeOutput(process, limits, result);
        // The child may have ended during the read; the loop then stops with the end left as
        // Finished.
        if (process.state() == QProcess::NotRunning)
            break;
        QCoreApplication::processEvents(events);
        if (limits.cancelled && limits.cancelled()) {
            result.end = RunEnd::Cancelled;
            break;
        }
        if (OverTime(limits, clock)) {
            result.end = RunEnd::TimedOut;
            break;
        }
    }
    if (result.end != RunEnd::Finished)
        KillGroup(process);
    TakeOutput(process, limits, result);
    return result;
}

QByteArray RunCaptured(const QString& program, const QStringList& arguments, IPrompter& prompter)
{
    return RunCaptured(program, arguments, prompter, RunLimits{}).output;
}
