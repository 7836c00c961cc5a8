/*
 * Tests CProgramDownload against the scripted controller library recorded in vek. SetUp writes a
 * one-program configuration and creates a CTreeDlgLogic, which uploads and parses it. It then
 * builds the downloader on the same documents, list, PLC state and progress. Its wait and
 * showOutput hooks are replaced with recorders, and vek's call log is cleared so each test sees
 * only its own calls. The tests check the library calls, progress steps, waits, logged lines with
 * their colours, and the list rebuilt by the re-upload that follows a motion program download.
 */
#include "programs/download/ProgramDownload.h"

#include "ListTestSupport.h"
#include "programs/list/ProgramListTexts.h"
#include "programs/list/TreeDlgLogic.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Fetches the text with this id from the same table the code under test uses, so expectations
// follow it.
QString Text(int id)
{
    return ProgramListTexts().Text(id);
}

class ProgramDownloadTest : public ScriptedLinkTest
{
protected:
    void SetUp() override
    {
        OpenLink();
        // Written before Create, so the list starts out holding program 1 parsed from this file.
        WriteFile(uploadPath, "open prog 1\nA\nclose\n");
        TreeDlgOptions options;
        options.uploadPath = uploadPath.string();
        options.installFolder = ctx.Folder("install");
        list = std::make_unique<CTreeDlgLogic>(ctx.context, documents, plc, options);
        list->Create();
        download = std::make_unique<CProgramDownload>(ctx.context, documents, *list, plc, progress,
                                                      uploadPath.string());
        // Recording the durations keeps tests from sleeping and lets them check the delays in
        // order.
        download->wait = [this](int ms) { waits.push_back(ms); };
        download->showOutput = [this] { ++outputShown; };
        // Clears the upload made by Create, so vek.Calls() holds only the test's own calls.
        vek.Reset();
    }

    ListContext ctx{link};
    fs::path uploadPath = fs::path(ctx.Folder("upload.cfg"));
    FakeDocuments documents;
    PlcState plc;
    RecordingProgress progress;
    std::unique_ptr<CTreeDlgLogic> list;
    std::unique_ptr<CProgramDownload> download;
    std::vector<int> waits;
    int outputShown = 0;
};

TEST_F(ProgramDownloadTest, BlockIsTheCharactersFollowedByAsManyZeros)
{
    // Worked number: the 18-character source gives a 36-byte block, the text followed by 18 zero
    // bytes. An empty source gives an empty block.
    const QByteArray block = MotionProgramBlock("open prog 5\r\nclose");
    EXPECT_EQ(block.size(), 36);
    EXPECT_EQ(block.left(18), QByteArray("open prog 5\r\nclose"));
    EXPECT_EQ(block.mid(18), QByteArray(18, '\0'));
    EXPECT_TRUE(MotionProgramBlock("").isEmpty());
}

TEST_F(ProgramDownloadTest, MotionProgramIsSentThenTheListIsUpdated)
{
    documents.editors = {{"prog 5", "open prog 5\r\nclose"}};
    // What the controller will list after the download.
    WriteFile(uploadPath, "open prog 1\nA\nclose\nopen prog 5\nclose\n");
    download->DownloadMotionProgram();
    // The scripted library shows the text up to its first zero byte, and the length.
    EXPECT_THAT(vek.Calls(), ElementsAre(R"(vek_data_download(1,"open prog 5)"
                                         "\r\n"
                                         R"(close",36,0,0))",
                                         "vek_file_upload(1,\"" + uploadPath.string() + "\",0,null,null)"));
    // Each command starts its progress at 0 and ends it at -1; a full transfer passes through 50
    // and 100 in between.
    EXPECT_THAT(progress.steps, ElementsAre(0, 50, 100, 0, -1));
    EXPECT_THAT(waits, ElementsAre(500, 100));
    EXPECT_EQ(ctx.log.clears, 1);
    EXPECT_EQ(outputShown, 1);
    EXPECT_THAT(ctx.log.lines, ElementsAre(LoggedLine{Text(31128), MakeRgb(0, 0, 0)}));
    // The list now shows program 5, parsed from the file that was re-uploaded after the download.
    EXPECT_THAT(ChildLabels(*list->MotionNode()), ElementsAre("1", "5"));
    EXPECT_EQ(ProgramSource(list->Programs(), 5), "open prog 5\r\nclose");
}

TEST_F(ProgramDownloadTest, AClickDuringTheWaitsStartsNothingOverTheRunningDownload)
{
    documents.editors = {{"prog 5", "open prog 5\r\nclose"}};
    plc.libraryPath = ctx.Folder("libcplc.so");
    // The waits keep the window working: the user clicks both commands again.
    download->wait = [this](int ms) {
        waits.push_back(ms);
        // Both commands are issued while the download is still running; neither may reach vek or
        // clear the log a second time.
        download->DownloadMotionProgram();
        download->DownloadPlcLibrary();
    };
    download->DownloadMotionProgram();
    EXPECT_EQ(vek.Calls().size(), 2u) << "one download and its re-upload";
    EXPECT_THAT(waits, ElementsAre(500, 100));
    EXPECT_EQ(ctx.log.clears, 1);
    EXPECT_FALSE(plc.busy);

    // Once it has ended, the next command runs.
    download->wait = nullptr;
    download->DownloadPlcLibrary();
    EXPECT_EQ(vek.Calls().size(), 3u);
}

TEST_F(ProgramDownloadTest, FailedReuploadStillReadsTheFileThereIs)
{
    documents.editors = {{"prog 5", "open prog 5\r\nclose"}};
    WriteFile(uploadPath, "open prog 7\nclose\n");
    // Only the re-upload is refused. The download itself succeeds, a prompt reports the refusal,
    // and the list is still read from the file as it stands, giving programs 1 and 7.
    vek.SetStatus("vek_file_upload", VEK_E_REFUSED);
    download->DownloadMotionProgram();
    EXPECT_EQ(ctx.prompter.LastCall()->text, Text(31131));
    EXPECT_THAT(ChildLabels(*list->MotionNode()), ElementsAre("1", "7"));
}

TEST_F(ProgramDownloadTest, NothingIsSentWithoutAProgram)
{
    // The first call has no editor open and the second has an empty one for prog 5. Each call
    // gives its own prompt, the second with a warning icon. Neither sends anything, and each still
    // brackets its progress with 0 and -1.
    download->DownloadMotionProgram();
    EXPECT_EQ(ctx.prompter.LastCall()->text, Text(31129));
    documents.editors = {{"prog 5", ""}};
    download->DownloadMotionProgram();
    EXPECT_EQ(ctx.prompter.LastCall()->text, Text(31130));
    EXPECT_EQ(ctx.prompter.LastCall()->icon, PromptIcon::Warning);
    EXPECT_THAT(vek.Calls(), IsEmpty());
    EXPECT_THAT(progress.steps, ElementsAre(0, -1, 0, -1));
}

TEST_F(ProgramDownloadTest, FailedTransferIsRedAndLeavesTheList)
{
    documents.editors = {{"prog 5", "open prog 5\r\nclose"}};
    // A refused transfer logs one red line, stops before the re-upload (so vek sees one call), and
    // ends its progress at once.
    vek.SetStatus("vek_data_download", VEK_E_REFUSED);
    download->DownloadMotionProgram();
    EXPECT_THAT(ctx.log.lines, ElementsAre(LoggedLine{Text(31127), MakeRgb(255, 0, 0)}));
    EXPECT_EQ(vek.Calls().size(), 1u);
    EXPECT_THAT(progress.steps, ElementsAre(0, -1));
}

TEST_F(ProgramDownloadTest, PlcLibraryIsSentByItsPath)
{
    plc.libraryPath = "/somewhere/libcplc.so";
    download->DownloadPlcLibrary();
    EXPECT_THAT(vek.Calls(), ElementsAre(R"(vek_file_download(1,"/somewhere/libcplc.so",null,null))"));
    EXPECT_THAT(progress.steps, ElementsAre(0, 50, 100, 0, -1));
    EXPECT_THAT(ctx.log.lines, ElementsAre(LoggedLine{Text(31128), MakeRgb(0, 0, 0)}));

    ctx.log.lines.clear();
    progress.steps.clear();
    // A file error on the library download takes the same red path as a refused motion transfer.
    vek.SetStatus("vek_file_download", VEK_E_FILE);
    download->DownloadPlcLibrary();
    EXPECT_THAT(ctx.log.lines, ElementsAre(LoggedLine{Text(31127), MakeRgb(255, 0, 0)}));
    EXPECT_THAT(progress.steps, ElementsAre(0, -1));
}

TEST_F(ProgramDownloadTest, OfflineTransfersSucceedAndTheListComesFromTheOldFile)
{
    // Offline, no library call is made at all, yet both commands report success; the list is
    // parsed from the file already on disk.
    link.SetOffline();
    documents.editors = {{"prog 5", "open prog 5\r\nclose"}};
    WriteFile(uploadPath, "open prog 3\nclose\n");
    download->DownloadMotionProgram();
    EXPECT_THAT(vek.Calls(), IsEmpty());
    EXPECT_THAT(ChildLabels(*list->MotionNode()), ElementsAre("1", "3"));
    download->DownloadPlcLibrary(); // no library built: an empty path, still "sent" offline
    EXPECT_EQ(ctx.log.lines.back().text, Text(31128));
}

} // namespace
