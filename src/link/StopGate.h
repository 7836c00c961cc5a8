#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>

class CControllerLink;
class CWorkerThread;

// A worker that moves a motor and waits on its flags, and a window that can
// stop it. Once RequestStop returns the worker sends no more motion commands,
// and one it was sending has gone out before: the window's own "j/" always
// comes after the worker's last motion command, never before it.
class CStopGate
{
public:
    enum class Outcome
    {
        Set,
        TimedOut,
        Stopped,
    };

    // A flag variable ("M102") polled until it reads non-zero, within a time
    // limit that counts from start (several waits may share one limit).
    struct FlagPoll
    {
        std::string command;
        std::size_t replySize = 0;
        std::chrono::milliseconds period{100};
        std::chrono::steady_clock::time_point start;
        std::chrono::milliseconds timeout{0};
    };

    explicit CStopGate(CControllerLink& link);

    void RequestStop(CWorkerThread& worker);

    // Runs send (one motion command) unless a stop was asked; false when one
    // was.
    bool SendUnlessStopped(CWorkerThread& worker, const std::function<void()>& send);

    // Asks for the flag, and again every period, until it is set, the time is
    // up or a stop is asked. A set flag counts even when the time is up; a
    // stop asked sends no further poll.
    Outcome WaitForFlag(CWorkerThread& worker, const FlagPoll& poll);

private:
    CControllerLink& m_link;
    std::mutex m_mutex;
};
