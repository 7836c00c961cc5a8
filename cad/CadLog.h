#pragma once

// The logging category of the 2D vector view: veruda.cad.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcCad)
