// The main window's Upload/Download and Debug Log commands, as the veruda
// executable wires them, against vek-sim.

#include "SubsystemWindows.h"
#include "app/ui/CommandRouter.h"
#include "app/ui/MainCommands.h"
#include "maintenance/BasicTestDlg.h"
#include "maintenance/TransferSink.h"
#include "maintenance/VekLogDlg.h"
#include "tests/maintenance/MaintenanceTestSupport.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

// The fixture builds a main frame on the simulator's link and registers the maintenance windows on
// it, so each test runs the real commands and the windows they open.
class MaintenanceCommandsTest : public MaintenanceSimTest
{
protected:
    // Runs the command; `inspect` sees the modal window it shows, which is
    // then closed.
    template <typename Window> void WithModalWindow(int command, const std::function<void(Window&)>& inspect)
    {
        // A zero-delay timer fires inside the event loop that the modal window's own exec starts,
        // so the callback sees the window while Execute is still blocked. Its reject ends that
        // loop and lets Execute return. `seen` shows the callback really ran before Execute
        // returned.
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
            ASSERT_NE(window, nullptr);
            seen = true;
            inspect(*window);
            window->reject();
        });
        ASSERT_TRUE(frame->Commands().Execute(command));
        EXPECT_TRUE(seen);
    }

    void SetUp() override
    {
        MaintenanceSimTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Type 1 with the loopback address and the simulator's port points the frame's
        // communication settings at the simulator the base fixture started.
        commSettings.commType = 1;
        commSettings.ipAddress = "127.0.0.1";
        commSettings.ipPort = sim->Port();
        MainFrameOptions options;
        options.profilePath = Path(QStringLiteral("profile.ini"));
        frame = std::make_unique<CMainFrame>(context, options);
        // Registering the windows is what makes Cmd::kDownloadUpload and Cmd::kDebugLog open them
        // from this frame.
        RegisterSubsystemWindows(context, *frame);
    }
    void TearDown() override
    {
        // The frame and its windows go before the base TearDown closes the link and stops the
        // simulator.
        frame.reset();
        MaintenanceSimTest::TearDown();
    }

    std::unique_ptr<CMainFrame> frame;
};

// The first showing writes a line and disables a button. The second must start empty and enabled,
// which shows it is a new window and not the first one kept hidden.
TEST_F(MaintenanceCommandsTest, UploadDownloadWindowIsModalAndNewAtEachShowing)
{
    ASSERT_TRUE(link.IsOpen());
    WithModalWindow<CBasicTestDlg>(Cmd::kDownloadUpload, [](CBasicTestDlg& window) {
        EXPECT_TRUE(CTransferSink::HasTarget());
        // Level 0 is written with the "[INFO]" prefix and a trailing newline, reaching the window
        // through the sink while it is registered.
        CTransferSink::Message("first showing", 0);
        EXPECT_EQ(window.MessageEdit()->toPlainText(), "[INFO]first showing\n");
        window.findChild<QPushButton*>(QStringLiteral("plcButton"))->setEnabled(false);
    });
    WithModalWindow<CBasicTestDlg>(Cmd::kDownloadUpload, [](CBasicTestDlg& window) {
        EXPECT_TRUE(window.MessageEdit()->toPlainText().isEmpty());
        EXPECT_TRUE(window.Button("plcButton")->isEnabled());
    });
    // After each showing the frame's tool windows keep nothing under this command.
    EXPECT_EQ(frame->ToolWindows().Window(Cmd::kDownloadUpload), nullptr) << "gone after each showing";
}

// The four values are the all-logs set, so the window must read them from the controller when it
// opens and check allLogsRadio.
TEST_F(MaintenanceCommandsTest, DebugLogWindowReadsTheControllersLevel)
{
    for (const char* assignment : {"I5=5000", "I6=100000", "I7=1", "I8=1"})
        link.Execute(assignment);
    WithModalWindow<CVekLogDlg>(Cmd::kDebugLog, [](CVekLogDlg& window) {
        EXPECT_TRUE(window.findChild<QRadioButton*>(QStringLiteral("allLogsRadio"))->isChecked());
    });
}

} // namespace
