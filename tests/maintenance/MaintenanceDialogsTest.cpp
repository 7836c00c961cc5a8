// The two maintenance dialogs over their logic: the controls show the state
// and drive the actions. Set VERUDA_SCREENSHOT_DIR to keep pictures of them.

#include "maintenance/BasicTestDlg.h"
#include "maintenance/BasicTestDlgLogic.h"
#include "maintenance/VekLogDlg.h"
#include "tests/maintenance/MaintenanceTestSupport.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

void KeepPicture(QWidget& window, const char* name)
{
    const QByteArray folder = qgetenv("VERUDA_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    window.show();
    QCoreApplication::processEvents();
    window.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(QLatin1String(name)));
}

const char* const kTransferButtons[] = {
    "uploadButton",         "downloadButton",    "lastCncButton", "debugLogButton",
    "recentCommandsButton", "applicationButton", "romButton",     "plcButton"};

using MaintenanceDialogsTest = MaintenanceSimTest;

TEST_F(MaintenanceDialogsTest, UploadDownloadWindowShowsTheLogicAndStartsEnabled)
{
    commSettings.autoSave = 1;
    CBasicTestDlgLogic logic(context);
    {
        CBasicTestDlg window(logic);
        EXPECT_TRUE(window.AutoSaveBox()->isChecked());
        EXPECT_EQ(window.PercentEdit()->text(), "0%");
        EXPECT_EQ(window.Bar()->minimum(), 0);
        EXPECT_EQ(window.Bar()->maximum(), 100);
        for (const char* name : kTransferButtons)
            ASSERT_NE(window.Button(name), nullptr) << name;

        window.AutoSaveBox()->click();
        CCommSettings stored(Path(QStringLiteral("Settings.ini")).toStdString());
        stored.Read();
        EXPECT_EQ(stored.autoSave, 0);

        // A PLC download the controller refuses: every transfer button stays off.
        chooser.Script({UserFile(QStringLiteral("missing.so"))});
        window.Button("plcButton")->click();
        for (const char* name : kTransferButtons)
            EXPECT_FALSE(window.Button(name)->isEnabled()) << name;
        EXPECT_EQ(window.Bar()->value(), 0);

        logic.OnTransferMessage(QStringLiteral("line one\nline two"), 1);
        EXPECT_EQ(window.MessageEdit()->toPlainText(), "[WARNING]line one\nline two\n");
        logic.OnTransferProgress(42);
        EXPECT_EQ(window.Bar()->value(), 42);
        EXPECT_EQ(window.PercentEdit()->text(), "0%");
        KeepPicture(window, "BasicTestDlg.png");
    }
    // Shown again: a new window, every button enabled, the log kept.
    CBasicTestDlg again(logic);
    for (const char* name : kTransferButtons)
        EXPECT_TRUE(again.Button(name)->isEnabled()) << name;
    EXPECT_TRUE(again.MessageEdit()->toPlainText().isEmpty());
    EXPECT_EQ(logic.TransferLog(), "[WARNING]line one\r\nline two\r\n");
}

TEST_F(MaintenanceDialogsTest, DebugLogWindowSelectsTheLevelAndWritesTheChosenOne)
{
    for (const char* assignment : {"I5=0", "I6=0", "I7=1", "I8=0"})
        link.Execute(assignment);
    CVekLogDlg window(context);
    EXPECT_TRUE(window.findChild<QRadioButton*>(QStringLiteral("keyLogsRadio"))->isChecked());
    EXPECT_EQ(window.VariablesEdit()->toPlainText(), "I5=0\nI6=0\nI7=1\nI8=0\n");

    window.findChild<QRadioButton*>(QStringLiteral("allLogsRadio"))->click();
    EXPECT_EQ(window.VariablesEdit()->toPlainText(), "I5=5000\nI6=100000\nI7=1\nI8=1\n");
    EXPECT_EQ(Query("I6"), "100000");
    EXPECT_TRUE(window.findChild<QRadioButton*>(QStringLiteral("allLogsRadio"))->isChecked());
    for (const char* name : {"softResetButton", "clearLogButton", "uploadLogButton"})
        EXPECT_NE(window.Button(name), nullptr) << name;
    KeepPicture(window, "VekLogDlg.png");
}

} // namespace
