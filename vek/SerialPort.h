// A serial line (or a pseudo-terminal standing in for one) in raw mode.
#ifndef VEK_SERIALPORT_H
#define VEK_SERIALPORT_H

#include "vek/LinkConfig.h"
#include "vek/wire/UniqueFd.h"

#include <string>

namespace vek {

// Opens the device non-blocking, sets raw mode with the given settings and
// drops whatever the line still held. Invalid when the device cannot be
// opened or is not a terminal.
wire::CUniqueFd OpenSerialPort(const std::string& device, const SerialSettings& settings);

} // namespace vek

#endif
