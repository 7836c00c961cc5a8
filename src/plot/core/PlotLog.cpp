/*
 * Defines the logging category that the plot code's qCInfo(lcPlot) calls write to.
 */
#include "plot/core/PlotLog.h"

Q_LOGGING_CATEGORY(lcPlot, "veruda.plot")
