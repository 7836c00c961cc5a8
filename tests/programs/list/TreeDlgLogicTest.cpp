/*
 * Tests CTreeDlgLogic on the scripted link. Creation uploads the configuration into a file and
 * parses its blocks into a program table. It builds a tree with a root, a motion node of programs,
 * and a PLC node when the install folder holds PLC sources. The tests drive the list as the pane
 * would. RightClick picks an item and returns its menu, RunCommand acts on that item, and
 * LeftClick opens programs or PLC files in the fake documents. Hooks such as askNewProgram,
 * runGenerator, halvePane and downloadProgramFile stand in for dialogs and windows.
 */
#include "programs/list/TreeDlgLogic.h"

#include "ForeignComments.h"
#include "ListTestSupport.h"
#include "programs/list/ProgramListTexts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Fetches the text with this id from the table the program list uses.
QString Text(int id)
{
    return ProgramListTexts().Text(id);
}

// Three programs out of numeric order, after a line that belongs to no block; the list shows them
// sorted as text: 1, 10, 2.
const char* const kThreePrograms = "I100=1\n"
                                   "open prog 2\nX2\nclose\n"
                                   "open prog 10\nX10\nclose\n"
                                   "open prog 1\nX1\nclose\n";

class TreeDlgLogicTest : public ScriptedLinkTest
{
protected:
    // The install folder's cplc_cc and cplc_h are the defaults that GenerateDefaultPlc copies into
    // Plcprog, the PLC code folder. All of these are written fresh before each test.
    void SetUp() override
    {
        OpenLink();
        WriteFile(install / "cplc_cc", "// default source\n");
        WriteFile(install / "cplc_h", "// default header\n");
        fs::create_directories(ctx.Folder("Plcprog"));
        WriteFile(uploadPath, kThreePrograms);
    }

    // Builds a list without creating it, counting each halvePane call in halvings.
    std::unique_ptr<CTreeDlgLogic> MakeList()
    {
        TreeDlgOptions options;
        options.uploadPath = uploadPath.string();
        options.installFolder = install.string();
        auto list = std::make_unique<CTreeDlgLogic>(ctx.context, documents, plc, options);
        list->halvePane = [this] { ++halvings; };
        return list;
    }

    // Creates the list, then clears vek's calls so a test sees only what happens after creation.
    std::unique_ptr<CTreeDlgLogic> MadeList()
    {
        auto list = MakeList();
        list->Create();
        vek.Reset();
        return list;
    }

    // Returns the child with this label. When none matches it records a failure and returns
    // parent, so the caller goes on with a valid reference instead of crashing.
    const TreeItem& Child(const TreeItem& parent, const QString& label)
    {
        for (const auto& child : parent.children)
            if (child->text == label)
                return *child;
        ADD_FAILURE() << "no item " << label.toStdString();
        return parent;
    }

    ListContext ctx{link};
    fs::path install = fs::path(ctx.Folder("install"));
    fs::path uploadPath = fs::path(ctx.Folder("upload.cfg"));
    FakeDocuments documents;
    PlcState plc;
    int halvings = 0;
};

TEST_F(TreeDlgLogicTest, CreationUploadsTheConfigurationAndListsProgramsAsText)
{
    auto list = MakeList();
    list->Create();
    EXPECT_THAT(vek.Calls(), ElementsAre("vek_file_upload(1,\"" + uploadPath.string() + "\",0,null,null)"));

    const TreeItem* root = list->Tree().Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text, Text(31203));
    EXPECT_EQ(root->data, TreeData::kRoot);
    EXPECT_THAT(ChildLabels(*root), ElementsAre(Text(31204), Text(31206)));
    const TreeItem* motion = list->MotionNode();
    ASSERT_NE(motion, nullptr);
    EXPECT_EQ(motion->image, TreeImage::MotionNode);
    // Labels sort as text, so 10 comes before 2. Each item's data must equal its label read as a
    // number.
    EXPECT_THAT(ChildLabels(*motion), ElementsAre("1", "10", "2"));
    for (const auto& item : motion->children) {
        EXPECT_EQ(item->data, item->text.toInt());
        EXPECT_EQ(item->image, TreeImage::File);
    }
    EXPECT_EQ(ProgramSource(list->Programs(), 10), "open prog 10\r\nX10\r\nclose");
    // A number with no block gives an empty source.
    EXPECT_EQ(ProgramSource(list->Programs(), 3), "");
    // Without PLC sources in the installation's folder the PLC node is empty.
    EXPECT_THAT(ChildLabels(Child(*root, Text(31206))), IsEmpty());
    EXPECT_FALSE(plc.filesKnown);
}

TEST_F(TreeDlgLogicTest, PlcSourcesOfTheInstallationAreListedFromCreationOn)
{
    // Only cplc.h exists in the install's CPLC/Plcprog, yet both sources are listed.
    WriteFile(install / "CPLC/Plcprog/cplc.h", "");
    auto list = MadeList();
    EXPECT_TRUE(plc.filesKnown);
    const TreeItem& node = Child(*list->Tree().Root(), Text(31206));
    ASSERT_THAT(ChildLabels(node), ElementsAre("cplc.cc", "cplc.h"));
    EXPECT_EQ(node.children[0]->data, TreeData::kPlcSource);
    EXPECT_EQ(node.children[1]->data, TreeData::kPlcHeader);
}

TEST_F(TreeDlgLogicTest, FailedUploadReportsAndLeavesOutThePlcNode)
{
    vek.SetStatus("vek_file_upload", VEK_E_REFUSED);
    // filesKnown is set beforehand, so the check shows that a failed upload leaves out the PLC
    // node even then.
    plc.filesKnown = true;
    auto list = MakeList();
    list->Create();
    EXPECT_THAT(ChildLabels(*list->Tree().Root()), ElementsAre(Text(31204)));
    EXPECT_THAT(ctx.log.lines, ElementsAre(LoggedLine{Text(57351), MakeRgb(63, 72, 204)}));
}

TEST_F(TreeDlgLogicTest, TheSameProgramTwiceIsListedOnceWithTheLaterSource)
{
    WriteFile(uploadPath, "open prog 4\nA\nclose\nopen prog 4\nB\nclose\n");
    auto list = MadeList();
    EXPECT_THAT(ChildLabels(*list->MotionNode()), ElementsAre("4"));
    // A later block for the same number replaces the earlier source.
    EXPECT_EQ(ProgramSource(list->Programs(), 4), "open prog 4\r\nB\r\nclose");

    // A refresh lists them anew, and a second parse of the same file adds nothing.
    list->RefreshList();
    // ParseProgramFile returns true for a readable file and false for a missing one. Parsing the
    // same file again still leaves a single item for program 4.
    EXPECT_TRUE(list->ParseProgramFile(uploadPath.string()));
    EXPECT_THAT(ChildLabels(*list->MotionNode()), ElementsAre("4"));
    EXPECT_FALSE(list->ParseProgramFile(ctx.Folder("missing.cfg")));
}

TEST_F(TreeDlgLogicTest, UnclosedBlockIsListedWithEverythingAfterIt)
{
    WriteFile(uploadPath, "open prog 1\nA\nclose\nopen prog 6\nX1\nX2");
    auto list = MadeList();
    EXPECT_THAT(ChildLabels(*list->MotionNode()), ElementsAre("1", "6"));
    // The unclosed block of program 6 keeps everything to the end of the file; the file has no
    // trailing line end, so the source has none.
    EXPECT_EQ(ProgramSource(list->Programs(), 6), "open prog 6\r\nX1\r\nX2");
}

// The expected menu for one item. label names the case in failure output, menuId is the menu
// RightClick returns, and commands lists the command ids offered, with 0 and empty meaning no
// menu.
struct MenuCase
{
    const char* label;
    int menuId;
    std::vector<int> commands;
};

TEST_F(TreeDlgLogicTest, ContextMenusFollowTheItem)
{
    // Only cplc.cc in the install, which is enough to list both PLC items.
    WriteFile(install / "CPLC/Plcprog/cplc.cc", "");
    auto list = MadeList();
    const TreeItem& root = *list->Tree().Root();
    const TreeItem& plcNode = Child(root, Text(31206));
    const std::vector<std::pair<const TreeItem*, MenuCase>> cases = {
        {&root, {"root", 492, {33407}}},
        {list->MotionNode(), {"motion", 492, {33407, 33413, 33418, 33406}}},
        {&Child(*list->MotionNode(), "10"), {"program", 492, {33405}}},
        {&plcNode, {"plc", 498, {33417}}},
        {plcNode.children[0].get(), {"cplc.cc", 0, {}}},
        {plcNode.children[1].get(), {"cplc.h", 0, {}}},
    };
    for (const auto& [item, expected] : cases) {
        const ListMenu menu = list->RightClick(item->id);
        EXPECT_EQ(menu.menuId, expected.menuId) << expected.label;
        EXPECT_EQ(menu.commands, expected.commands) << expected.label;
    }
    // Id 0 matches no item, so no menu is returned.
    EXPECT_EQ(list->RightClick(0).menuId, 0);
}

TEST_F(TreeDlgLogicTest, DeleteThisProgramSendsDeleteAndSave)
{
    auto list = MadeList();
    list->RightClick(Child(*list->MotionNode(), "10").id);
    list->RunCommand(ListCmd::kDeleteOne);
    // Deleting program 10 sends "prog del 10" and then "save", each with a 4096-byte reply buffer.
    // The program leaves both the tree and the table, and the others stay.
    EXPECT_THAT(vek.Calls(), ElementsAre(R"(vek_get_response(1,"prog del 10",4096))",
                                         R"(vek_get_response(1,"save",4096))"));
    EXPECT_THAT(ChildLabels(*list->MotionNode()), ElementsAre("1", "2"));
    EXPECT_EQ(list->Programs().count(10), 0u);
    EXPECT_EQ(list->Programs().count(1), 1u);
}

TEST_F(TreeDlgLogicTest, DeleteAllRemovesTheNodeUntilNewProgramsNeedIt)
{
    // The controller answers "prog del all" as an unknown command; the list still empties and
    // drops the motion node from the root.
    vek.SetReply("prog del all", "Unrecognized command:prog del all");
    auto list = MadeList();
    list->RightClick(list->MotionNode()->id);
    list->RunCommand(ListCmd::kDeleteAll);
    EXPECT_THAT(vek.Calls(), ElementsAre(R"(vek_get_response(1,"prog del all",4096))",
                                         R"(vek_get_response(1,"save",4096))"));
    EXPECT_THAT(ChildLabels(*list->Tree().Root()), ElementsAre(Text(31206)));
    EXPECT_THAT(list->Programs(), IsEmpty());

    // A new program brings the node back in its place.
    list->askNewProgram = [] { return NewProgramChoice{true, QStringLiteral("7"), false}; };
    list->RunCommand(ListCmd::kNewProgram);
    // A new program puts the motion node back before the PLC node.
    EXPECT_THAT(ChildLabels(*list->Tree().Root()), ElementsAre(Text(31204), Text(31206)));
    EXPECT_THAT(ChildLabels(*list->MotionNode()), ElementsAre("7"));
}

TEST_F(TreeDlgLogicTest, DeleteAllAsksFirstNamingHowManyProgramsGo)
{
    // The same flow runs for both answers, each on a fresh list. The prompter is cleared so only
    // the delete question is counted.
    for (const PromptAnswer answer : {PromptAnswer::No, PromptAnswer::Yes}) {
        SCOPED_TRACE(answer == PromptAnswer::Yes ? "yes" : "no");
        auto list = MadeList();
        ctx.prompter.Clear();
        ctx.prompter.Script({answer});
        list->RightClick(list->MotionNode()->id);
        list->RunCommand(ListCmd::kDeleteAll);
        ASSERT_EQ(ctx.prompter.CallCount(), 1u);
        // The 3 in the question is the number of programs in the table.
        EXPECT_EQ(ctx.prompter.LastCall()->text,
                  "Delete all 3 motion programs from the controller? This cannot be undone.");
        EXPECT_EQ(ctx.prompter.LastCall()->buttons, PromptButtons::YesNo);
        EXPECT_EQ(ctx.prompter.Mismatches(), 0u);
        if (answer == PromptAnswer::No) {
            EXPECT_THAT(vek.Calls(), IsEmpty()) << "nothing sent";
            EXPECT_EQ(list->Programs().size(), 3u);
            EXPECT_THAT(ChildLabels(*list->MotionNode()), ElementsAre("1", "10", "2"));
        } else {
            EXPECT_THAT(vek.Calls(), ElementsAre(R"(vek_get_response(1,"prog del all",4096))",
                                                 R"(vek_get_response(1,"save",4096))"));
            EXPECT_THAT(list->Programs(), IsEmpty());
        }
    }
}

TEST_F(TreeDlgLogicTest, RefreshAndDownloadSendTheirCommands)
{
    auto list = MadeList();
    list->RightClick(list->MotionNode()->id);
    list->RunCommand(ListCmd::kRefresh);
    EXPECT_THAT(vek.Calls(), ElementsAre("vek_file_upload(1,\"" + uploadPath.string() + "\",0,null,null)"));

    vek.Reset();
    ctx.chooser.Script({QStringLiteral("/tmp/x.cfg")});
    list->RunCommand(ListCmd::kDownloadProgram);
    // Three close commands go out first, each with a 256-byte reply buffer, and only then is the
    // chosen file downloaded.
    EXPECT_THAT(vek.Calls(), ElementsAre(R"(vek_get_response(1,"close gmbuf",256))",
                                         R"(vek_get_response(1,"close gmbuf2",256))",
                                         R"(vek_get_response(1,"close buffer",256))",
                                         R"(vek_file_download(1,"/tmp/x.cfg",null,null))"));
    ASSERT_TRUE(ctx.prompter.LastCall());
    EXPECT_EQ(ctx.prompter.LastCall()->icon, PromptIcon::Information);
    EXPECT_EQ(ctx.prompter.LastCall()->text, QStringLiteral("Download success!"));
    EXPECT_TRUE(ctx.chooser.LastCall()->filter.startsWith(QStringLiteral("VEK Conguration file (*.cfg);;")));

    vek.Reset();
    vek.SetStatus("vek_file_download", VEK_E_REFUSED);
    ctx.chooser.Script({QStringLiteral("/tmp/x.cfg")});
    list->RunCommand(ListCmd::kDownloadProgram);
    // A refused file download shows text 31018 with an error icon.
    EXPECT_EQ(ctx.prompter.LastCall()->text, Text(31018));
    EXPECT_EQ(ctx.prompter.LastCall()->icon, PromptIcon::Error);

    // Cancelling the file choice sends no file.
    vek.Reset();
    list->RunCommand(ListCmd::kDownloadProgram);
    // The three close commands still go out, but no file follows them.
    EXPECT_EQ(vek.Calls().size(), 3u);

    // The transfer window's download serves it once it is plugged in.
    int transfers = 0;
    // Once downloadProgramFile is set, the command calls it instead of sending anything itself.
    list->downloadProgramFile = [&transfers] { ++transfers; };
    vek.Reset();
    list->RunCommand(ListCmd::kDownloadProgram);
    EXPECT_EQ(transfers, 1);
    EXPECT_THAT(vek.Calls(), IsEmpty());
}

TEST_F(TreeDlgLogicTest, GenerateDefaultPlcResetsThenOverwrites)
{
    auto list = MadeList();
    const fs::path code(ctx.Folder("Plcprog"));
    list->RightClick(Child(*list->Tree().Root(), Text(31206)).id);
    // On the first run the code folder is empty. Both defaults are copied, text 57355 is shown
    // once, and the refreshed tree offers both sources.
    list->RunCommand(ListCmd::kDefaultPlc);
    EXPECT_EQ(ReadFile(code / "cplc.cc"), "// default source\n");
    EXPECT_EQ(ReadFile(code / "cplc.h"), "// default header\n");
    ASSERT_EQ(ctx.prompter.CallCount(), 1u);
    EXPECT_EQ(ctx.prompter.LastCall()->text, Text(57355));
    EXPECT_EQ(ctx.prompter.LastCall()->icon, PromptIcon::Information);
    EXPECT_TRUE(plc.filesKnown);
    // The list was refreshed and now offers the sources.
    EXPECT_THAT(ChildLabels(Child(*list->Tree().Root(), Text(31206))), ElementsAre("cplc.cc", "cplc.h"));

    WriteFile(code / "cplc.cc", "user's work");
    list->RunCommand(ListCmd::kDefaultPlc);
    // A changed cplc.cc is replaced with the default source, and text 57353 is shown instead.
    EXPECT_EQ(ReadFile(code / "cplc.cc"), "// default source\n");
    EXPECT_EQ(ctx.prompter.LastCall()->text, Text(57353));

    // Once overwriting, always overwriting: a failure then reads as such.
    fs::remove(install / "cplc_h");
    fs::remove(code / "cplc.cc");
    fs::remove(code / "cplc.h");
    list->RunCommand(ListCmd::kDefaultPlc);
    EXPECT_EQ(ctx.prompter.LastCall()->text, Text(57354));
    EXPECT_EQ(ctx.prompter.LastCall()->icon, PromptIcon::Error);
}

// Only sources that differ from the defaults are worth a question; an open
// editor of one shows what the file holds afterwards.
TEST_F(TreeDlgLogicTest, GenerateDefaultPlcAsksBeforeOverwritingChangedSourcesAndReloadsTheirEditors)
{
    auto list = MadeList();
    const fs::path code(ctx.Folder("Plcprog"));
    WriteFile(code / "cplc.cc", "// default source\n");
    WriteFile(code / "cplc.h", "// the user's header\n");
    // The header is opened in an editor with unsaved edits, to see whether declining keeps them
    // and accepting reloads the file.
    ASSERT_TRUE(
        documents.OpenPlcDocument(QString::fromStdString((code / "cplc.h").string()), PlcFile::Header));
    documents.editors.front().text = "// edited, not saved\n";
    documents.editors.front().modified = true;

    // Declining: cplc.cc already equals the default source, so the question names only cplc.h.
    ctx.prompter.Script({PromptAnswer::No});
    list->GenerateDefaultPlc();
    ASSERT_EQ(ctx.prompter.CallCount(), 1u);
    EXPECT_EQ(ctx.prompter.LastCall()->buttons, PromptButtons::YesNo);
    EXPECT_EQ(ctx.prompter.LastCall()->text,
              "These files differ from the default CPLC and will be overwritten:\n" +
                  QString::fromStdString((code / "cplc.h").string()) + "\nGenerate the default CPLC?")
        << "names the changed file only";
    EXPECT_EQ(ReadFile(code / "cplc.h"), "// the user's header\n") << "declined: left alone";
    EXPECT_EQ(documents.editors.front().text, "// edited, not saved\n");
    EXPECT_THAT(documents.reloaded, IsEmpty());

    ctx.prompter.Clear();
    ctx.prompter.Script({PromptAnswer::Yes});
    // Accepting: the file gets the default, and the open editor shows it with no modified flag.
    list->GenerateDefaultPlc();
    EXPECT_EQ(ReadFile(code / "cplc.h"), "// default header\n");
    EXPECT_EQ(ctx.prompter.LastCall()->text, Text(57353));
    EXPECT_EQ(documents.editors.front().text, "// default header\n") << "the editor shows the file";
    EXPECT_FALSE(documents.editors.front().modified);

    // Sources that already are the defaults are replaced without a question.
    ctx.prompter.Clear();
    // Both files now equal the defaults, so the only prompt is the result text.
    list->GenerateDefaultPlc();
    ASSERT_EQ(ctx.prompter.CallCount(), 1u);
    EXPECT_EQ(ctx.prompter.LastCall()->text, Text(57353));
}

TEST_F(TreeDlgLogicTest, GenerateDefaultPlcFailureWithoutSourcesAndEmptyFolder)
{
    // Without the install's default source only the header can be restored; the result is 57356
    // and the PLC files stay unknown.
    fs::remove(install / "cplc_cc");
    {
        auto list = MadeList();
        list->GenerateDefaultPlc();
        EXPECT_EQ(ctx.prompter.LastCall()->text, Text(57356));
        EXPECT_FALSE(plc.filesKnown);
        // The header that could be restored was.
        EXPECT_EQ(ReadFile(fs::path(ctx.Folder("Plcprog")) / "cplc.h"), "// default header\n");
    }
    // A settings file that cannot be read leaves the list with the
    // application's values, here without a PLC code folder.
    ctx.comm.plcSourcePath.clear();
    ctx.comm.ipAddress.clear();
    ctx.comm.Write();
    auto list = MadeList();
    ASSERT_TRUE(list->PlcCodeFolder().empty());
    // With no code folder there is nowhere to write: a warning with 57352 and no refresh call.
    list->GenerateDefaultPlc();
    EXPECT_EQ(ctx.prompter.LastCall()->text, Text(57352));
    EXPECT_EQ(ctx.prompter.LastCall()->icon, PromptIcon::Warning);
    EXPECT_THAT(vek.Calls(), IsEmpty()); // no refresh either
}

TEST_F(TreeDlgLogicTest, NewProgramTextCreatesProgramZeroFromAnEmptyNumber)
{
    auto list = MadeList();
    int handed = -1;
    list->newProgramNumber = [&handed](int number) { handed = number; };
    // An accepted dialog with an empty number creates program 0.
    list->askNewProgram = [] { return NewProgramChoice{true, QString(), false}; };
    list->RunCommand(ListCmd::kNewProgram);
    EXPECT_EQ(handed, 0);
    ASSERT_EQ(documents.editors.size(), 1u);
    EXPECT_EQ(documents.editors[0].title, "prog 0");
    // The new program is an open line, an empty line and close, with caretLine 1.
    EXPECT_EQ(documents.editors[0].text, "open prog 0\r\n\r\nclose");
    EXPECT_EQ(documents.editors[0].caretLine, 1);
    EXPECT_EQ(ProgramSource(list->Programs(), 0), "open prog 0\r\n\r\nclose");
    // Program 0 sorts first as text, and halvePane runs once.
    EXPECT_THAT(ChildLabels(*list->MotionNode()), ElementsAre("0", "1", "10", "2"));
    EXPECT_EQ(halvings, 1);

    // Cancelled: nothing at all.
    list->askNewProgram = [] { return NewProgramChoice{false, QStringLiteral("5"), false}; };
    list->RunCommand(ListCmd::kNewProgram);
    EXPECT_EQ(documents.editors.size(), 1u);
    EXPECT_EQ(handed, 0);
}

TEST_F(TreeDlgLogicTest, NewProgramForAnExistingOneAsksFirst)
{
    auto list = MadeList();
    // "10abc" leads to program 10, which exists, so the user is asked before anything opens.
    list->askNewProgram = [] { return NewProgramChoice{true, QStringLiteral("10abc"), false}; };
    ctx.prompter.Script({PromptAnswer::No});
    list->RunCommand(ListCmd::kNewProgram);
    ASSERT_EQ(ctx.prompter.CallCount(), 1u);
    EXPECT_EQ(ctx.prompter.LastCall()->text, Text(31207));
    EXPECT_EQ(ctx.prompter.LastCall()->buttons, PromptButtons::YesNo);
    EXPECT_THAT(documents.editors, IsEmpty());
    EXPECT_EQ(halvings, 0);

    ctx.prompter.Script({PromptAnswer::Yes});
    list->RunCommand(ListCmd::kNewProgram);
    ASSERT_EQ(documents.editors.size(), 1u);
    EXPECT_EQ(documents.editors[0].title, "prog 10");
    // After Yes the editor shows program 10's stored source, not a new program.
    EXPECT_EQ(documents.editors[0].text, "open prog 10\r\nX10\r\nclose");
}

TEST_F(TreeDlgLogicTest, ClickingAProgramReplacesUnsavedChanges)
{
    auto list = MadeList();
    // The second editor's title carries the modified mark. Clicking program 2 still reuses it and
    // replaces its text, and that editor ends up as editors[0].
    documents.editors = {{"other", "x"}, {"prog 2*", "edited but not saved"}};
    list->LeftClick(Child(*list->MotionNode(), "2").id, true);
    ASSERT_EQ(documents.editors.size(), 2u);
    EXPECT_EQ(documents.editors[0].title, "prog 2*");
    EXPECT_EQ(documents.editors[0].text, "open prog 2\r\nX2\r\nclose");
    // A program click sets document kind 1; PLC items set 2.
    EXPECT_EQ(list->DocumentKind(), 1);
    EXPECT_EQ(list->LastClickedLabel(), "2");

    // A click beside the label updates the selection only.
    list->LeftClick(Child(*list->MotionNode(), "1").id, false);
    EXPECT_EQ(documents.editors.size(), 2u);
    EXPECT_EQ(list->LastClickedLabel(), "1");
    // Nodes leave the document kind as it was.
    list->LeftClick(list->MotionNode()->id, true);
    EXPECT_EQ(list->DocumentKind(), 1);
    // Over all these clicks halvePane ran once.
    EXPECT_EQ(halvings, 1);
}

TEST_F(TreeDlgLogicTest, ProgramBytesReachTheEditorAsTheControllerHoldsThem)
{
    for (const ForeignComment& comment : kForeignComments) {
        SCOPED_TRACE(comment.codePage);
        // Each foreign comment's raw bytes go on the X1 line of program 4, with CR LF line ends.
        WriteFile(uploadPath, "open prog 4\r\nX1 " + comment.bytes + "\r\nclose\r\n");
        documents.editors.clear();
        auto list = MadeList();
        const std::string source = "open prog 4\r\nX1 " + comment.bytes + "\r\nclose";
        ASSERT_EQ(ProgramSource(list->Programs(), 4), source);

        // A new editor, then the same one with its edits replaced.
        list->LeftClick(Child(*list->MotionNode(), "4").id, true);
        ASSERT_EQ(documents.editors.size(), 1u);
        EXPECT_EQ(documents.editors[0].text, source);
        documents.editors[0].title = "prog 4*";
        documents.editors[0].text = "edited";
        // OpenProgram reuses the marked editor and puts the table's source back into it.
        list->OpenProgram(4);
        ASSERT_EQ(documents.editors.size(), 1u);
        EXPECT_EQ(documents.editors[0].text, source);

        documents.editors[0].title = "prog 4";
        const std::string shown = source + comment.bytes;
        // ShowProgram on a matching unmarked editor replaces its text and also stores it in the
        // table.
        list->ShowProgram(4, shown);
        EXPECT_EQ(documents.editors[0].text, shown);
        EXPECT_EQ(ProgramSource(list->Programs(), 4), shown);
    }
}

TEST_F(TreeDlgLogicTest, ShowProgramMatchesOnlyAnUnmarkedTitle)
{
    auto list = MadeList();
    documents.editors = {{"prog 3*", "old"}};
    // "prog 3*" does not match, so a new editor titled "prog 3" opens and the table keeps no
    // source for 3.
    list->ShowProgram(3, "open prog 3\r\nnew\r\nclose");
    ASSERT_EQ(documents.editors.size(), 2u);
    EXPECT_EQ(documents.editors[0].title, "prog 3");
    EXPECT_EQ(ProgramSource(list->Programs(), 3), ""); // a new editor leaves the table alone

    // Now the unmarked editor matches, so both its text and the table are updated.
    list->ShowProgram(3, "again");
    EXPECT_EQ(documents.editors.size(), 2u);
    EXPECT_EQ(documents.editors[0].text, "again");
    EXPECT_EQ(ProgramSource(list->Programs(), 3), "again");
}

TEST_F(TreeDlgLogicTest, GeneratedProgramIsListedAndKept)
{
    auto list = MadeList();
    // The third field asks for the generator, which here adds program 12's source through
    // AddGeneratedProgram.
    list->askNewProgram = [] { return NewProgramChoice{true, QStringLiteral("12"), true}; };
    int generatorRuns = 0;
    list->runGenerator = [&] {
        ++generatorRuns;
        list->AddGeneratedProgram(QStringLiteral("open prog 12\r\nfigure\r\nclose"));
    };
    list->RunCommand(ListCmd::kNewProgram);
    EXPECT_EQ(generatorRuns, 1);
    EXPECT_THAT(ChildLabels(*list->MotionNode()), ElementsAre("1", "10", "12", "2"));
    EXPECT_EQ(ProgramSource(list->Programs(), 12), "open prog 12\r\nfigure\r\nclose");

    // For an existing program the generator edits it in place after a Yes.
    documents.editors = {{"prog 10", "old"}};
    list->askNewProgram = [] { return NewProgramChoice{true, QStringLiteral("10"), true}; };
    list->runGenerator = [&] { list->AddGeneratedProgram(QStringLiteral("regenerated")); };
    // Program 10 exists, so the user is asked. After Yes the generated text replaces both the open
    // editor's text and the table entry, even without an open prog line.
    ctx.prompter.Script({PromptAnswer::Yes});
    list->RunCommand(ListCmd::kNewProgram);
    EXPECT_EQ(documents.editors[0].text, "regenerated");
    EXPECT_EQ(ProgramSource(list->Programs(), 10), "regenerated");
}

TEST_F(TreeDlgLogicTest, PlcItemsOpenFromTheCodeFolderThenFromAChosenFile)
{
    WriteFile(install / "CPLC/Plcprog/cplc.cc", "");
    // cplc.cc is in the code folder but cplc.h is not.
    WriteFile(ctx.Folder("Plcprog") + "/cplc.cc", "int x;");
    auto list = MadeList();
    const TreeItem& node = Child(*list->Tree().Root(), Text(31206));
    const uint64_t source = node.children[0]->id;
    const uint64_t header = node.children[1]->id;

    // Opening the source sets document kind 2 and PLC file choice 1, and marks the source's first
    // open.
    list->LeftClick(source, true);
    EXPECT_EQ(list->DocumentKind(), 2);
    EXPECT_EQ(list->PlcFileChoice(), 1);
    EXPECT_THAT(documents.opened, ElementsAre(QString::fromStdString(ctx.Folder("Plcprog") + "/cplc.cc")));
    EXPECT_TRUE(plc.files.source.firstOpen);

    // cplc.h is missing: the user is asked; a cancel says which file is wanted.
    list->LeftClick(header, true);
    EXPECT_EQ(list->PlcFileChoice(), 2);
    // The unscripted chooser returns nothing, giving prompt 31126 and leaving the header's first
    // open pending.
    EXPECT_EQ(ctx.prompter.LastCall()->text, Text(31126));
    EXPECT_TRUE(plc.files.header.firstOpen);

    const QString chosen = QString::fromStdString(ctx.Folder("mine.h"));
    WriteFile(chosen.toStdString(), "");
    ctx.chooser.Script({chosen});
    // The chosen file is stored as chosenPath and opened; the chooser offered all files.
    list->LeftClick(header, true);
    EXPECT_FALSE(plc.files.header.firstOpen);
    EXPECT_EQ(plc.files.header.chosenPath, chosen.toStdString());
    EXPECT_EQ(documents.opened.back(), chosen);
    EXPECT_EQ(ctx.chooser.LastCall()->filter, "All Files (*)");

    // From now on the chosen file is opened directly.
    const size_t asked = ctx.chooser.Calls().size();
    list->LeftClick(header, true);
    EXPECT_EQ(ctx.chooser.Calls().size(), asked);
    EXPECT_EQ(documents.opened.back(), chosen);
    EXPECT_EQ(halvings, 1);
}

} // namespace
