#include "link/ui/SystemProcessRunner.h"

#include <QEventLoop>
#include <QProcess>
#include <QTimer>

namespace {

// How long a killed program may take to be reaped.
constexpr int kReapMs = 1000;

ProcessOutcome OutcomeOfEnded(const QProcess& process)
{
    if (process.error() == QProcess::FailedToStart)
        return ProcessOutcome::FailedToStart;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return ProcessOutcome::Failed;
    return ProcessOutcome::Succeeded;
}

} // namespace

ProcessOutcome CSystemProcessRunner::Run(const QString& program, const QStringList& arguments, int timeoutMs)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // Nobody reads the output: unread pipes could fill and stall the program.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());

    QEventLoop loop;
    bool timedOut = false;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&loop](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            loop.quit();
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer); // a coarse timer may end the wait 5% early
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });

    process.start();
    if (process.state() == QProcess::NotRunning)
        return OutcomeOfEnded(process); // failed to start right away
    deadline.start(timeoutMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (timedOut && process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(kReapMs);
        return ProcessOutcome::TimedOut;
    }
    return OutcomeOfEnded(process);
}
