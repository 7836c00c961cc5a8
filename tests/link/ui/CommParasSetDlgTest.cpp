// The communication settings window: its controls are bound to the logic.

#include "link/ui/CommParasSetDlg.h"

#include "tests/link/ui/CommDialogTestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Builds the real window on RS232 with a distinct stored value in each field, and finds its
// controls by object name. The window is given no port probe.
class CommParasSetDlgTest : public CommDialogTest
{
protected:
    void SetUp() override
    {
        CommDialogTest::SetUp();
        commSettings.commType = CControllerLink::kCommRs232;
        commSettings.serialPort = 3;
        commSettings.serialParas = "57600,O,8,1";
        commSettings.ipAddress = "127.0.0.9";
        commSettings.ipPort = 5009;
        // The settings are set before construction, because the window fills its edits when it is
        // made.
        dialog = std::make_unique<CCommParasSetDlg>(context, observer, Runner());
        dialog->show();
        typeList = dialog->findChild<QComboBox*>("typeList");
        parameterEdit = dialog->findChild<QLineEdit*>("parameterEdit");
        portEdit = dialog->findChild<QLineEdit*>("portEdit");
        // Stops the test in SetUp when a control name is missing, so the tests can use the
        // pointers freely.
        ASSERT_TRUE(typeList && parameterEdit && portEdit);
    }

    QPushButton* Button(const char* name) const { return dialog->findChild<QPushButton*>(name); }

    std::unique_ptr<CCommParasSetDlg> dialog;
    QComboBox* typeList = nullptr;
    QLineEdit* parameterEdit = nullptr;
    QLineEdit* portEdit = nullptr;
};

TEST_F(CommParasSetDlgTest, OpensOnTheStoredTypeAndFollowsTheTypeList)
{
    EXPECT_EQ(dialog->windowTitle(), "Communication Setting");
    ASSERT_EQ(typeList->count(), 3);
    EXPECT_EQ(typeList->itemText(1), "TCP/IP");
    EXPECT_EQ(typeList->currentIndex(), 0);
    EXPECT_EQ(parameterEdit->text(), "57600,O,8,1");
    EXPECT_EQ(portEdit->text(), "3");

    // Changing the list's index reaches the logic's SelectType, and the stored TCP values appear
    // in the edits.
    typeList->setCurrentIndex(1);
    EXPECT_EQ(parameterEdit->text(), "127.0.0.9");
    EXPECT_EQ(portEdit->text(), "5009");

    parameterEdit->setText("/run/vek.sock");
    portEdit->setText("12");
    typeList->setCurrentIndex(2);
    EXPECT_EQ(parameterEdit->text(), "/run/vek.sock") << "PCIE keeps what the edits show";
    EXPECT_EQ(portEdit->text(), "12");
}

TEST_F(CommParasSetDlgTest, PortEditTakesDigitsOnly)
{
    portEdit->clear();
    // Each character is typed in turn, and only the digits are kept, so "5a-0 1" becomes "501".
    QTest::keyClicks(portEdit, "5a-0 1");
    EXPECT_EQ(portEdit->text(), "501");
}

TEST_F(CommParasSetDlgTest, NoteKeepsItsLineBreaks)
{
    const QLabel* note = dialog->findChild<QLabel*>("noteText");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text(),
              "Note:\n1. For serial port communication type, use parameter format: \"115200,N,8,1\" "
              "(Baud rate/Parity/Data bits/Stop bits);\n2. For network communication type, use "
              "parameter format: Parameter(IP): \"192.6.6.6\"; Port: 5000.");
}

TEST_F(CommParasSetDlgTest, ConfirmClosesOnlyWhenTheLinkOpened)
{
    QSignalSpy accepted(dialog.get(), &QDialog::accepted);
    // With vek_open failing, the first confirm goes offline and the window stays open, with no
    // accepted signal.
    vek.SetStatus("vek_open", VEK_E_CONNECT);
    typeList->setCurrentIndex(2);
    parameterEdit->setText("/run/vek.sock");
    portEdit->setText("0");
    Button("confirmButton")->click();
    EXPECT_TRUE(dialog->isVisible()) << "stays open after switching to offline mode";
    EXPECT_EQ(accepted.count(), 0);
    EXPECT_TRUE(link.IsOffline());
    EXPECT_EQ(link.ParamText(), "/run/vek.sock") << "the edits as shown were applied";

    vek.SetStatus("vek_open", VEK_OK);
    Button("confirmButton")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // One reconnection is reported for each of the two confirms: the failed one and the successful
    // one.
    EXPECT_EQ(observer.calls.size(), 2u);
}

TEST_F(CommParasSetDlgTest, ConnectTestReadsTheEditsAsTyped)
{
    typeList->setCurrentIndex(1);
    parameterEdit->setText("192.6.6.7");
    Button("connectTestButton")->click();
    ASSERT_EQ(runs.calls.size(), 1u);
    EXPECT_EQ(runs.calls[0].arguments.last(), "192.6.6.7");
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(CommParasSetDlgTest, CancelClosesWithoutChangesButNotWhileATestRuns)
{
    typeList->setCurrentIndex(1);
    // A reject requested from inside the running ping is ignored, so the window is still visible
    // afterwards.
    runs.whileRunning = [&] { dialog->reject(); };
    Button("connectTestButton")->click();
    EXPECT_TRUE(dialog->isVisible()) << "closing waits for the test";

    runs.whileRunning = nullptr;
    Button("cancelButton")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(vek.Calls().empty());
    // Cancel leaves the in-memory address as stored and calls nothing in the library.
    EXPECT_EQ(commSettings.ipAddress, "127.0.0.9");
}

} // namespace
