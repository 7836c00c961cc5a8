#pragma once

#include <QString>
#include <QStringList>

// How a run of an outside program ended.
enum class ProcessOutcome
{
    Succeeded,     // ended by itself in time with exit code 0
    Failed,        // ended by itself in time with another exit code, or crashed
    FailedToStart, // could not be started (not found, not executable)
    TimedOut,      // still running at the time limit; it was killed
};

// Runs an outside program and waits for it. The connection test goes through
// this interface so that tests can see what would run without running it.
class IProcessRunner
{
public:
    virtual ~IProcessRunner() = default;

    // Starts program directly with these arguments (never through a shell)
    // and waits at most timeoutMs for it to end; a program still running
    // then is killed.
    virtual ProcessOutcome Run(const QString& program, const QStringList& arguments, int timeoutMs) = 0;
};
