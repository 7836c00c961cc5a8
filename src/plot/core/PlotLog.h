#pragma once

#include <QLoggingCategory>

// The plot window's log category, "veruda.plot".
Q_DECLARE_LOGGING_CATEGORY(lcPlot)
