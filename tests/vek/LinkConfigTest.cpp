/*
 * Table-driven tests of the link configuration helpers. ParseSerialSettings turns a
 * "rate,parity,bits,stop" text into SerialSettings or nullopt. MakeLinkConfig checks the transport
 * type, port and parameter for each transport and takes its timeout from VEK_TIMEOUT_MS.
 * SerialDevicePath maps a port number to a device path, optionally through a VEK_SERIAL_DEVICE
 * pattern. The tests that set environment variables unset them at the end.
 */
#include "vek/LinkConfig.h"

#include "vek/vek.h"

#include <gtest/gtest.h>
#include <optional>
#include <stdlib.h>

namespace vek {
namespace {

struct SerialCase
{
    // The text under test, paired with the settings it must give, or nullopt where it must be
    // refused.
    const char* text;
    std::optional<SerialSettings> expected;
};

TEST(SerialSettingsTest, ParsesGoodTextsAndRefusesTheRest)
{
    // 12 characters of valid settings plus 38 spaces make a 50-character text, which must be
    // refused.
    const std::string tooLong = "115200,N,8,1" + std::string(38, ' ');
    // Lowercase parity is accepted and stored uppercase, data bits run from 5 to 8 and stop bits
    // are 1 or 2. A rate must be a standard one, with no sign and no overflow. Missing or extra
    // fields, a space after a comma and a two-letter parity are refused.
    const std::vector<SerialCase> cases = {
        {"115200,N,8,1", SerialSettings{115200, 'N', 8, 1}},
        {"9600,E,7,2", SerialSettings{9600, 'E', 7, 2}},
        {"57600,o,5,1", SerialSettings{57600, 'O', 5, 1}},
        {"921600,N,6,2", SerialSettings{921600, 'N', 6, 2}},
        {"115200,X,8,1", std::nullopt},
        {"abc", std::nullopt},
        {"115200,N,9,1", std::nullopt},
        {"115200,N,4,1", std::nullopt},
        {"115200,N,8,3", std::nullopt},
        {"115200,N,8,0", std::nullopt},
        {"115201,N,8,1", std::nullopt}, // not a standard rate
        {"-9600,N,8,1", std::nullopt},
        {"115200,N,8", std::nullopt},
        {"115200,N,8,1,", std::nullopt},
        {"115200, N,8,1", std::nullopt},
        {"115200,NN,8,1", std::nullopt},
        {"99999999999999999999,N,8,1", std::nullopt},
        {"", std::nullopt},
        {tooLong.c_str(), std::nullopt},
    };
    for (const SerialCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseSerialSettings(c.text), c.expected);
    }
}

struct ConfigCase
{
    int type;
    int port;
    const char* param;
    int expected;
};

TEST(LinkConfigTest, ChecksEachTransportsArguments)
{
    // Fifty characters is too long for a PCIE parameter.
    const std::string fifty(50, '1');
    // TCP wants a dotted IPv4 address of four parts, each at most 255, and a port from 1 to 65535;
    // host names are refused. RS232 wants serial settings and a non-negative port. PCIE takes any
    // short text, a path or an address alike. Type 3 is unknown, and a null parameter is refused
    // for TCP.
    const std::vector<ConfigCase> cases = {
        {VEK_COMM_TCP, 5000, "127.0.0.1", VEK_OK},
        {VEK_COMM_TCP, 5000, "192.6.6.6", VEK_OK},
        {VEK_COMM_TCP, 5000, "192.6.6", VEK_E_ARG},
        {VEK_COMM_TCP, 5000, "256.1.1.1", VEK_E_ARG},
        {VEK_COMM_TCP, 5000, "controller.local", VEK_E_ARG},
        {VEK_COMM_TCP, 5000, "", VEK_E_ARG},
        {VEK_COMM_TCP, 0, "127.0.0.1", VEK_E_ARG},
        {VEK_COMM_TCP, 65536, "127.0.0.1", VEK_E_ARG},
        {VEK_COMM_RS232, 1, "115200,N,8,1", VEK_OK},
        {VEK_COMM_RS232, 1, "192.6.6.6", VEK_E_ARG},
        {VEK_COMM_RS232, -1, "115200,N,8,1", VEK_E_ARG},
        {VEK_COMM_PCIE, 0, "/tmp/x.sock", VEK_OK},
        {VEK_COMM_PCIE, 0, "192.6.6.6", VEK_OK},
        {VEK_COMM_PCIE, 0, fifty.c_str(), VEK_E_ARG},
        {3, 5000, "127.0.0.1", VEK_E_ARG},
        {VEK_COMM_TCP, 5000, nullptr, VEK_E_ARG},
    };
    for (const ConfigCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.port) + " " +
                     (c.param ? c.param : "null"));
        // A fresh LinkConfig for each case, so one case cannot leave values for the next.
        LinkConfig config;
        EXPECT_EQ(MakeLinkConfig(c.type, c.port, c.param, config), c.expected);
    }
}

TEST(LinkConfigTest, TimeoutComesFromTheEnvironmentWhenSound)
{
    struct Case
    {
        const char* value;
        long expectedMs;
    };
    // Only "250" is taken. Zero, negative, suffixed, empty and too-large values all fall back to
    // 3000 ms.
    for (const Case& c : {Case{"250", 250}, Case{"0", 3000}, Case{"-5", 3000}, Case{"12ms", 3000},
                          Case{"", 3000}, Case{"99999999999", 3000}}) {
        SCOPED_TRACE(c.value);
        ::setenv("VEK_TIMEOUT_MS", c.value, 1);
        LinkConfig config;
        ASSERT_EQ(MakeLinkConfig(VEK_COMM_TCP, 5000, "127.0.0.1", config), VEK_OK);
        EXPECT_EQ(config.timeout.count(), c.expectedMs);
    }
    ::unsetenv("VEK_TIMEOUT_MS");
    // With the variable unset, the default is also 3000 ms.
    EXPECT_EQ(TimeoutFromEnvironment().count(), 3000);
}

TEST(LinkConfigTest, SerialDeviceNames)
{
    ::unsetenv("VEK_SERIAL_DEVICE");
    // Without a pattern, port 1 maps to ttyS0 and port 3 to ttyS2, one below the port; port 0 has
    // no device and gives an empty path.
    EXPECT_EQ(SerialDevicePath(1), "/dev/ttyS0");
    EXPECT_EQ(SerialDevicePath(3), "/dev/ttyS2");
    EXPECT_EQ(SerialDevicePath(0), "");
    ::setenv("VEK_SERIAL_DEVICE", "/dev/ttyUSB%d", 1);
    // With a pattern, %d is replaced by the port number itself, not one below it.
    EXPECT_EQ(SerialDevicePath(0), "/dev/ttyUSB0");
    ::setenv("VEK_SERIAL_DEVICE", "/tmp/%s%n%d", 1); // other '%' stay as they are
    // Only %d is substituted: %s and %n stay as literal text in the path.
    EXPECT_EQ(SerialDevicePath(7), "/tmp/%s%n7");
    ::setenv("VEK_SERIAL_DEVICE", "/dev/pts/4", 1);
    // A pattern with no %d is used as it stands for every port.
    EXPECT_EQ(SerialDevicePath(2), "/dev/pts/4");
    ::unsetenv("VEK_SERIAL_DEVICE");
}

} // namespace
} // namespace vek
