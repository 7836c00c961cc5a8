// The communication settings dialog on the real controller library: a
// refused address and a controller that is not there.

#include "link/ui/CommParasSetDlgLogic.h"
#include "tests/link/ui/CommDialogTestSupport.h"

#include <QFile>
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A loopback TCP port on which nobody listens: bound, then closed.
int ClosedLoopbackPort()
{
    // SOCK_CLOEXEC keeps the descriptor out of any child process; when the socket cannot be made,
    // -1 is returned and the caller's ASSERT_GT(port, 0) stops the test.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // sin_port stays zero from the value-initialisation above, so bind picks a free port;
    // getsockname then reads back which one it was.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = -1;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

class LibvekDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.folder.isValid());
        // Every test needs the real library; the streamed warning text says why it failed to load.
        ASSERT_TRUE(link.IsLibraryLoaded()) << link.LibraryLoad().WarningText();
        ::setenv("VEK_TIMEOUT_MS", "1000", 1);
    }

    std::string SettingsPath() const { return app.SettingsPath(); }
    QString LastText() const { return prompter.LastCall() ? prompter.LastCall()->text : QString(); }

    // Members are built in declaration order, and each one below uses those above it: app takes
    // link, observer takes link, and logic takes app.context and observer.
    CControllerLink link{kDefaultVekLibraryName};
    CTestAppContext app{link};
    CRecordingPrompter& prompter = app.prompter;
    CRecordingObserver observer{link};
    CCommParasSetDlgLogic logic{app.context, observer};
};

TEST_F(LibvekDialogTest, ControllerThatIsNotThereLeavesOfflineModeWithTheSettingsSaved)
{
    const int port = ClosedLoopbackPort();
    ASSERT_GT(port, 0);
    logic.Initialise();
    logic.SetEdits(QStringLiteral("127.0.0.1"), QString::number(port));

    // Apply reports false because the open failed, yet the settings are still written and the link
    // falls back to offline mode.
    EXPECT_FALSE(logic.Apply());

    EXPECT_FALSE(link.IsOpen());
    EXPECT_TRUE(link.IsOffline());
    ASSERT_EQ(observer.calls.size(), 1u);
    EXPECT_FALSE(observer.calls[0].opened);
    EXPECT_EQ(LastText(), "Communication parameter error, switched to offline mode!");
    CCommSettings stored(SettingsPath());
    stored.Read();
    EXPECT_EQ(stored.commType, CControllerLink::kCommTcp);
    EXPECT_EQ(stored.ipAddress, "127.0.0.1");
    EXPECT_EQ(stored.ipPort, port);

    // The reply is filled in beforehand so the test can see that an offline Query empties it.
    std::string reply = "untouched";
    EXPECT_TRUE(link.Query("ver", reply)) << "offline: the interface stays usable";
    EXPECT_EQ(reply, "");
}

TEST_F(LibvekDialogTest, AddressTheLibraryRefusesWritesNothing)
{
    // One text is not an address at all and one has an octet above 255; the library refuses both.
    for (const char* address : {"not an address", "300.1.2.3"}) {
        SCOPED_TRACE(address);
        // The prompter is cleared each round, so CallCount covers that round only; observer is
        // never cleared, so its emptiness holds across both addresses.
        prompter.Clear();
        logic.Initialise();
        logic.SetEdits(QString::fromLatin1(address), QStringLiteral("5000"));
        EXPECT_FALSE(logic.Apply());
        EXPECT_EQ(LastText(), "Communication is not held!");
        EXPECT_EQ(prompter.CallCount(), 1u);
        EXPECT_TRUE(observer.calls.empty());
        EXPECT_FALSE(link.IsOpen());
        EXPECT_FALSE(QFile::exists(QString::fromStdString(SettingsPath())));
    }
}

} // namespace
