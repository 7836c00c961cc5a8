// The upload/download window's logic against vek-sim through libvek.so.

#include "maintenance/BasicTestDlgLogic.h"

#include "maintenance/MaintenanceTexts.h"
#include "tests/maintenance/MaintenanceTestSupport.h"

#include <QFileInfo>
#include <QThread>
#include <gmock/gmock.h>

namespace {

using namespace MaintenanceText;

// The base SetUp may skip or fail; in that case the logic is never built.
class BasicTestDlgLogicTest : public MaintenanceSimTest
{
protected:
    void SetUp() override
    {
        MaintenanceSimTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        logic = std::make_unique<CBasicTestDlgLogic>(context);
        logic->Initialise();
    }
    void TearDown() override
    {
        // The logic is released before the base TearDown, so it ends while the link and the folder
        // it works on are still in place.
        logic.reset();
        MaintenanceSimTest::TearDown();
    }

    const BasicTestView& View() const { return logic->View(); }
    // The simulator's flash and firmware files are read back from "state/" under the test folder.
    QString StatePath(const QString& name) const { return Path(QStringLiteral("state/") + name); }

    std::unique_ptr<CBasicTestDlgLogic> logic;
};

TEST_F(BasicTestDlgLogicTest, ConfigurationUploadSavesTheFileUnderTheChosenNameWithItsExtension)
{
    // The known line gives the uploaded file something to check for.
    link.Execute("I316=7");
    // The chosen name has no extension; the logic adds ".cfg", which the file read back below
    // shows.
    chooser.Script({UserFile(QStringLiteral("machine"))});

    logic->UploadConfiguration();

    ASSERT_EQ(chooser.Calls().size(), 1u);
    const auto call = chooser.Calls()[0];
    EXPECT_EQ(call.kind, CRecordingFileChooser::Kind::SaveFile);
    EXPECT_EQ(call.start, "upload.cfg");
    EXPECT_EQ(call.filter, "VEK Configuration file (*.cfg);;all file (*)");
    EXPECT_THAT(ReadAll(UserFile(QStringLiteral("machine.cfg"))).toStdString(), testing::HasSubstr("I316=7"));
    EXPECT_EQ(View().bar, 100);
    EXPECT_EQ(View().percentText, "100%");
    EXPECT_EQ(prompter.CallCount(), 0u);
}

// No message box of their own on success: the output window says where the
// file went, and that an empty recent CNC file means there was nothing.
TEST_F(BasicTestDlgLogicTest, UploadsWriteWhereTheFileWentToTheOutputWindow)
{
    const QString configuration = UserFile(QStringLiteral("machine.cfg"));
    const QString lastCnc = UserFile(QStringLiteral("lastcnc.txt"));
    // Scripted answers are used in call order: the first for the configuration upload, the second
    // for the last CNC upload.
    chooser.Script({configuration, lastCnc});

    logic->UploadConfiguration();
    logic->UploadLastCnc();

    EXPECT_THAT(output.lines,
                testing::ElementsAre(
                    ResultLine("Configuration uploaded to " + configuration + "."),
                    ResultLine("The controller holds no recent CNC commands: " + lastCnc + " is empty.")));
    EXPECT_EQ(prompter.CallCount(), 0u);
}

TEST_F(BasicTestDlgLogicTest, SaveToFlashTickThatCannotBeStoredSaysSo)
{
    // A settings path inside a folder that does not exist makes the save fail, but the tick still
    // holds in the view for this run.
    commSettings.filePath = Path(QStringLiteral("missing/Settings.ini")).toStdString();
    logic->SetAutoSave(true);
    EXPECT_TRUE(View().autoSave) << "holds for this run";
    EXPECT_THAT(output.lines,
                testing::ElementsAre(FailureLine("The settings could not be saved in " +
                                                 QString::fromStdString(commSettings.filePath) +
                                                 ": the choice holds until the application ends.")));
}

TEST_F(BasicTestDlgLogicTest, CancelledChoicesLeaveTheBarWhereEachButtonPutIt)
{
    // Cancel is the chooser's default answer.
    logic->DownloadToController();
    // The download sets the bar to 50 before asking for a file, and the cancel puts it back to 0.
    EXPECT_EQ(View().percentText, "0%") << "the download starts at 50 and falls back on cancel";
    logic->UploadLastCnc();
    logic->UploadDebugLog();
    logic->UploadRecentCommands();
    logic->DownloadPlcLibrary();
    EXPECT_EQ(View().bar, 0);
    EXPECT_TRUE(View().buttonsEnabled);
    EXPECT_EQ(prompter.CallCount(), 0u);
    // Each of the five actions asked the chooser once and got Cancel.
    EXPECT_EQ(chooser.Calls().size(), 5u);
}

TEST_F(BasicTestDlgLogicTest, MessagesAreTaggedByLevelShownAloneAndKeptInTheLog)
{
    struct Case
    {
        int level;
        QString shown;
    };
    // Level 0 is tagged INFO and 1 WARNING, while 5 and -1 both come out as ERROR. View().message
    // holds only the latest message, and TransferLog keeps all of them.
    const Case cases[] = {
        {0, QStringLiteral("[INFO]stored\r\n")},
        {1, QStringLiteral("[WARNING]stored\r\n")},
        {5, QStringLiteral("[ERROR]stored\r\n")},
        {-1, QStringLiteral("[ERROR]stored\r\n")},
    };
    QString log;
    for (const Case& c : cases) {
        logic->OnTransferMessage(QStringLiteral("stored"), c.level);
        EXPECT_EQ(View().message, c.shown) << c.level;
        log += c.shown;
    }
    // An inner "\n" becomes "\r\n", and the message gets a closing "\r\n" of its own.
    logic->OnTransferMessage(QStringLiteral("two\nlines"), 1);
    EXPECT_EQ(View().message, "[WARNING]two\r\nlines\r\n");
    EXPECT_EQ(logic->TransferLog(), log + "[WARNING]two\r\nlines\r\n");
}

TEST_F(BasicTestDlgLogicTest, RefusedConfigurationLinesComeAsWarningsAndTheSummaryAsError)
{
    const QString file = UserFile(QStringLiteral("bad.cfg"));
    // The first line is applied and the second is refused, which gives the summary "1 lines
    // applied, 1 refused".
    ASSERT_TRUE(WriteAll(file, "I316=9\nnot a command\n"));
    chooser.Script({file});

    logic->DownloadToController();

    EXPECT_EQ(LastPromptText(), MaintenanceMessage(kDownloadFailed));
    EXPECT_EQ(prompter.LastCall()->icon, PromptIcon::Error);
    EXPECT_THAT(logic->TransferLog().toStdString(),
                testing::StartsWith("[WARNING]configuration bad.cfg line 2: not a command"));
    EXPECT_EQ(View().message, "[ERROR]configuration bad.cfg: 1 lines applied, 1 refused\r\n");
    EXPECT_EQ(chooser.LastCall()->filter,
              "VEK Conguration file (*.cfg);;PLC program library (*.so);;VEK Upgrade (*);;all file (*)");
    EXPECT_EQ(View().bar, 50) << "a failed download leaves the bar where it started";
}

// "Save to FLASH" ticked and unticked around a configuration download.
class SaveToFlashTest : public BasicTestDlgLogicTest, public testing::WithParamInterface<bool>
{
};

TEST_P(SaveToFlashTest, DownloadSavesToFlashOnlyWhenTicked)
{
    const bool ticked = GetParam();
    logic->SetAutoSave(ticked);
    // A fresh CCommSettings reads Settings.ini from disk, which shows that SetAutoSave writes it
    // at once.
    CCommSettings stored(Path(QStringLiteral("Settings.ini")).toStdString());
    stored.Read();
    EXPECT_EQ(stored.autoSave, ticked ? 1 : 0) << "written to Settings.ini at the click";
    EXPECT_EQ(View().autoSave, ticked);

    const QString file = UserFile(QStringLiteral("good.cfg"));
    ASSERT_TRUE(WriteAll(file, "I316=9\n"));
    chooser.Script({file});
    logic->DownloadToController();

    EXPECT_EQ(prompter.CallCount(), 0u) << LastPromptText().toStdString();
    EXPECT_EQ(View().bar, 100);
    EXPECT_EQ(View().message, "[INFO]configuration good.cfg: 1 lines applied, 0 refused\r\n");
    EXPECT_EQ(Query("I316"), "9");
    const QByteArray flash = ReadAll(StatePath(QStringLiteral("flash.cfg")));
    // flash.cfg holds the downloaded line only when the box was ticked.
    EXPECT_EQ(flash.contains("I316=9"), ticked) << flash.toStdString();

    // A new showing reads the box from the settings again.
    commSettings.autoSave = ticked ? 1 : 0;
    // Initialise takes the box state from commSettings.autoSave, which is set just above.
    logic->Initialise();
    EXPECT_EQ(View().autoSave, ticked);
}

// The suite runs once with the box ticked and once without.
INSTANTIATE_TEST_SUITE_P(Ticked, SaveToFlashTest, testing::Values(true, false));

TEST_F(BasicTestDlgLogicTest, DebugLogWithoutCoreDumpLeavesNoCoreDumpBesideIt)
{
    // An older dump beside the chosen file must not pass for this controller's.
    ASSERT_TRUE(WriteAll(UserFile(QStringLiteral("coredump.gz")), "old"));
    chooser.Script({UserFile(QStringLiteral("dbglog.txt"))});

    logic->UploadDebugLog();

    EXPECT_TRUE(QFileInfo::exists(UserFile(QStringLiteral("dbglog.txt"))));
    // Because this controller has no core dump, the old coredump.gz beside the chosen file is
    // removed.
    EXPECT_FALSE(QFileInfo::exists(UserFile(QStringLiteral("coredump.gz"))));
    EXPECT_EQ(View().bar, 100);
    EXPECT_EQ(prompter.CallCount(), 0u);
    EXPECT_EQ(chooser.LastCall()->start, "dbglog.txt");
    EXPECT_EQ(chooser.LastCall()->filter, "Text file (*.txt);;all file (*)");
}

TEST_F(BasicTestDlgLogicTest, RecentCommandsFollowTheProgressCallbackAndEnableTheButtonsAgain)
{
    link.Execute("I1=1");
    chooser.Script({UserFile(QStringLiteral("LastCmd.txt"))});

    logic->UploadRecentCommands();

    EXPECT_THAT(ReadAll(UserFile(QStringLiteral("LastCmd.txt"))).toStdString(), testing::HasSubstr("I1=1"));
    EXPECT_EQ(View().bar, 100) << "from the progress callback";
    // The progress callback moves the bar but not the percent text, so the bar reaches 100 while
    // the text stays "0%".
    EXPECT_EQ(View().percentText, "0%") << "the callback moves the bar only";
    EXPECT_TRUE(View().buttonsEnabled);
}

TEST_F(BasicTestDlgLogicTest, SuccessfulApplicationAndPlcDownloadsAreKeptAndEnableTheButtons)
{
    const QString application = UserFile(QStringLiteral("vekapp"));
    const QString library = UserFile(QStringLiteral("libcplc.so"));
    // A 200000-byte application, so its stored size can be checked in the firmware folder later
    // on.
    ASSERT_TRUE(WriteAll(application, QByteArray(200000, 'a')));
    // A real shared object: the controller refuses anything else.
    const QByteArray elf = ReadAll(QCoreApplication::applicationDirPath() + QStringLiteral("/libvek.so"));
    // The same ELF prefix is written as a short stand-alone file in the refusing test further
    // down.
    ASSERT_TRUE(elf.startsWith("\x7f"
                               "ELF"));
    ASSERT_TRUE(WriteAll(library, elf));
    // A single Yes is scripted, for the upgrade question; the PLC download asks nothing, so the
    // count stays at 1.
    prompter.Script({PromptAnswer::Yes});
    chooser.Script({application, library});

    logic->UpgradeApplication();
    EXPECT_EQ(prompter.Calls()[0].title, MaintenanceMessage(kUpgradeCaption));
    EXPECT_EQ(prompter.Calls()[0].buttons, PromptButtons::YesNoCancel);
    EXPECT_EQ(prompter.Calls()[0].icon, PromptIcon::Warning);
    EXPECT_EQ(chooser.Calls()[0].filter, "VEK Upgrade program (*)");
    EXPECT_EQ(View().bar, 100);
    EXPECT_TRUE(View().buttonsEnabled);
    EXPECT_EQ(ReadAll(StatePath(QStringLiteral("firmware/vekapp"))).size(), 200000);

    logic->DownloadPlcLibrary();
    EXPECT_EQ(chooser.Calls()[1].filter, "PLC program library (*.so)");
    EXPECT_EQ(View().bar, 100) << logic->TransferLog().toStdString();
    EXPECT_TRUE(View().buttonsEnabled);
    EXPECT_EQ(ReadAll(StatePath(QStringLiteral("libcplc.so"))), elf);
    EXPECT_EQ(prompter.CallCount(), 1u);
}

TEST_F(BasicTestDlgLogicTest, UpgradeQuestionsAnsweredOtherwiseThanYesDoNothing)
{
    // Each answer is scripted twice, once for the application question and once for the ROM
    // question. The prompter is not cleared, so Calls()[1] is the ROM question from the No round.
    for (PromptAnswer answer : {PromptAnswer::No, PromptAnswer::Cancel}) {
        prompter.Script({answer, answer});
        logic->UpgradeApplication();
        logic->UpgradeRom();
    }
    EXPECT_TRUE(chooser.Calls().empty());
    EXPECT_FALSE(logic->IsRomUpgradeRunning());
    EXPECT_TRUE(View().buttonsEnabled);
    EXPECT_EQ(prompter.Calls()[1].title, MaintenanceMessage(kRomUpgradeCaption));
    EXPECT_EQ(prompter.Calls()[1].text, MaintenanceMessage(kRomUpgradeQuestion));
}

// A chooser that notes the thread it was asked on.
class ThreadNotingChooser : public CRecordingFileChooser
{
public:
    // The calling thread is recorded so the test can show that the worker hands the file dialog
    // back to the window's thread.
    QString OpenFile(const QString& title, const QString& directory, const QString& filter) override
    {
        thread = QThread::currentThread();
        return CRecordingFileChooser::OpenFile(title, directory, filter);
    }
    QThread* thread = nullptr;
};

TEST_F(BasicTestDlgLogicTest, RomUpgradeRunsInTheWorkerAndReachesTheWindowOnItsThread)
{
    ThreadNotingChooser romChooser;
    // A second context shares the link, settings and prompter but puts in the noting chooser.
    CAppContext romContext(link, commSettings, toolSettings, prompter, romChooser);
    CBasicTestDlgLogic rom(romContext);
    rom.Initialise();
    // An earlier entry seeds the log, so the test can show that the finished view displays the
    // whole log and not just the last line.
    rom.OnTransferMessage(QStringLiteral("earlier"), 0);
    const QString archive = UserFile(QStringLiteral("rom.zip"));
    ASSERT_TRUE(WriteAll(archive, QByteArray(300000, 'r')));
    romChooser.Script({archive});
    prompter.Script({PromptAnswer::Yes});

    rom.UpgradeRom();
    // The buttons are already disabled when UpgradeRom returns, while the worker is still running.
    EXPECT_FALSE(rom.View().buttonsEnabled);
    // Events must be processed on this thread so the worker's file request can be answered;
    // processEvents afterwards delivers the results still queued.
    ASSERT_TRUE(PumpUntil([&] { return !rom.IsRomUpgradeRunning(); }));
    QCoreApplication::processEvents();

    EXPECT_EQ(romChooser.thread, QThread::currentThread())
        << "the file dialog belongs to the window's thread";
    EXPECT_EQ(romChooser.LastCall()->filter, "ROM文件 (*.zip *.7z)");
    EXPECT_EQ(ReadAll(StatePath(QStringLiteral("firmware/rom.zip"))).size(), 300000);
    EXPECT_EQ(rom.View().bar, 100);
    EXPECT_EQ(rom.View().percentText, "100%");
    EXPECT_EQ(rom.View().statusLine, MaintenanceMessage(kRomUpgradeCompleted));
    EXPECT_EQ(rom.View().message, rom.TransferLog()) << "the whole log";
    EXPECT_EQ(rom.TransferLog(), "[INFO]earlier\r\n[INFO]ROM archive rom.zip stored (300000 bytes)\r\n");
    EXPECT_TRUE(rom.View().buttonsEnabled);
    // Two prompts come up: the upgrade question and the completion notice.
    ASSERT_EQ(prompter.CallCount(), 2u);
    EXPECT_EQ(prompter.LastCall()->text, MaintenanceMessage(kRomUpgradeCompleted));
    EXPECT_EQ(prompter.LastCall()->icon, PromptIcon::Information);
}

TEST_F(BasicTestDlgLogicTest, CancelledRomChoiceLeavesTheButtonsDisabled)
{
    prompter.Script({PromptAnswer::Yes});
    logic->UpgradeRom();
    ASSERT_TRUE(PumpUntil([&] { return !logic->IsRomUpgradeRunning(); }));
    EXPECT_EQ(chooser.Calls().size(), 1u);
    // When the ROM file choice is cancelled, the buttons stay disabled and the bar stays at 0.
    EXPECT_FALSE(View().buttonsEnabled);
    EXPECT_EQ(View().bar, 0);
    EXPECT_EQ(prompter.CallCount(), 1u);
}

TEST_F(BasicTestDlgLogicTest, ClosingWhileTheWorkerWaitsForTheWindowEndsAtOnce)
{
    chooser.Script({UserFile(QStringLiteral("rom.zip"))});
    prompter.Script({PromptAnswer::Yes});
    logic->UpgradeRom();
    ASSERT_TRUE(logic->IsRomUpgradeRunning());
    // No event loop ran: the worker waits for the file dialog on this thread.
    QElapsedTimer clock;
    clock.start();
    // The worker is still waiting for a file request that no event loop has served; destroying the
    // logic must end it within two seconds.
    logic.reset();
    EXPECT_LT(clock.elapsed(), 2000);
    // Events processed after the window is gone must not reach the chooser.
    QCoreApplication::processEvents();
    EXPECT_TRUE(chooser.Calls().empty()) << "nothing runs for a window that has gone";
}

TEST_F(BasicTestDlgLogicTest, ARomUpgradeStillRunningKeepsTheReopenedWindowLocked)
{
    chooser.Script({UserFile(QStringLiteral("rom.zip"))});
    prompter.Script({PromptAnswer::Yes});
    logic->UpgradeRom();
    ASSERT_TRUE(logic->IsRomUpgradeRunning());

    // Showing the window again while the worker runs keeps the buttons off.
    logic->Initialise(); // the window shown again
    EXPECT_FALSE(View().buttonsEnabled);
    prompter.Clear();
    // A second UpgradeRom gives the running warning instead of the question.
    logic->UpgradeRom();
    ASSERT_EQ(prompter.CallCount(), 1u) << "no second question, a warning";
    EXPECT_EQ(prompter.LastCall()->text, MaintenanceMessage(kRomUpgradeRunning));
    EXPECT_EQ(prompter.LastCall()->icon, PromptIcon::Warning);
}

TEST_F(BasicTestDlgLogicTest, OfflineEveryTransferSaysSoAndDoesNothing)
{
    // The chooser's default answer is a real file and the prompter answers Yes by default, so any
    // action that got past the offline check would show up as a chooser call or a second prompt.
    link.SetOffline();
    const QString file = UserFile(QStringLiteral("upload.cfg"));
    ASSERT_TRUE(WriteAll(file, "I100=1\n"));
    const struct
    {
        const char* name;
        void (CBasicTestDlgLogic::*action)();
    } cases[] = {
        {"upload", &CBasicTestDlgLogic::UploadConfiguration},
        {"download", &CBasicTestDlgLogic::DownloadToController},
        {"last CNC", &CBasicTestDlgLogic::UploadLastCnc},
        {"debug log", &CBasicTestDlgLogic::UploadDebugLog},
        {"recent commands", &CBasicTestDlgLogic::UploadRecentCommands},
        {"application", &CBasicTestDlgLogic::UpgradeApplication},
        {"PLC library", &CBasicTestDlgLogic::DownloadPlcLibrary},
        {"ROM", &CBasicTestDlgLogic::UpgradeRom},
    };
    for (const auto& c : cases) {
        prompter.Clear();
        prompter.SetDefaultAnswer(PromptAnswer::Yes);
        chooser.SetDefaultAnswer(file);
        (logic.get()->*c.action)();
        EXPECT_EQ(chooser.Calls().size(), 0u) << c.name;
        ASSERT_EQ(prompter.CallCount(), 1u) << c.name;
        EXPECT_EQ(prompter.LastCall()->text, MaintenanceMessage(kOfflineNothingTransferred)) << c.name;
        EXPECT_EQ(prompter.LastCall()->icon, PromptIcon::Warning) << c.name;
        EXPECT_TRUE(View().buttonsEnabled) << c.name;
        EXPECT_FALSE(logic->IsRomUpgradeRunning()) << c.name;
    }
    // Offline mode is cleared so the link is left as the fixture expects.
    link.ClearOffline();
}

// The simulator refuses what the tests ask it to.
class RefusingSimTest : public BasicTestDlgLogicTest
{
protected:
    // These arguments go to the simulator; the tests in this suite rely on the refusals they
    // request.
    std::vector<std::string> SimArguments() const override
    {
        return {"--refuse-upload", "0", "--refuse-upload", "6", "--refuse-downloads"};
    }
};

TEST_F(RefusingSimTest, FailedConfigurationUploadTellsAndEndsWithTheBarAtHundred)
{
    chooser.Script({UserFile(QStringLiteral("upload.cfg"))});
    logic->UploadConfiguration();
    EXPECT_EQ(LastPromptText(), MaintenanceMessage(kUploadFailure));
    EXPECT_EQ(prompter.LastCall()->icon, PromptIcon::Error);
    // A failed configuration upload still ends with the bar at 100, and no file is created.
    EXPECT_EQ(View().bar, 100);
    EXPECT_EQ(View().percentText, "100%");
    EXPECT_FALSE(QFileInfo::exists(UserFile(QStringLiteral("upload.cfg"))));
}

TEST_F(RefusingSimTest, FailedConfigurationUploadIsAlsoALineInRed)
{
    chooser.Script({UserFile(QStringLiteral("upload.cfg"))});
    logic->UploadConfiguration();
    EXPECT_THAT(output.lines, testing::ElementsAre(FailureLine(MaintenanceMessage(kUploadFailure))));
}

TEST_F(RefusingSimTest, FailedDebugLogUploadTellsAndEndsAtZero)
{
    chooser.Script({UserFile(QStringLiteral("dbglog.txt"))});
    logic->UploadDebugLog();
    EXPECT_EQ(LastPromptText(), MaintenanceMessage(kUploadFailure));
    // A failed debug log upload ends with the bar at 0, unlike the configuration upload.
    EXPECT_EQ(View().bar, 0);
}

TEST_F(RefusingSimTest, FailedUpgradesLeaveTheButtonsDisabled)
{
    struct Case
    {
        const char* name;
        void (CBasicTestDlgLogic::*action)();
        int bar;
    };
    const Case cases[] = {
        // The library ends every transfer's progress with 100, failed or
        // not; the window puts the bar back to 0.
        {"application", &CBasicTestDlgLogic::UpgradeApplication, 0},
        {"PLC library", &CBasicTestDlgLogic::DownloadPlcLibrary, 0},
    };
    const QString file = UserFile(QStringLiteral("libcplc.so"));
    // The file only needs the ELF prefix, because the simulator refuses every download here.
    ASSERT_TRUE(WriteAll(file, "\x7f"
                               "ELF"));
    for (const Case& c : cases) {
        // Initialise is called each round because the previous failure left the buttons disabled.
        logic->Initialise();
        prompter.Clear();
        prompter.SetDefaultAnswer(PromptAnswer::Yes);
        chooser.Script({file});
        (logic.get()->*c.action)();
        EXPECT_FALSE(View().buttonsEnabled) << c.name;
        EXPECT_EQ(View().bar, c.bar) << c.name;
        EXPECT_EQ(View().percentText, "0%") << c.name;
        EXPECT_EQ(LastPromptText(), MaintenanceMessage(kDownloadFailed)) << c.name;
        EXPECT_EQ(View().message, "[ERROR]download of libcplc.so refused on request\r\n") << c.name;
    }
}

TEST_F(RefusingSimTest, FailedRomUpgradeTellsFromTheWorkerAndKeepsTheButtonsDisabled)
{
    const QString archive = UserFile(QStringLiteral("rom.7z"));
    ASSERT_TRUE(WriteAll(archive, "7z"));
    chooser.Script({archive});
    prompter.Script({PromptAnswer::Yes});
    logic->UpgradeRom();
    ASSERT_TRUE(PumpUntil([&] { return !logic->IsRomUpgradeRunning(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(LastPromptText(), MaintenanceMessage(kDownloadFailed));
    EXPECT_EQ(View().bar, 0);
    // After the failure the status line still shows the running message, and the buttons stay off.
    EXPECT_EQ(View().statusLine, MaintenanceMessage(kRomUpgradeRunning));
    EXPECT_FALSE(View().buttonsEnabled);
    EXPECT_EQ(View().message, "[ERROR]download of rom.7z refused on request\r\n");
}

// A controller with a core dump.
class CoreDumpSimTest : public BasicTestDlgLogicTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The length 7 covers the two gzip magic bytes and " dump". The file is written before the
        // base SetUp runs, and SimArguments gives its path to the simulator.
        ASSERT_TRUE(WriteAll(Path(QStringLiteral("dump.gz")), QByteArray("\x1f\x8b dump", 7)));
        BasicTestDlgLogicTest::SetUp();
    }
    std::vector<std::string> SimArguments() const override
    {
        return {"--core-dump", Path(QStringLiteral("dump.gz")).toStdString()};
    }
};

TEST_F(CoreDumpSimTest, DebugLogUploadPutsTheCoreDumpBesideTheChosenFile)
{
    // "mylog" gets ".txt" added, and the core dump lands beside it as coredump.gz.
    chooser.Script({UserFile(QStringLiteral("mylog"))});
    logic->UploadDebugLog();
    EXPECT_TRUE(QFileInfo::exists(UserFile(QStringLiteral("mylog.txt"))));
    EXPECT_EQ(ReadAll(UserFile(QStringLiteral("coredump.gz"))), QByteArray("\x1f\x8b dump", 7));
    EXPECT_EQ(View().bar, 100);
}

// End to end: upload the configuration, change a variable line, download it.
TEST_F(BasicTestDlgLogicTest, EditedConfigurationGoesBackToTheController)
{
    link.Execute("I316=7");
    link.Execute("I100=1");
    const QString file = UserFile(QStringLiteral("upload.cfg"));
    // The same path is given twice: the upload writes the file and the download reads back the
    // edited copy.
    chooser.Script({file, file});

    logic->UploadConfiguration();
    QByteArray configuration = ReadAll(file);
    ASSERT_TRUE(configuration.contains("I316=7\n")) << configuration.toStdString();
    // Only the I316 line is changed; I100 and the rest go back to the controller as they were
    // uploaded.
    configuration.replace("I316=7\n", "I316=42\n");
    ASSERT_TRUE(WriteAll(file, configuration));
    logic->DownloadToController();

    EXPECT_EQ(prompter.CallCount(), 0u) << LastPromptText().toStdString() << "\n"
                                        << logic->TransferLog().toStdString();
    EXPECT_EQ(Query("I316"), "42");
    EXPECT_EQ(View().bar, 100);
}

} // namespace
