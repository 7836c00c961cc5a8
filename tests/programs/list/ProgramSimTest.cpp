// The list, the downloads and the PLC build on the real controller library
// against vek-sim: what is downloaded is what the controller lists next.

#include "ListTestSupport.h"
#include "SimProcess.h"
#include "programs/download/ProgramDownload.h"
#include "programs/list/ProgramListTexts.h"
#include "programs/list/TreeDlgLogic.h"
#include "programs/plc/PlcBuild.h"

#include <QCoreApplication>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

namespace {

// Fetches the text with this id from the table the program list uses.
QString Text(int id)
{
    return ProgramListTexts().Text(id);
}

class ProgramSimTest : public ::testing::Test
{
protected:
    // Skips without the simulator. Otherwise it starts the simulator with a state folder and opens
    // a TCP link to its port. It then creates the list, which uploads the configuration, and the
    // downloader on the same upload path. The install folder is the test executable's folder.
    void SetUp() override
    {
        if (vektest::CSimProcess::Program().empty())
            GTEST_SKIP() << "vek-sim was not built";
        ::setenv("VEK_TIMEOUT_MS", "2000", 1);
        fs::create_directories(ctx.Folder("state"));
        sim = std::make_unique<vektest::CSimProcess>(ctx.Folder("state"), ctx.Folder("sim.log"));
        ASSERT_TRUE(sim->Start()) << sim->Log();
        ASSERT_TRUE(link.Configure(1, CControllerLink::kCommTcp, sim->Port(), "127.0.0.1"));
        ASSERT_TRUE(link.Open());

        TreeDlgOptions options;
        options.uploadPath = ctx.Folder("upload.cfg");
        options.installFolder = QCoreApplication::applicationDirPath().toStdString();
        list = std::make_unique<CTreeDlgLogic>(ctx.context, documents, plc, options);
        list->Create();
        download = std::make_unique<CProgramDownload>(ctx.context, documents, *list, plc, progress,
                                                      options.uploadPath);
        // No sleeping between the download and its re-upload.
        download->wait = [](int) {};
    }

    // The link is closed before the simulator stops; sim is null when SetUp skipped before
    // creating it.
    void TearDown() override
    {
        link.Close();
        if (sim)
            sim->Stop();
    }

    CControllerLink link;
    ListContext ctx{link};
    std::unique_ptr<vektest::CSimProcess> sim;
    FakeDocuments documents;
    PlcState plc;
    RecordingProgress progress;
    std::unique_ptr<CTreeDlgLogic> list;
    std::unique_ptr<CProgramDownload> download;
};

TEST_F(ProgramSimTest, NewProgramDownloadedIsListedAfterTheReupload)
{
    ASSERT_NE(list->MotionNode(), nullptr);
    // Program 5 is absent at first, so finding it later shows the download and re-upload worked.
    EXPECT_THAT(ChildLabels(*list->MotionNode()), Not(Contains("5")));

    list->askNewProgram = [] { return NewProgramChoice{true, QStringLiteral("5"), false}; };
    list->NewProgram();
    ASSERT_EQ(documents.editors.size(), 1u);
    // Replaces the new editor's template with the program to be downloaded.
    documents.editors[0].text = "open prog 5\r\nlinear\r\nX10 Y20\r\nclose";

    download->DownloadMotionProgram();
    EXPECT_EQ(ctx.log.lines.back().text, Text(31128)) << sim->Log();
    // The success path shows no prompt at all.
    EXPECT_EQ(ctx.prompter.CallCount(), 0u);
    EXPECT_THAT(ChildLabels(*list->MotionNode()), Contains("5"));
    const std::string stored = ProgramSource(list->Programs(), 5);
    EXPECT_NE(stored.find("X10 Y20"), std::string::npos) << stored;

    // A fresh list learns it from the controller too, and deleting it there
    // makes it go with the next refresh.
    list->RefreshList();
    EXPECT_THAT(ChildLabels(*list->MotionNode()), Contains("5"));
    const TreeItem* item = nullptr;
    for (const auto& child : list->MotionNode()->children)
        if (child->text == QLatin1String("5"))
            item = child.get();
    ASSERT_NE(item, nullptr);
    list->RightClick(item->id);
    // Deletes program 5 on the controller; the next refresh must no longer list it.
    list->RunCommand(ListCmd::kDeleteOne);
    list->RefreshList();
    EXPECT_THAT(ChildLabels(*list->MotionNode()), Not(Contains("5")));
}

TEST_F(ProgramSimTest, BuiltPlcLibraryIsDownloadedAndAnythingElseRefused)
{
    const fs::path exe(QCoreApplication::applicationDirPath().toStdString());
    const fs::path compiler = exe / "CPLC/Compiler/arm-linux-gnueabihf";
    if (!fs::exists(compiler / "bin/arm-linux-gnueabihf-g++"))
        GTEST_SKIP() << "no ARM cross compiler folder beside the test";
    const fs::path code(ctx.Folder("Plc code"));
    fs::create_directories(code);
    // The cplc_cc and cplc_h files beside the executable become the PLC sources.
    fs::copy_file(exe / "cplc_cc", code / "cplc.cc");
    fs::copy_file(exe / "cplc_h", code / "cplc.h");
    // The compiler and code folder go into the settings and are saved before the build.
    ctx.comm.plcCompilerPath = compiler.string();
    ctx.comm.plcSourcePath = code.string();
    ASSERT_TRUE(ctx.comm.Write());

    CPlcBuild build(ctx.context, documents, plc);
    build.wait = [](int) {};
    build.Build();
    // The build must end with text 33425 in the log; on failure the whole log is printed.
    ASSERT_EQ(ctx.log.lines.back().text, Text(33425)) << ctx.log.AllText().toStdString();

    ctx.log.lines.clear();
    download->DownloadPlcLibrary();
    EXPECT_THAT(ctx.log.lines, ElementsAre(LoggedLine{Text(31128), MakeRgb(0, 0, 0)})) << sim->Log();
    // The library stored by the simulator must match the built file byte for byte.
    EXPECT_EQ(ReadFile(ctx.Folder("state") + "/libcplc.so"), ReadFile(code / "libcplc.so"));

    // A library that is not one is refused by the controller.
    WriteFile(code / "libcplc.so", "not a library");
    ctx.log.lines.clear();
    download->DownloadPlcLibrary();
    EXPECT_THAT(ctx.log.lines, ElementsAre(LoggedLine{Text(31127), MakeRgb(255, 0, 0)}));
    // The refused file must not replace the library stored by the previous download.
    EXPECT_NE(ReadFile(ctx.Folder("state") + "/libcplc.so"), "not a library");
}

} // namespace
