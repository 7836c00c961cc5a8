#pragma once

// Something that watches the controller in the background (the motor status
// and position monitors, the I/O input status timer). It registers with the
// main window, which stops it when the link is lost or the window closes and
// starts it again when the link has been reopened. The monitor starts itself
// when it is made; Start and Stop are called on the user-interface thread and
// must be harmless when it already runs or already stands.
class IMonitor
{
public:
    virtual ~IMonitor() = default;

    virtual void Start() = 0;
    virtual void Stop() = 0;
};
