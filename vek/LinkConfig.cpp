/*
 * Turns the arguments of vek_config into a checked LinkConfig, and finds the device and socket
 * paths that a link's transport opens. MakeLinkConfig bounds the parameter text, reads the timeout
 * from the environment, then branches on the link type. Serial text is split into fields and
 * parsed into SerialSettings; TCP text must be an IPv4 address with a port from 1 to 65535; PCIE
 * takes any text. `out` is written only on success, so a refused call leaves the caller's config
 * as it was.
 */
#include "vek/LinkConfig.h"

#include "vek/vek.h"

#include <algorithm>
#include <arpa/inet.h>
#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace vek {
namespace {

// Only these rates pass IsStandardBaudRate, so text such as "14400,N,8,1" is refused.
constexpr std::array kStandardBaudRates = {110,   300,   600,   1200,   2400,   4800,   9600,
                                           19200, 38400, 57600, 115200, 230400, 460800, 921600};
constexpr long kMaxTimeoutMs = 3'600'000;

// Every separator ends a field and empty fields are kept: "a,,b" gives three fields and "" gives
// one empty field, so a trailing comma adds a field and breaks the count check.
std::vector<std::string_view> SplitFields(std::string_view text, char separator)
{
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t at = text.find(separator);
        fields.push_back(text.substr(0, at));
        if (at == std::string_view::npos) {
            return fields;
        }
        text.remove_prefix(at + 1);
    }
}

// Digits only: no sign, no blanks, nothing after.
std::optional<int> ParseDecimal(std::string_view text)
{
    int value = 0;
    // Nine digits reach at most 999,999,999, which fits in int; longer text is refused even when
    // it is only leading zeros.
    if (text.empty() || text.size() > 9) {
        return std::nullopt;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The parse must end exactly at the end of the text, so "8x" or "8 " is refused rather than
    // read as 8.
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<char> ParseParity(std::string_view text)
{
    if (text.size() != 1) {
        return std::nullopt;
    }
    // Either case is accepted and returned upper case, which is the form ApplySettings compares
    // against.
    switch (text[0]) {
    case 'N':
    case 'n':
        return 'N';
    case 'E':
    case 'e':
        return 'E';
    case 'O':
    case 'o':
        return 'O';
    default:
        return std::nullopt;
    }
}

bool IsIpv4Address(const std::string& text)
{
    // With AF_INET, inet_pton accepts only a dotted four-part address, so host names are refused
    // here.
    in_addr address{};
    return inet_pton(AF_INET, text.c_str(), &address) == 1;
}

} // namespace

bool IsStandardBaudRate(int baud)
{
    return std::find(kStandardBaudRates.begin(), kStandardBaudRates.end(), baud) != kStandardBaudRates.end();
}

std::optional<SerialSettings> ParseSerialSettings(std::string_view text)
{
    if (text.size() > kMaxParamLength) {
        return std::nullopt;
    }
    const std::vector<std::string_view> fields = SplitFields(text, ',');
    // "115200,N,8,1" gives exactly four fields; three or five fields are refused.
    if (fields.size() != 4) {
        return std::nullopt;
    }
    const std::optional<int> baud = ParseDecimal(fields[0]);
    const std::optional<char> parity = ParseParity(fields[1]);
    const std::optional<int> dataBits = ParseDecimal(fields[2]);
    const std::optional<int> stopBits = ParseDecimal(fields[3]);
    // "9600,e,7,2" passes as {9600, 'E', 7, 2}; "9600,N,9,1" fails on the data bits and
    // "9601,N,8,1" fails on the baud rate.
    if (!baud || !IsStandardBaudRate(*baud) || !parity || !dataBits || *dataBits < 5 || *dataBits > 8 ||
        !stopBits || *stopBits < 1 || *stopBits > 2) {
        return std::nullopt;
    }
    return SerialSettings{*baud, *parity, *dataBits, *stopBits};
}

int MakeLinkConfig(int type, int port, const char* param, LinkConfig& out)
{
    // strnlen reads at most 50 characters, so a text of 50 or more is refused without scanning
    // further.
    if (param == nullptr || ::strnlen(param, kMaxParamLength + 1) > kMaxParamLength) {
        return VEK_E_ARG;
    }
    LinkConfig config;
    config.type = type;
    config.port = port;
    config.param = param;
    // The timeout is read once, at configure time; a later change to VEK_TIMEOUT_MS takes effect
    // only after the link is configured again.
    config.timeout = TimeoutFromEnvironment();
    switch (type) {
    case VEK_COMM_RS232: {
        const std::optional<SerialSettings> serial = ParseSerialSettings(config.param);
        // Port 0 passes here, but without VEK_SERIAL_DEVICE SerialDevicePath(0) is empty and
        // OpenSerial then fails with VEK_E_CONNECT.
        if (!serial || port < 0) {
            return VEK_E_ARG;
        }
        config.serial = *serial;
        break;
    }
    case VEK_COMM_TCP:
        if (!IsIpv4Address(config.param) || port < 1 || port > 65535) {
            return VEK_E_ARG;
        }
        break;
    case VEK_COMM_PCIE:
        break;
    default:
        return VEK_E_ARG;
    }
    // `out` is reached only after every check has passed.
    out = std::move(config);
    return VEK_OK;
}

std::chrono::milliseconds TimeoutFromEnvironment()
{
    const char* text = std::getenv("VEK_TIMEOUT_MS");
    if (text == nullptr) {
        return kDefaultTimeout;
    }
    const std::string_view value(text);
    long ms = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), ms);
    // "1500ms" fails the end check and "0" fails the lower bound; both fall back to the default.
    if (error != std::errc{} || end != value.data() + value.size() || ms < 1 || ms > kMaxTimeoutMs) {
        return kDefaultTimeout;
    }
    return std::chrono::milliseconds(ms);
}

std::string SerialDevicePath(int port)
{
    const char* pattern = std::getenv("VEK_SERIAL_DEVICE");
    if (pattern == nullptr || *pattern == '\0') {
        // Ports count from 1: port 1 gives /dev/ttyS0, and port 0 gives an empty path.
        return port >= 1 ? "/dev/ttyS" + std::to_string(port - 1) : std::string();
    }
    // Replaced by hand rather than handed to printf: the pattern comes from
    // the environment and may hold any other '%'.
    std::string path(pattern);
    // Only the first "%d" is replaced: "/dev/ttyUSB%d" with port 2 gives "/dev/ttyUSB2", and a
    // pattern without "%d" names the same device for every port.
    const std::size_t at = path.find("%d");
    if (at != std::string::npos) {
        path.replace(at, 2, std::to_string(port));
    }
    return path;
}

std::string LocalSocketPath(const std::string& param)
{
    // An absolute path in the parameter wins over the environment and the default.
    if (!param.empty() && param.front() == '/') {
        return param;
    }
    const char* fromEnvironment = std::getenv("VEK_PCIE_SOCKET");
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') {
        return fromEnvironment;
    }
    return "/tmp/vek-pcie.sock";
}

} // namespace vek
