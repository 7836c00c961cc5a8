/*
 * Defines the lcLaser logging category, filtered under the name veruda.laser.
 */
#include "laser/LaserLog.h"

Q_LOGGING_CATEGORY(lcLaser, "veruda.laser")
