/*
 * Defines, once for the program, the logging category that CadLog.h declares.
 */
#include "cad/CadLog.h"

Q_LOGGING_CATEGORY(lcCad, "veruda.cad")
