// The debug log window's logic against vek-sim, and the archiver really run.

#include "maintenance/VekLogDlgLogic.h"

#include "maintenance/MaintenanceTexts.h"
#include "tests/maintenance/MaintenanceTestSupport.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <gmock/gmock.h>

namespace {

// One row: the four controller variables and the selection they should give.
struct LevelCase
{
    long i5, i6, i7, i8;
    int selection;
};

// In these rows, all four variables non-zero gives all logs. I7 non-zero with I8 zero gives key
// logs whatever I5 and I6 are, negatives included. Every other mix gives no logs, for example
// 5000,0,1,1 with I6 zero, or 5000,100000,0,1 with I7 zero.
TEST(VekLogSelectionTest, TheFourVariablesChooseTheLevel)
{
    const LevelCase cases[] = {
        {5000, 100000, 1, 1, CVekLogDlgLogic::kAllLogs}, {0, 0, 1, 0, CVekLogDlgLogic::kKeyLogs},
        {5000, 0, 1, 1, CVekLogDlgLogic::kNoLogs},       {0, 0, 0, 0, CVekLogDlgLogic::kNoLogs},
        {1, 1, 1, 1, CVekLogDlgLogic::kAllLogs},         {-3, -1, 7, 0, CVekLogDlgLogic::kKeyLogs},
        {0, 0, 1, 1, CVekLogDlgLogic::kNoLogs},          {5000, 100000, 0, 1, CVekLogDlgLogic::kNoLogs},
    };
    for (const LevelCase& c : cases)
        EXPECT_EQ(CVekLogDlgLogic::SelectionFor(c.i5, c.i6, c.i7, c.i8), c.selection)
            << c.i5 << "," << c.i6 << "," << c.i7 << "," << c.i8;
}

TEST(VekLogSelectionTest, ArchiveNameIsTheLocalTimeToTheSecond)
{
    // The name is the six fields, year first, each zero-padded (month 3 becomes 03, hour 5 becomes
    // 05), giving 14 digits before ".zip".
    EXPECT_EQ(CVekLogDlgLogic::ArchiveName(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))),
              "20260304050607.zip");
}

class VekLogDlgLogicTest : public MaintenanceSimTest
{
protected:
    // The simulator's state folder, where a save to the controller leaves flash.cfg.
    QString StatePath(const QString& name) const { return Path(QStringLiteral("state/") + name); }

    // The names `7za l` lists in the archive; empty until it can be read.
    static QStringList ArchiveEntries(const QString& archive)
    {
        QProcess lister;
        // "-slt" gives one "Path = " line per entry, and "--" keeps an archive path that starts
        // with '-' from being read as a switch.
        lister.start(QStringLiteral("7za"),
                     {QStringLiteral("l"), QStringLiteral("-slt"), QStringLiteral("--"), archive});
        // An empty result, on a 10-second timeout or a failing exit, tells WaitForArchive the
        // archive cannot be read yet.
        if (!lister.waitForFinished(10000) || lister.exitCode() != 0)
            return {};
        QStringList names;
        const QString listing = QString::fromUtf8(lister.readAllStandardOutput());
        static const QRegularExpression pathLine(QStringLiteral("^Path = (.*)$"),
                                                 QRegularExpression::MultilineOption);
        for (auto match = pathLine.globalMatch(listing); match.hasNext();)
            names << match.next().captured(1);
        // The first "Path = " line names the archive itself, not an entry.
        names.removeFirst(); // the archive itself
        names.sort();
        return names;
    }

    // Waits for the detached archiver's work.
    static QStringList WaitForArchive(const QString& archive)
    {
        QStringList entries;
        // Polls while processing events until the detached archiver's file exists and lists
        // entries. On timeout it returns the last listing, so the comparison shows what was there.
        PumpUntil([&] {
            entries = QFileInfo::exists(archive) ? ArchiveEntries(archive) : QStringList();
            return !entries.isEmpty();
        });
        return entries;
    }

    // Built with the fixture, before SetUp starts the simulator, so each test calls Initialise
    // itself to read the controller.
    CVekLogDlgLogic logic{context};
};

TEST_F(VekLogDlgLogicTest, InitialisationReadsTheVariablesFromTheController)
{
    const LevelCase cases[] = {
        {5000, 100000, 1, 1, CVekLogDlgLogic::kAllLogs},
        {0, 0, 1, 0, CVekLogDlgLogic::kKeyLogs},
        {5000, 0, 1, 1, CVekLogDlgLogic::kNoLogs},
    };
    // Each row is written with plain assignments, then Initialise reads them back; the text joins
    // them with "\r\n".
    for (const LevelCase& c : cases) {
        for (const auto& [name, value] : {std::pair{"I5", c.i5}, {"I6", c.i6}, {"I7", c.i7}, {"I8", c.i8}})
            link.Execute(std::string(name) + "=" + std::to_string(value));
        logic.Initialise();
        EXPECT_EQ(logic.Selection(), c.selection) << c.i5 << "," << c.i6;
        EXPECT_EQ(
            logic.VariablesText(),
            QStringLiteral("I5=%1\r\nI6=%2\r\nI7=%3\r\nI8=%4\r\n").arg(c.i5).arg(c.i6).arg(c.i7).arg(c.i8));
    }
}

TEST_F(VekLogDlgLogicTest, EachLevelWritesItsValuesAndSaves)
{
    struct Case
    {
        int selection;
        const char* text;
    };
    const Case cases[] = {
        {CVekLogDlgLogic::kAllLogs, "I5=5000\r\nI6=100000\r\nI7=1\r\nI8=1\r\n"},
        {CVekLogDlgLogic::kKeyLogs, "I5=0\r\nI6=0\r\nI7=1\r\nI8=0\r\n"},
        {CVekLogDlgLogic::kNoLogs, "I5=0\r\nI6=0\r\nI7=0\r\nI8=0\r\n"},
    };
    for (const Case& c : cases) {
        // The rows run all, key, no, so each SetLevel changes the values left by the row before.
        logic.SetLevel(c.selection);
        EXPECT_EQ(logic.VariablesText(), c.text);
        // The controller restarts into the saved values.
        link.Execute("Reset");
        // Values still there after Reset and Initialise must have been saved, not only written.
        logic.Initialise();
        EXPECT_EQ(logic.VariablesText(), c.text);
        EXPECT_EQ(logic.Selection(), c.selection);
    }
    // 7 is not one of the three selections, so the no-logs values of the last row stay.
    logic.SetLevel(7);
    EXPECT_EQ(logic.Selection(), CVekLogDlgLogic::kNoLogs) << "an unknown selection is ignored";
}

TEST_F(VekLogDlgLogicTest, SoftResetRestartsUnlessTheAnswerIsNo)
{
    for (PromptAnswer answer : {PromptAnswer::No, PromptAnswer::Yes}) {
        // No keeps 77. Yes restarts the controller, which comes back with its saved value, 0 here.
        link.Execute("I5=77"); // not saved: a restart forgets it
        prompter.Script({answer});
        logic.SoftReset();
        EXPECT_EQ(Query("I5"), answer == PromptAnswer::No ? "77" : "0");
        EXPECT_EQ(prompter.LastCall()->text, MaintenanceMessage(MaintenanceText::kSoftResetQuestion));
        EXPECT_EQ(prompter.LastCall()->buttons, PromptButtons::YesNo);
        EXPECT_EQ(prompter.LastCall()->icon, PromptIcon::Warning);
    }
}

TEST_F(VekLogDlgLogicTest, ClearingEmptiesTheControllersLogAndSaves)
{
    link.Execute("Reset"); // logged as "soft reset"
    const QString before = UserFile(QStringLiteral("before.txt"));
    // The debug log is fetched with no progress or message callbacks, once before and once after
    // clearing.
    ASSERT_TRUE(
        link.UploadFile(QFile::encodeName(before).constData(), VEK_UPLOAD_DEBUG_LOG, nullptr, nullptr));
    ASSERT_TRUE(ReadAll(before).contains("soft reset"));

    logic.ClearLog();

    const QString after = UserFile(QStringLiteral("after.txt"));
    ASSERT_TRUE(
        link.UploadFile(QFile::encodeName(after).constData(), VEK_UPLOAD_DEBUG_LOG, nullptr, nullptr));
    EXPECT_FALSE(ReadAll(after).contains("soft reset")) << ReadAll(after).toStdString();
    // flash.cfg in the simulator's state shows that the clear was followed by a save.
    EXPECT_TRUE(QFileInfo::exists(StatePath(QStringLiteral("flash.cfg"))));
}

// Each button says in the output window what it did, or that it failed.
TEST_F(VekLogDlgLogicTest, EachActionWritesItsOutcomeToTheOutputWindow)
{
    logic.SetLevel(CVekLogDlgLogic::kKeyLogs);
    logic.ClearLog();
    // The first reset is declined and writes nothing. The second is accepted and writes the result
    // line.
    prompter.Script({PromptAnswer::No, PromptAnswer::Yes});
    logic.SoftReset();
    logic.SoftReset();
    EXPECT_THAT(output.lines,
                testing::ElementsAre(
                    ResultLine("Debug log level written to the controller and saved: I5=0 I6=0 I7=1 I8=0"),
                    ResultLine("Debug log cleared on the controller."),
                    ResultLine("Soft reset sent to the controller.")))
        << "nothing for a declined reset";

    // The link is lost: every one of them says it failed.
    output.lines.clear();
    // With the link closed each action fails. The reset prompt is still answered Yes, so its
    // failure lies in sending.
    link.Close();
    logic.SetLevel(CVekLogDlgLogic::kNoLogs);
    logic.ClearLog();
    prompter.Script({PromptAnswer::Yes});
    logic.SoftReset();
    EXPECT_THAT(output.lines, testing::ElementsAre(
                                  FailureLine("The debug log level could not be written to the controller."),
                                  FailureLine("The debug log could not be cleared on the controller."),
                                  FailureLine("The soft reset could not be sent to the controller.")));
}

TEST_F(VekLogDlgLogicTest, OfflineUploadDoesNothingAndShowsEmptyValues)
{
    link.Close();
    link.SetOffline();
    // Offline, the variables read as empty and the selection falls to no logs.
    logic.Initialise();
    EXPECT_EQ(logic.VariablesText(), "I5=\r\nI6=\r\nI7=\r\nI8=\r\n");
    EXPECT_EQ(logic.Selection(), CVekLogDlgLogic::kNoLogs);

    // A default answer is set so a chooser call would have got a folder. No calls then shows that
    // UploadLog never asked, rather than being cancelled.
    chooser.SetDefaultAnswer(UserFile(QString()));
    logic.UploadLog();
    EXPECT_TRUE(chooser.Calls().empty());
    EXPECT_FALSE(logic.LastArchiveRun().has_value());
    EXPECT_EQ(prompter.CallCount(), 0u);
    EXPECT_THAT(output.lines, testing::ElementsAre(FailureLine(
                                  MaintenanceTexts().Text(MaintenanceText::kOfflineNothingTransferred))));
}

TEST_F(VekLogDlgLogicTest, CancelledFolderDoesNothing)
{
    // With nothing scripted the chooser gives no folder, and UploadLog stops after that one folder
    // question without archiving.
    logic.UploadLog();
    ASSERT_EQ(chooser.Calls().size(), 1u);
    EXPECT_EQ(chooser.Calls()[0].kind, CRecordingFileChooser::Kind::ChooseFolder);
    EXPECT_EQ(chooser.Calls()[0].title, "请选择存放日志文件夹：");
    EXPECT_FALSE(logic.LastArchiveRun().has_value());
}

TEST_F(VekLogDlgLogicTest, FourFilesAreFetchedAndArchivedInTheChosenFolder)
{
    // I316=3 lets the check on upload.cfg show that it holds the full configuration.
    link.Execute("I316=3");
    const QString target = Path(QStringLiteral("logs"));
    ASSERT_TRUE(QDir().mkpath(target));
    // Left from an earlier day: it must not pass for today's log.
    ASSERT_TRUE(WriteAll(QDir(target).filePath(QStringLiteral("dbglog.txt")), "an older log"));
    chooser.Script({target});

    logic.UploadLog();

    // No prompt means none of the four fetches failed.
    EXPECT_EQ(prompter.CallCount(), 0u) << LastPromptText().toStdString();
    const QStringList names{"dbglog.txt", "lastcmd.txt", "lastcnc.txt", "upload.cfg"};
    for (const QString& name : names)
        EXPECT_TRUE(QFileInfo::exists(QDir(target).filePath(name))) << name.toStdString();
    EXPECT_THAT(ReadAll(QDir(target).filePath(QStringLiteral("upload.cfg"))).toStdString(),
                testing::HasSubstr("I316=3"))
        << "kind 1, the full configuration";
    // The recorded run gives the program, its arguments, the archive path and whether it started.
    ASSERT_TRUE(logic.LastArchiveRun().has_value());
    const auto& run = *logic.LastArchiveRun();
    ASSERT_TRUE(run.started) << run.program.toStdString();
    EXPECT_EQ(QFileInfo(run.archive).absolutePath(), QFileInfo(target).absoluteFilePath());
    EXPECT_TRUE(
        QFileInfo(run.archive).fileName().contains(QRegularExpression(QStringLiteral("^\\d{14}\\.zip$"))));
    // The archiver runs detached, so its archive is waited for. The sorted names must be exactly
    // the four files.
    EXPECT_EQ(WaitForArchive(run.archive), names);
    EXPECT_THAT(output.lines,
                testing::ElementsAre(ResultLine("The log files are being packed into " + run.archive + ".")));
}

// Without an archive the files are still in the folder: the output window
// says where, whether 7za is missing or fails.
TEST_F(VekLogDlgLogicTest, WithoutAnArchiveTheOutputWindowSaysWhereTheFilesAre)
{
    // The test needs 7za to be unfindable, so it skips when one sits beside the executable.
    if (QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/7za")).exists())
        GTEST_SKIP() << "an archiver lies beside the test";
    const QString target = Path(QStringLiteral("logs"));
    const QString folder = QFileInfo(target).absoluteFilePath();
    const QString tools = Path(QStringLiteral("tools"));
    ASSERT_TRUE(QDir().mkpath(target));
    ASSERT_TRUE(QDir().mkpath(tools));
    const QByteArray searchPath = qgetenv("PATH");
    // PATH now names only the empty tools folder, so the first UploadLog finds no 7za and records
    // a run that never started.
    qputenv("PATH", tools.toLocal8Bit());

    chooser.Script({target});
    logic.UploadLog(); // no 7za on the search path
    ASSERT_TRUE(logic.LastArchiveRun().has_value());
    EXPECT_FALSE(logic.LastArchiveRun()->started);

    const QString failing = QDir(tools).filePath(QStringLiteral("7za"));
    // A script that exits with 2 stands in the tools folder, so the second run starts but fails
    // later.
    ASSERT_TRUE(WriteAll(failing, "#!/bin/sh\nexit 2\n"));
    ASSERT_TRUE(QFile::setPermissions(failing, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    chooser.Script({target});
    logic.UploadLog();
    // PATH is restored once the run has started. Its failure arrives later, so the test pumps
    // until the third output line.
    qputenv("PATH", searchPath);
    ASSERT_TRUE(logic.LastArchiveRun()->started);
    const QString archive = logic.LastArchiveRun()->archive;
    EXPECT_TRUE(PumpUntil([&] { return output.lines.size() >= 3; }));

    // Both failures name the folder where the fetched files stay unpacked; the started run also
    // writes its packing line first.
    EXPECT_THAT(
        output.lines,
        testing::ElementsAre(
            FailureLine("7za was not found: the log files are in " + folder + ", not packed."),
            ResultLine("The log files are being packed into " + archive + "."),
            FailureLine("7za failed (exit code 2): the log files are in " + folder + ", not packed.")));
    EXPECT_TRUE(QFileInfo::exists(QDir(target).filePath(QStringLiteral("dbglog.txt"))));
}

// Starts the simulator with its --refuse-upload switch, so one of the four fetches is refused.
class RefusedLogSimTest : public VekLogDlgLogicTest
{
protected:
    std::vector<std::string> SimArguments() const override { return {"--refuse-upload", "6"}; }
};

// The folder name holds quotes, $(...), ';', backticks and '*'. No marker file appearing in the
// folder, in the fixture folder or in the working directory shows the name reached 7za as plain
// arguments and never through a shell.
TEST_F(RefusedLogSimTest, AFileThatFailsIsNamedAndTheOthersAreStillArchived)
{
    // A folder name a shell would take apart and run.
    const QString name =
        QStringLiteral("my logs \"quoted\" 'single' $(touch pwned) ; touch pwned2 `touch pwned3` *");
    const QString target = Path(name);
    ASSERT_TRUE(QDir().mkpath(target));
    chooser.Script({target});

    logic.UploadLog();

    // Only the one refused file is reported, as a single error prompt.
    ASSERT_EQ(prompter.CallCount(), 1u);
    EXPECT_EQ(LastPromptText(), "Failed to get dbgLog");
    EXPECT_EQ(prompter.LastCall()->icon, PromptIcon::Error);
    ASSERT_TRUE(logic.LastArchiveRun().has_value());
    const auto& run = *logic.LastArchiveRun();
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.arguments.size(), 8) << "the archive and all four files, after the switches";
    // The refused file is still among the arguments but absent from the archive, which holds the
    // other three.
    EXPECT_EQ(WaitForArchive(run.archive), (QStringList{"lastcmd.txt", "lastcnc.txt", "upload.cfg"}));
    for (const char* marker : {"pwned", "pwned2", "pwned3"}) {
        EXPECT_FALSE(QFileInfo::exists(QDir(target).filePath(QLatin1String(marker))));
        EXPECT_FALSE(QFileInfo::exists(Path(QLatin1String(marker))));
        EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(QLatin1String(marker))));
    }
}

} // namespace
