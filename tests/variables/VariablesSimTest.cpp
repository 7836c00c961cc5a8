// The variable window as the main window opens it, on the real controller
// library against vek-sim: values come from the virtual controller, a change
// is held there, and the two ribbon commands share one window.

#include "SimProcess.h"
#include "app/ui/CommandRouter.h"
#include "app/ui/MainCommands.h"
#include "app/ui/MainFrame.h"
#include "link/ControllerLink.h"
#include "support/TestAppContext.h"
#include "variables/DBListCtrl.h"
#include "variables/RefreshBtnT.h"
#include "variables/VariableWindows.h"
#include "variables/VekVarDlg.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class VariablesSimTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (vektest::CSimProcess::Program().empty())
            GTEST_SKIP() << "vek-sim was not built";
        ::setenv("VEK_TIMEOUT_MS", "2000", 1);
        ASSERT_TRUE(m_app.folder.isValid());
        QDir(m_app.folder.path()).mkpath(QStringLiteral("state"));
        m_sim = std::make_unique<vektest::CSimProcess>(Path("state"), Path("sim.log"));
        // Four simulated motors, matching the motor count set in the context below; the link
        // settings point at the simulator over TCP.
        ASSERT_TRUE(m_sim->Start({"--motors", "4"})) << m_sim->Log();
        m_comm.commType = CControllerLink::kCommTcp;
        m_comm.ipAddress = "127.0.0.1";
        m_comm.ipPort = m_sim->Port();
        m_context.SetEnglish(true);
        m_context.SetMotorCount(4);
        // The database is "./zyl.db": run beside the one the build made.
        ASSERT_NE(::getcwd(m_previousDir, sizeof m_previousDir), nullptr);
        // The previous directory is saved first so TearDown can return to it.
        ASSERT_EQ(::chdir(QFileInfo(VERUDA_PARAM_DB).absolutePath().toStdString().c_str()), 0);
    }

    void TearDown() override
    {
        // The frame and its windows go before the directory is restored; the restore only happens
        // once getcwd has filled the buffer.
        m_frame.reset();
        if (m_previousDir[0] != '\0') {
            EXPECT_EQ(::chdir(m_previousDir), 0);
        }
    }

    std::string Path(const char* name) const { return m_app.Path(name); }

    // Both ribbon commands are looked up under the kIVariables key, so the same window comes back
    // for either. It is activated and awaited so clicks and edits reach it.
    CVekVarDlg* Run(int command)
    {
        EXPECT_TRUE(m_frame->Commands().Execute(command));
        auto* window = qobject_cast<CVekVarDlg*>(m_frame->ToolWindows().Window(Cmd::kIVariables));
        if (window != nullptr) {
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        }
        return window;
    }

    // Returns -1 when no row's first column holds the name.
    static int RowOf(const CVekVarDlg& window, const QString& name)
    {
        for (int row = 0; row < window.List()->rowCount(); ++row) {
            if (window.List()->item(row, 0)->text() == name)
                return row;
        }
        return -1;
    }

    // Reads through the link, not the window, so the result is what the controller holds.
    std::string Read(const char* name)
    {
        std::string reply;
        EXPECT_TRUE(m_link.Query(name, reply));
        return reply;
    }

    void MakeFrame()
    {
        // Settings go to p.ini in the test folder; registering the variable windows after
        // construction makes both commands executable.
        m_frame = std::make_unique<CMainFrame>(m_context,
                                               MainFrameOptions{{}, QString::fromStdString(Path("p.ini"))});
        RegisterVariableWindows(m_context, *m_frame);
    }

    CControllerLink m_link;
    CTestAppContext m_app{m_link};
    CCommSettings& m_comm = m_app.comm;
    CAppContext& m_context = m_app.context;
    // After the context: the simulator stops before its state folder goes.
    std::unique_ptr<vektest::CSimProcess> m_sim;
    char m_previousDir[4096] = {};
    std::unique_ptr<CMainFrame> m_frame;
};

TEST_F(VariablesSimTest, MotorSpeedOfMotor3IsWrittenHeldAndShownAfterRefresh)
{
    MakeFrame();
    ASSERT_TRUE(m_link.IsOpen());
    ASSERT_FALSE(m_link.IsOffline());
    CVekVarDlg* window = Run(Cmd::kIVariables);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->CategoryBox()->currentText(), "Motor setting");
    // Index 2 is motor 3, as the number box shows after the refresh below.
    window->NumberBox()->setCurrentIndex(2);
    const int row = RowOf(*window, "I324");
    ASSERT_GE(row, 0);
    EXPECT_EQ(window->List()->item(row, 2)->text(), "100") << "the factory value from the database";
    EXPECT_EQ(window->List()->item(row, 4)->text(), "100");
    EXPECT_EQ(window->List()->item(RowOf(*window, "I7030"), 2)->text(), "0");

    // Clicking the value cell opens the edit box; committing writes to the controller, and the
    // read-back shows the simulator holds 250.
    window->ClickCell(row, 2);
    ASSERT_TRUE(window->EditBox()->isVisible());
    window->EditBox()->setText("250");
    window->CommitEditor();
    EXPECT_EQ(window->StatusLine()->text(), "Set success!");
    EXPECT_EQ(Read("I324"), "250");

    // Changed behind the window's back; Refresh re-reads the list and keeps motor 3 selected.
    ASSERT_TRUE(m_link.Execute("I324=275"));
    QTest::mouseClick(window->RefreshButton(), Qt::LeftButton);
    EXPECT_EQ(window->NumberBox()->currentText(), "3");
    EXPECT_EQ(window->List()->item(RowOf(*window, "I324"), 2)->text(), "275");
}

TEST_F(VariablesSimTest, BothCommandsShareOneWindowAndSwitchItsMode)
{
    MakeFrame();
    CVekVarDlg* first = Run(Cmd::kMVariables);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Logic().Mode(), CVekVarDlgLogic::kMMode);
    EXPECT_EQ(first->CategoryBox()->currentText(), "Special IO for motor");
    EXPECT_EQ(first->List()->columnCount(), 3);

    CVekVarDlg* second = Run(Cmd::kIVariables);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->Logic().Mode(), CVekVarDlgLogic::kIMode);
    EXPECT_EQ(second->CategoryBox()->currentText(), "Motor setting");
    EXPECT_EQ(second->List()->columnCount(), 5);
    EXPECT_TRUE(second->StatusLine()->text().isEmpty()) << "reopening clears the status";

    // Closed (only hidden), then asked for again in either mode.
    for (const int command : {Cmd::kIVariables, Cmd::kMVariables}) {
        // close only hides the window; running either command again returns the same object, shown
        // and switched to that command's category.
        second->close();
        ASSERT_FALSE(second->isVisible());
        EXPECT_EQ(Run(command), first);
        EXPECT_TRUE(first->isVisible());
        EXPECT_EQ(first->CategoryBox()->currentText(),
                  command == Cmd::kIVariables ? "Motor setting" : "Special IO for motor");
        EXPECT_TRUE(first->StatusLine()->text().isEmpty()) << "reopening a hidden window clears the status";
    }
}

TEST_F(VariablesSimTest, OutputWrittenAsAnInteger)
{
    MakeFrame();
    CVekVarDlg* window = Run(Cmd::kMVariables);
    ASSERT_NE(window, nullptr);
    // Category index 2 holds the general outputs, among them M6001.
    window->CategoryBox()->setCurrentIndex(2);
    const int row = RowOf(*window, "M6001");
    ASSERT_GE(row, 0);
    window->ClickCell(row, 2);
    window->EditBox()->setText("1");
    window->CommitEditor();
    EXPECT_EQ(window->List()->item(row, 2)->text(), "1");
    EXPECT_EQ(Read("M6001"), "1");
    EXPECT_EQ(Read("*GPOUT1"), "2") << "M6001 is general output bit 1";
}

} // namespace
