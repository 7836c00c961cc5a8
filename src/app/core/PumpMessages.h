#pragma once

// Keeps the calling thread's window events flowing for `milliseconds` (more
// than that many must have passed when it returns): windows paint and
// buttons work while a handler waits for the controller. Handlers of the
// same window may run again during the wait.
void PumpMessagesFor(int milliseconds);
