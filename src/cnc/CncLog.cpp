/*
 * Defines the Qt logging category lcCnc, filterable by its category name.
 */
#include "cnc/CncLog.h"

Q_LOGGING_CATEGORY(lcCnc, "veruda.cnc")
