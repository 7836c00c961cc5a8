#pragma once

#include <QLoggingCategory>

// The laser area's log: commands that got no reply, bursts that ended.
Q_DECLARE_LOGGING_CATEGORY(lcLaser)
