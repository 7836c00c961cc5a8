#pragma once

#include <string>

// The serial device of port number `port`, named the way the controller
// library names it, so that the connection test opens the very device a link
// on that port would use: the pattern in the environment variable
// VEK_SERIAL_DEVICE with its first "%d" replaced by the port number, else
// /dev/ttyS<port - 1> (port 1 is /dev/ttyS0). Empty when there is no such
// device name (a port below 1 without a pattern).
std::string SerialDevicePath(int port);
