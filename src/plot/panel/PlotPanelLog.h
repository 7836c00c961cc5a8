#pragma once

#include <QLoggingCategory>

// The parameter panel's messages: "veruda.plot.panel".
Q_DECLARE_LOGGING_CATEGORY(lcPlotPanel)
