#pragma once

// Told the outcome of every call the link made to the controller: answered,
// or timed out or failed. Calls the link settles without traffic (offline
// mode, a closed link) are not reported. Called from whichever thread made
// the call; it must return at once.
class ILinkCallObserver
{
public:
    virtual ~ILinkCallObserver() = default;
    virtual void OnCallOutcome(bool answered) = 0;
};
