#pragma once

#include "app/base/ThreadCallback.h"
#include "link/StopGate.h"

#include <chrono>
#include <cstdint>
#include <string>

class CControllerLink;
class IReturnHomeWindow;

// Homing procedure B as a worker: set the motor's speed to the window's
// negative-limit speed, run to the negative limit (M<n>02), start the home
// search and wait for home complete (M<n>03), all within one time limit, and
// restore the motor's speed on every way out (when it could be read).
class CReturnHomeThreadCallback : public IThreadCallback
{
public:
    static constexpr int kReplySize = 200;
    static constexpr std::chrono::milliseconds kTimeout{10000};
    static constexpr std::chrono::milliseconds kPollPeriod{100};
    static constexpr std::chrono::milliseconds kHomeSearchDelay{1000};

    CReturnHomeThreadCallback(CControllerLink& link, IReturnHomeWindow& window);

    // Tests shorten the time limit; set it while no worker runs.
    void SetTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

    // The button's stop: once it returns, the worker sends no more motion
    // commands, and one it was sending has gone out before.
    void RequestStop(CWorkerThread& worker);

    uint32_t Run(CWorkerThread& thread) override;

private:
    // Polls the flag every period until it is set; both phases share the
    // time limit that started with the run to the limit.
    CStopGate::Outcome WaitForFlag(CWorkerThread& thread, const char* format, int32_t motor,
                                   std::chrono::steady_clock::time_point start);
    CStopGate::Outcome Home(CWorkerThread& thread, int32_t motor);
    bool AskUnlessStopped(CWorkerThread& thread, const std::string& command);
    static std::string Format(const char* format, int32_t motor);

    CControllerLink& m_link;
    IReturnHomeWindow& m_window;
    std::chrono::milliseconds m_timeout = kTimeout;
    CStopGate m_stopGate;
};
