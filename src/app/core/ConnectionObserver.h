#pragma once

// Told after the communication settings dialog has reconnected the link with
// new settings. The main window implements it: the terminal appends its
// welcome line (which reads the link's offline flag) and the monitors and
// the I/O status timer restart when the link opened, or stop when it did not
// and the link went offline.
class IConnectionObserver
{
public:
    virtual ~IConnectionObserver() = default;

    virtual void OnReconnected(bool opened) = 0;
};
