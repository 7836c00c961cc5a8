#pragma once

#include <functional>

// Shows the end-of-homing message ("Return to zero end!") on the interface
// thread and returns once the user closed it, or at once when giveUp turns
// true (asked while waiting; a worker told to stop must not wait for the
// user). The widgets pass ShowHomingDone; tests pass a recorder.
using HomingDoneFunction = std::function<void(const std::function<bool()>& giveUp)>;
