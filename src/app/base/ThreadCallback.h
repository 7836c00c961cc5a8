#pragma once

#include <cstdint>

class CWorkerThread;

// Implemented by the windows (or stand-alone procedures) that own a worker.
// Run loops until the thread object asks it to stop and returns nonzero for
// success.
class IThreadCallback
{
public:
    virtual ~IThreadCallback() = default;
    virtual uint32_t Run(CWorkerThread& thread) = 0;
};
