#pragma once

#include "link/ui/ProcessRunner.h"

// Runs the program with QProcess, its output discarded. While it waits, the
// calling thread keeps dispatching events other than user input, so the
// windows go on painting and timers fire, but no click or key starts another
// action meanwhile (input waits until the run is over).
class CSystemProcessRunner : public IProcessRunner
{
public:
    ProcessOutcome Run(const QString& program, const QStringList& arguments, int timeoutMs) override;
};
