#pragma once

#include <QString>
#include <QStringList>

// The connection test of a network link: the system's ping with three echo
// requests, judged by its exit status, given at most five seconds.
inline constexpr const char* kPingProgram = "ping";
inline constexpr int kPingTimeoutMs = 5000;

// Whether text may be handed to ping as its target: a dotted IPv4 address,
// the only form the network link accepts. Anything else (host names, spaces,
// ';', a leading '-' that ping would read as an option) is refused, so no
// text from the dialog can become an option or a second command.
bool IsSafePingTarget(const QString& text);

// The arguments for pinging a safe target: three requests, each reply awaited
// at most one second, so that an unreachable address ends well before the
// time limit.
QStringList PingArguments(const QString& target);
