// The two maintenance dialogs over their logic: the controls show the state
// and drive the actions. Set VERUDA_SCREENSHOT_DIR to keep pictures of them.

#include "app/core/UiLanguage.h"
#include "maintenance/BasicTestDlg.h"
#include "maintenance/BasicTestDlgLogic.h"
#include "maintenance/MaintenanceTexts.h"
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

// Does nothing unless VERUDA_SCREENSHOT_DIR is set, so without it the window is never shown.
// Otherwise it shows the window and processes events so it is painted before grab saves it under
// that folder.
void KeepPicture(QWidget& window, const char* name)
{
    const QByteArray folder = qgetenv("VERUDA_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    window.show();
    QCoreApplication::processEvents();
    window.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(QLatin1String(name)));
}

// The eight transfer buttons, checked together for their presence and their enabled state.
const char* const kTransferButtons[] = {
    "uploadButton",         "downloadButton",    "lastCncButton", "debugLogButton",
    "recentCommandsButton", "applicationButton", "romButton",     "plcButton"};

using MaintenanceDialogsTest = MaintenanceSimTest;

TEST_F(MaintenanceDialogsTest, UploadDownloadWindowShowsTheLogicAndStartsEnabled)
{
    // Set before the logic and window are built, so the box starts checked.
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

        // The click writes the setting to Settings.ini at once: a fresh reader of that file
        // already sees 0.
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

        // Level 1 gets the "[WARNING]" prefix. The text's own line break is kept, and one newline
        // ends the entry.
        logic.OnTransferMessage(QStringLiteral("line one\nline two"), 1);
        EXPECT_EQ(window.MessageEdit()->toPlainText(), "[WARNING]line one\nline two\n");
        // The progress callback moves only the bar. The percent field keeps "0%".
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
    // These are the key-logs values, so the window opens on keyLogsRadio and lists the four
    // assignments one per line.
    for (const char* assignment : {"I5=0", "I6=0", "I7=1", "I8=0"})
        link.Execute(assignment);
    CVekLogDlg window(context);
    EXPECT_TRUE(window.findChild<QRadioButton*>(QStringLiteral("keyLogsRadio"))->isChecked());
    EXPECT_EQ(window.VariablesEdit()->toPlainText(), "I5=0\nI6=0\nI7=1\nI8=0\n");

    // Choosing all logs writes the values to the controller, not just to the text; querying I6
    // confirms it.
    window.findChild<QRadioButton*>(QStringLiteral("allLogsRadio"))->click();
    EXPECT_EQ(window.VariablesEdit()->toPlainText(), "I5=5000\nI6=100000\nI7=1\nI8=1\n");
    EXPECT_EQ(Query("I6"), "100000");
    EXPECT_TRUE(window.findChild<QRadioButton*>(QStringLiteral("allLogsRadio"))->isChecked());
    for (const char* name : {"softResetButton", "clearLogButton", "uploadLogButton"})
        EXPECT_NE(window.Button(name), nullptr) << name;
    KeepPicture(window, "VekLogDlg.png");
}

TEST(MaintenanceTranslationTest, EveryTextAndControlHasItsChinese)
{
    // The check is only that each text differs from its English source, so any entry that falls
    // back to the source fails and its id is named.
    ASSERT_TRUE(InstallUiLanguage(static_cast<int>(UiLanguage::SimplifiedChinese)));
    for (const TextEntry& entry : MaintenanceTexts().Entries())
        EXPECT_NE(MaintenanceTexts().Text(entry.id), QString::fromUtf8(entry.source.text)) << entry.id;
    EXPECT_TRUE(
        MaintenanceTexts().Text(31021).startsWith(QStringLiteral("确定要升级板卡吗？\r注意：\r\t1.")));
    EXPECT_EQ(MaintenanceTexts().Text(31128), QStringLiteral("下载成功！\r\n"));

    // An offline link lets both dialogs be built without a simulator, just to read their titles
    // and button texts.
    CControllerLink link(kDefaultVekLibraryName);
    link.SetOffline();
    CTestAppContext app(link);
    CBasicTestDlgLogic logic(app.context);
    CBasicTestDlg transfers(logic);
    CVekLogDlg debugLog(app.context);
    EXPECT_EQ(transfers.windowTitle(), QStringLiteral("上传/下载"));
    // The ROM button keeps its text, trailing space included, in Chinese.
    EXPECT_EQ(transfers.Button("romButton")->text(), QStringLiteral("Vek ROM "));
    EXPECT_EQ(transfers.Button("uploadButton")->text(), QStringLiteral("上传到电脑"));
    EXPECT_EQ(debugLog.windowTitle(), QStringLiteral("调试日志"));
    EXPECT_EQ(debugLog.Button("uploadLogButton")->text(), QStringLiteral("上传日志..."));
    KeepPicture(transfers, "BasicTestDlg_zh.png");
    KeepPicture(debugLog, "VekLogDlg_zh.png");
    // English is installed again because other tests compare English texts.
    InstallUiLanguage(static_cast<int>(UiLanguage::English));
}

} // namespace
