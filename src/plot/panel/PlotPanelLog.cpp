/*
 * Defines the panel's logging category that the header declares.
 */
#include "plot/panel/PlotPanelLog.h"

Q_LOGGING_CATEGORY(lcPlotPanel, "veruda.plot.panel")
