#pragma once

#include <QString>
#include <cstdint>
#include <functional>

// What homing procedure B needs of the window that runs it (the platform
// interference test window): its motor, its negative-limit speed, its "Go
// Home" button caption and the end-of-homing message. Called from the
// homing worker.
class IReturnHomeWindow
{
public:
    virtual ~IReturnHomeWindow() = default;

    virtual int32_t HomingMotor() const = 0;
    virtual double NegativeLimitSpeed() const = 0;
    // Safe from any thread; the window follows on its own thread.
    virtual void SetGoHomeCaption(const QString& caption) = 0;
    // See HomingDoneFunction.
    virtual void ShowHomingDone(const std::function<bool()>& giveUp) = 0;
};
