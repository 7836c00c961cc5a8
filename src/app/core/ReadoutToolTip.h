#pragma once

#include "app/base/ReadoutStamp.h"

#include <QString>

// What hovering over a readout says: nothing while it is live; when it is
// stale, since when the controller has not answered (local time, to the
// second); offline, that the value was not read from a controller.
QString ReadoutToolTip(const ReadoutStamp& stamp);
