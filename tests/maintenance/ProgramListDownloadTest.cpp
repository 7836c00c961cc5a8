// The program list's download: buffers closed, file downloaded without
// callbacks, the outcome told, no "save".

#include "maintenance/ProgramListDownload.h"

#include "maintenance/MaintenanceTexts.h"
#include "tests/maintenance/MaintenanceTestSupport.h"

#include <QFileInfo>

namespace {

using ProgramListDownloadTest = MaintenanceSimTest;

// The file opens program 3 and then sets I316 outside it. Reading I316 back as 5 shows that the
// program was closed and the assignment ran.
TEST_F(ProgramListDownloadTest, DownloadsTellsAndDoesNotSave)
{
    const QString file = UserFile(QStringLiteral("prog.cfg"));
    ASSERT_TRUE(WriteAll(file, "open prog 3\nX10\nclose\nI316=5\n"));
    link.Execute("open prog 9"); // left open: the download must not land in it
    chooser.Script({file});

    // The success prompt uses the information icon, and no flash.cfg in the simulator's state
    // shows that no save followed. The chooser was asked for a file to open.
    EXPECT_TRUE(DownloadFromProgramList(context));

    EXPECT_EQ(LastPromptText(), "Download success!\n");
    EXPECT_EQ(prompter.LastCall()->icon, PromptIcon::Information);
    EXPECT_EQ(Query("I316"), "5");
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("state/flash.cfg")))) << "no save follows";
    EXPECT_EQ(chooser.LastCall()->kind, CRecordingFileChooser::Kind::OpenFile);
}

TEST_F(ProgramListDownloadTest, FailureAndCancel)
{
    const QString file = UserFile(QStringLiteral("bad.cfg"));
    // The simulator rejects an unknown command, so the download fails with the error icon.
    ASSERT_TRUE(WriteAll(file, "no such command\n"));
    chooser.Script({file});
    EXPECT_FALSE(DownloadFromProgramList(context));
    EXPECT_EQ(LastPromptText(), MaintenanceMessage(MaintenanceText::kDownloadFailed));
    EXPECT_EQ(prompter.LastCall()->icon, PromptIcon::Error);

    prompter.Clear();
    // The chooser has no scripted answer left, which the function takes as a cancel: it returns
    // false and shows no prompt at all.
    EXPECT_FALSE(DownloadFromProgramList(context)) << "cancelled";
    EXPECT_EQ(prompter.CallCount(), 0u);
}

} // namespace
