// The serial-line and local-socket transports of libvek.so, each against the
// fake controller on a pseudo-terminal or a local socket.
#include "FakeController.h"
#include "LinkTestSupport.h"
#include "vek/vek.h"

#include <chrono>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string>
#include <vector>

namespace vektest {
namespace {

using TransportTest = CLinkFixture;

TEST_F(TransportTest, SerialLineOverAPseudoTerminal)
{
    CFakeController controller(CFakeController::Transport::kPseudoTerminal);
    ::setenv("VEK_SERIAL_DEVICE", controller.Path().c_str(), 1);
    ASSERT_EQ(vek_config(1, VEK_COMM_RS232, 1, "115200,N,8,1"), VEK_OK);
    ASSERT_EQ(vek_open(1), VEK_OK);
    char reply[64] = {};
    ASSERT_EQ(vek_get_response(1, "ver", reply, sizeof(reply)), VEK_OK);
    EXPECT_STREQ(reply, "echo:ver");

    // A file crosses the line in chunks as on a socket.
    const std::filesystem::path file = m_dir / "cplc.cfg";
    WriteWholeFile(file, PatternBytes(100000));
    EXPECT_EQ(vek_file_download(1, file.c_str(), RecordProgress, nullptr), VEK_OK);
    EXPECT_TRUE(ProgressRisesTo100(Recorded().progress));

    // The line is the open link's alone: a second link on it is refused
    // until the first lets go.
    ASSERT_EQ(vek_config(2, VEK_COMM_RS232, 1, "115200,N,8,1"), VEK_OK);
    EXPECT_NE(vek_open(2), VEK_OK);
    ASSERT_EQ(vek_close(1), VEK_OK);
    ASSERT_EQ(vek_open(2), VEK_OK);
    ASSERT_EQ(vek_close(2), VEK_OK);

    ASSERT_EQ(vek_close(1), VEK_OK);
    ASSERT_EQ(vek_open(1), VEK_OK);
    ASSERT_EQ(vek_get_response(1, "#1p", reply, sizeof(reply)), VEK_OK);
    EXPECT_STREQ(reply, "echo:#1p");
}

TEST_F(TransportTest, SlowLineGivesALargeReplyTheTimeToCross)
{
    // At 9600 baud (960 bytes a second) a reply of 1 KiB takes over a
    // second, more than twice the timeout. The deadline moves once the
    // header announces the length; a reply that stalls still ends in time.
    constexpr std::size_t kReplySize = 1024;
    constexpr std::chrono::milliseconds kLineTime{kReplySize * 1000 / 960};
    struct Case
    {
        const char* name;
        std::size_t sendAtMost;
        int expected;
    };
    for (const Case& c : {Case{"whole", std::string::npos, VEK_OK}, Case{"stalled", 300, VEK_E_TIMEOUT}}) {
        SCOPED_TRACE(c.name);
        CFakeController controller(CFakeController::Transport::kPseudoTerminal);
        // A little faster than the line itself: 128 bytes every 125 ms.
        controller.SetHandler([&c](const vek::wire::Frame& request) {
            FakeResponse response = CFakeController::Reply(request, std::string(kReplySize, 'r'));
            response.pieceSize = 128;
            response.pieceGap = std::chrono::milliseconds(125);
            response.sendAtMost = c.sendAtMost;
            return response;
        });
        ::setenv("VEK_SERIAL_DEVICE", controller.Path().c_str(), 1);
        ASSERT_EQ(vek_config(1, VEK_COMM_RS232, 1, "9600,N,8,1"), VEK_OK);
        ASSERT_EQ(vek_open(1), VEK_OK);
        std::vector<char> reply(kReplySize + 1, '\0');
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(vek_get_response(1, "list", reply.data(), static_cast<int>(reply.size())), c.expected);
        EXPECT_LT(std::chrono::steady_clock::now() - start,
                  kLineTime + std::chrono::milliseconds(kTimeoutMs) + std::chrono::milliseconds(500));
        if (c.expected == VEK_OK) {
            EXPECT_EQ(std::string(reply.data()), std::string(kReplySize, 'r'));
        }
        ASSERT_EQ(vek_close(1), VEK_OK);
    }
}

TEST_F(TransportTest, SerialDevicePatternTakesThePortNumber)
{
    ::setenv("VEK_SERIAL_DEVICE", (m_dir / "tty%d").c_str(), 1);
    ASSERT_EQ(vek_config(1, VEK_COMM_RS232, 4, "9600,E,7,2"), VEK_OK);
    EXPECT_EQ(vek_open(1), VEK_E_CONNECT); // no such device
    WriteWholeFile(m_dir / "tty4", "");
    EXPECT_EQ(vek_open(1), VEK_E_CONNECT); // a plain file is not a terminal
}

TEST_F(TransportTest, LocalSocketStandsInForPcie)
{
    CFakeController controller(CFakeController::Transport::kLocalSocket);
    ASSERT_EQ(vek_config(1, VEK_COMM_PCIE, 0, controller.Path().c_str()), VEK_OK);
    ASSERT_EQ(vek_open(1), VEK_OK);
    char reply[64] = {};
    ASSERT_EQ(vek_get_response(1, "I10", reply, sizeof(reply)), VEK_OK);
    EXPECT_STREQ(reply, "echo:I10");

    // Without a path in the parameter, the environment names the socket.
    ::setenv("VEK_PCIE_SOCKET", controller.Path().c_str(), 1);
    ASSERT_EQ(vek_config(1, VEK_COMM_PCIE, 0, "192.6.6.6"), VEK_OK);
    EXPECT_EQ(vek_open(1), VEK_OK);
    ::unsetenv("VEK_PCIE_SOCKET");
}

} // namespace
} // namespace vektest
