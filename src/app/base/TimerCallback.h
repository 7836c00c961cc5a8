#pragma once

#include <cstdint>

// Implemented by windows that run a periodic CCallbackTimer.
class ITimerCallback
{
public:
    virtual ~ITimerCallback() = default;
    virtual void OnTimer(uint32_t parameter) = 0;
};
