#pragma once

#include <QLoggingCategory>

// The I/O windows' diagnostics: timers starting and stopping, the loop-back
// worker's life.
Q_DECLARE_LOGGING_CATEGORY(lcIo)
