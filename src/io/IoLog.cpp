/*
 * Defines lcIo; its debug and info messages are off by default.
 */
#include "io/IoLog.h"

Q_LOGGING_CATEGORY(lcIo, "veruda.io", QtWarningMsg)
