#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class IPrompter;

// Runs a program with its arguments as given (no shell reads them) and
// returns everything it wrote to standard output and standard error,
// interleaved as written, once it has finished. Output that a process it
// left running in the background writes later is not waited for (a build
// script runs its compiler in the foreground, and the compiler waits for
// its own stages). The window keeps painting meanwhile. When the program cannot be
// started: the message "CreateProcess is failed!" and an empty result.
QByteArray RunCaptured(const QString& program, const QStringList& arguments, IPrompter& prompter);
