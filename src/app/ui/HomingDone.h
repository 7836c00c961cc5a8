#pragma once

#include <functional>

class CAppContext;

// The end-of-homing message of the homing procedures: "Return to zero end!",
// or "回零结束！" while the language setting is Simplified Chinese, with a
// warning icon; returns once the user has closed it.
//
// Callable from any thread. From a worker it hands the message to the
// user-interface thread and waits there; giveUp, when given, is asked every
// 50 ms during that wait, and returning true ends the wait at once (a worker
// told to stop must not wait for the user: the window stopping it may be
// waiting for the worker). The message is shown all the same.
void ShowHomingDone(CAppContext& context, const std::function<bool()>& giveUp = {});
