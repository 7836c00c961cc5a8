#pragma once

// The main window's progress bar as the downloads drive it.
class IProgressDisplay
{
public:
    virtual ~IProgressDisplay() = default;
    // Shows the bar at this position (0..100).
    virtual void ShowProgress(int position) = 0;
    virtual void HideProgress() = 0;
};
