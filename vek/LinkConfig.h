// What vek_config stores for a link, and the parsing of its parameter text.
#ifndef VEK_LINKCONFIG_H
#define VEK_LINKCONFIG_H

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace vek {

// The longest parameter text a link accepts.
inline constexpr std::size_t kMaxParamLength = 49;
inline constexpr std::chrono::milliseconds kDefaultTimeout{3000};

struct SerialSettings
{
    int baud = 115200;
    char parity = 'N'; // 'N', 'E' or 'O'
    int dataBits = 8;
    int stopBits = 1;

    bool operator==(const SerialSettings&) const = default;
};

// "115200,N,8,1": a standard baud rate, parity N/E/O, 5 to 8 data bits, 1 or
// 2 stop bits. Anything else, and any text over kMaxParamLength, is refused.
std::optional<SerialSettings> ParseSerialSettings(std::string_view text);
bool IsStandardBaudRate(int baud);

struct LinkConfig
{
    int type = 0;
    int port = 0;
    std::string param;
    SerialSettings serial;
    std::chrono::milliseconds timeout = kDefaultTimeout;
};

// Checks the arguments of vek_config; VEK_OK and `out` filled, or VEK_E_ARG.
int MakeLinkConfig(int type, int port, const char* param, LinkConfig& out);

// VEK_TIMEOUT_MS when it holds a whole number of milliseconds from 1 to one
// hour, else the default.
std::chrono::milliseconds TimeoutFromEnvironment();

// The serial device of port N: VEK_SERIAL_DEVICE with its "%d" replaced by
// N, else /dev/ttyS(N-1). Empty when there is no such device name.
std::string SerialDevicePath(int port);
// The local socket standing in for PCIE.
std::string LocalSocketPath(const std::string& param);

} // namespace vek

#endif
