#pragma once

#include <string>

// The connection test of a serial link: opens the device for reading and
// writing, alone, and closes it again at once. False when the path is empty,
// the device does not exist or cannot be opened, is not a terminal, or is in
// use by someone who holds it exclusively (the terminal's exclusive mode or
// an exclusive advisory lock on it). Plain POSIX, no Qt.
bool ProbeSerialDevice(const std::string& path);
