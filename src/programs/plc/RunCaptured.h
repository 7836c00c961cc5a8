#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class IPrompter;

// How long a captured run may take and how much of its output is kept. A
// compiler that hangs or loops printing must not hold the window forever.
struct RunLimits
{
    int timeLimitMs = 0;          // 0: no limit
    qsizetype maxOutputBytes = 0; // 0: everything is kept
    // Asked between polls; true ends the run. A caller that sets it shows
    // its own modal Cancel, so the run lets user input through to it.
    std::function<bool()> cancelled;
};

enum class RunEnd
{
    Finished,
    NotStarted,
    TimedOut,
    Cancelled,
};

struct RunResult
{
    QByteArray output;
    RunEnd end = RunEnd::Finished;
    bool outputCut = false; // more was written than the limit keeps
};

// Runs a program with its arguments as given (no shell reads them) and
// returns everything it wrote to standard output and standard error,
// interleaved as written, once it has finished. Output that a process it
// left running in the background writes later is not waited for (a build
// script runs its compiler in the foreground, and the compiler waits for
// its own stages). The window keeps painting meanwhile. A run that times
// out or is cancelled is killed with every process it started. When the
// program cannot be started: the message "CreateProcess is failed!" and an
// empty result.
RunResult RunCaptured(const QString& program, const QStringList& arguments, IPrompter& prompter,
                      const RunLimits& limits);

// Without limits, the output alone.
QByteArray RunCaptured(const QString& program, const QStringList& arguments, IPrompter& prompter);
