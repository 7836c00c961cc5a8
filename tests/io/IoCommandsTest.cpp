// The I/O commands of the main window as the veruda executable wires them,
// end to end against vek-sim with the loop-back plug, a walking input and the
// analog loop-back: what each window sends, shows and leaves on the controller.

#include "SimProcess.h"
#include "SubsystemWindows.h"
#include "app/ui/CommandRouter.h"
#include "app/ui/ListColorBox.h"
#include "app/ui/MainCommands.h"
#include "app/ui/MainFrame.h"
#include "io/AnalogInputDlg.h"
#include "io/AnalogOutputDlg.h"
#include "io/IOControlDlg.h"
#include "io/IOStatusDlg.h"
#include "io/IOTestDlg.h"
#include "io/IoLamp.h"
#include "io/IoTexts.h"
#include "link/ControllerLink.h"
#include "tests/io/IoTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <set>

namespace {

class IoCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // When no simulator program was built, the whole test is skipped instead of failing.
        if (vektest::CSimProcess::Program().empty())
            GTEST_SKIP() << "vek-sim was not built";
        ::setenv("VEK_TIMEOUT_MS", "2000", 1);
        QDir(app.folder.path()).mkpath(QStringLiteral("state"));
        sim = std::make_unique<vektest::CSimProcess>(app.Path("state"), app.Path("sim.log"));
        // Starts the simulator with the loop-back plug, the analog loop-back and a walking pattern
        // on GPIN1.
        ASSERT_TRUE(sim->Start({"--io-plug", "--analog-loopback", "--input-pattern", "GPIN1=walk,60"}))
            << sim->Log();
        app.comm.commType = 1;
        app.comm.ipAddress = "127.0.0.1";
        // The frame connects to the simulator's own port on the loop-back address.
        app.comm.ipPort = sim->Port();
        MainFrameOptions options;
        options.profilePath = QString::fromStdString(app.Path("profile.ini"));
        frame = std::make_unique<CMainFrame>(app.context, options);
        RegisterSubsystemWindows(app.context, *frame);
        // Building the frame must already have opened the link, because the tests use it right
        // away.
        ASSERT_TRUE(link.IsOpen());
    }
    // Drops the frame first, while the simulator process is still running.
    void TearDown() override { frame.reset(); }

    // Runs the command through the frame's command table, finds the tool window registered under
    // the same id, and waits until it is exposed. A missing window, or one of another type, gives
    // null and a recorded failure.
    template <typename Window> Window* Open(int command)
    {
        EXPECT_TRUE(frame->Commands().Execute(command));
        auto* window = qobject_cast<Window*>(frame->ToolWindows().Window(command));
        EXPECT_NE(window, nullptr);
        if (window != nullptr) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        }
        return window;
    }

    // Reads the controller directly over the link, to check what a window left behind.
    std::string Ask(const std::string& command)
    {
        std::string reply;
        EXPECT_TRUE(link.Query(command, reply)) << command;
        return reply;
    }

    CControllerLink link{kDefaultVekLibraryName};
    CTestAppContext app{link};
    std::unique_ptr<vektest::CSimProcess> sim;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(IoCommandsTest, TheLampsShowThePlugOnTheExtendedInputsAndTheWalkingGeneralInput)
{
    auto* status = Open<CIOStatusDlg>(Cmd::kIoInputStatus);
    ASSERT_NE(status, nullptr);
    for (int bit = 0; bit < 32; ++bit)
        EXPECT_EQ(status->Lamp(InputGroup::ExtLow, bit)->IsSignal(), ((0xAAA9AAA9u >> bit) & 1u) != 0) << bit;
    std::set<int> lit;
    // The walking input must light at least three different general lamps within 6000 ms.
    ASSERT_TRUE(PumpUntil(
        [&] {
            for (int bit = 0; bit < 16; ++bit)
                if (status->Lamp(InputGroup::General, bit)->IsSignal())
                    lit.insert(bit);
            return lit.size() >= 3;
        },
        6000));
    for (const InputGroup group : {InputGroup::General, InputGroup::ExtLow, InputGroup::ExtHigh})
        EXPECT_FALSE(status->ErrorText(group)->isVisible());
}

TEST_F(IoCommandsTest, AClickedOutputBoxSwitchesTheControllersOutputAndTheLoopBackTestRunsFromThere)
{
    auto* control = Open<CIOControlDlg>(Cmd::kIoOutputControl);
    ASSERT_NE(control, nullptr);
    QTest::mouseClick(control->Box(30), Qt::LeftButton);
    // Box 30 is bit 6 of the low extended word, so that word reads 64.
    EXPECT_EQ(Ask("*EXOUTL1"), "64");
    EXPECT_TRUE(control->Box(30)->isChecked());
    QTest::mouseClick(control->Box(2), Qt::LeftButton);
    // Box 2 is read back through M6002.
    EXPECT_EQ(Ask("M6002"), "1");

    // The loop-back button opens the extended I/O test window, which is then found under its own
    // command id.
    control->LoopBackTestButton()->click();
    auto* test = qobject_cast<CIOTestDlg*>(frame->ToolWindows().Window(Cmd::kExtendedIoTest));
    ASSERT_NE(test, nullptr);
    test->Delay()->setValue(5);
    test->ReadTestButton()->click();
    // Waits for at least three transcript lines before stopping the test.
    ASSERT_TRUE(PumpUntil([&] { return test->Transcript()->GetCount() >= 3; }));
    test->StopButton()->click();
    EXPECT_EQ(test->Transcript()->GetText(0), IoTexts().Text(IoText::kReadRight));
    EXPECT_EQ(test->Hint()->text(), IoTexts().Text(IoText::kExitTest));
    EXPECT_GE(test->Successes()->text().toInt(), 3);
    EXPECT_EQ(test->Failures()->text(), "0");
    EXPECT_EQ(app.prompter.CallCount(), 0u);
}

TEST_F(IoCommandsTest, AnAnalogOutputSetIsReadBackOnItsInputWindow)
{
    auto* inputs = Open<CAnalogInputDlg>(Cmd::kAnalogInput);
    auto* outputs = Open<CAnalogOutputDlg>(Cmd::kAnalogOutput);
    ASSERT_NE(inputs, nullptr);
    ASSERT_NE(outputs, nullptr);
    outputs->Value(3)->setText("2.5");
    outputs->SetButton(3)->click();
    // The result names channel 3 and the sent value with six decimals, while the controller itself
    // reports 2.5.
    EXPECT_EQ(outputs->Result()->text(), IoTexts().Text(IoText::kAnalogSet).arg(3).arg("2.500000"));
    EXPECT_EQ(Ask("*AO3"), "2.5");
    // Output 3 loops back to the third input, index 2. That window only shows it after its timer
    // has read again.
    ASSERT_TRUE(PumpUntil([&] { return inputs->Value(2)->text() == "2.5"; }, 3000));
    EXPECT_FALSE(inputs->Value(5)->text().isEmpty()) << "an unwired input reads a voltage of its own";
}

} // namespace
