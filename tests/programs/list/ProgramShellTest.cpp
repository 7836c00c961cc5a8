// The program list, the PLC commands and the downloads as the veruda
// executable wires them: real editors, real output window, libvek.so and
// vek-sim.

#include "ForeignComments.h"
#include "SimProcess.h"
#include "SubsystemWindows.h"
#include "app/core/AppContext.h"
#include "app/core/RecordingFileChooser.h"
#include "app/core/RecordingPrompter.h"
#include "app/ui/CommandRouter.h"
#include "app/ui/MainCommands.h"
#include "app/ui/VerUdaApp.h"
#include "programs/editor/ProgramEditors.h"
#include "programs/editor/VerUdaView.h"
#include "programs/list/ProgramListTexts.h"
#include "programs/list/TreeDlg.h"
#include "programs/list/TreePane.h"
#include "programs/plc/ProgramCommands.h"
#include "support/AssembledAppOptions.h"
#include "terminal/ErrControlDlg.h"
#include "terminal/ErrPane.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Fetches the text with this id from the table the program list uses.
QString Text(int id)
{
    return ProgramListTexts().Text(id);
}

class ProgramShellTest : public ::testing::Test
{
protected:
    // Skips when the simulator binary is absent. Otherwise it starts vek-sim with its state in the
    // temporary folder and writes a Settings.ini. That file points a TCP link at the simulator's
    // port and sets a compiler path relative to the executable, the PLC code folder and English.
    void SetUp() override
    {
        if (vektest::CSimProcess::Program().empty())
            GTEST_SKIP() << "vek-sim was not built";
        ::setenv("VEK_TIMEOUT_MS", "2000", 1);
        ASSERT_TRUE(m_folder.isValid());
        QDir(m_folder.path()).mkpath(QStringLiteral("state"));
        QDir(m_folder.path()).mkpath(QStringLiteral("code"));
        m_sim = std::make_unique<vektest::CSimProcess>(Path("state"), Path("sim.log"));
        ASSERT_TRUE(m_sim->Start()) << m_sim->Log();
        std::ofstream(Path("Settings.ini"))
            << "[CommParas]\r\nCommType=1\r\nIPAddress=127.0.0.1\r\nIPPort=" << m_sim->Port()
            << "\r\n[PLCParas]\r\nPlcCompliePath=CPLC/Compiler/arm-linux-gnueabihf\r\nPlcFilePath="
            << Path("code") << "\r\n[SystemSet]\r\nLanguage=en\r\n";
        std::ofstream(Path("VekSyntax.txt")) << "[Prog]\r\n";
        // "upload.cfg" goes to the current folder.
        m_previousFolder = QDir::currentPath();
        QDir::setCurrent(m_folder.path());
    }

    void TearDown() override
    {
        // SetUp returns early when the simulator is missing, leaving m_previousFolder empty, and
        // then there is no folder to restore.
        if (!m_previousFolder.isEmpty())
            QDir::setCurrent(m_previousFolder);
    }

    // Builds the absolute path of a name inside the temporary folder as a std::string, for fstream
    // and the simulator.
    std::string Path(const char* name) const { return QDir(m_folder.path()).filePath(name).toStdString(); }

    VerUdaAppOptions Options() const { return AssembledAppOptions(m_folder.path()); }

    QTemporaryDir m_folder;
    QString m_previousFolder;
    std::unique_ptr<vektest::CSimProcess> m_sim;
    CRecordingPrompter m_prompter;
    CRecordingFileChooser m_chooser;
};

TEST_F(ProgramShellTest, EditDownloadBuildAndSendTheLibrary)
{
    CVerUdaApp app(m_prompter, m_chooser, Options());
    ASSERT_TRUE(app.Startup());
    CMainFrame& frame = *app.MainFrame();
    auto* list = qobject_cast<CTreePane*>(frame.Pane(PaneId::List));
    ASSERT_NE(list, nullptr);
    CProgramEditors* editors = CProgramEditors::Of(frame);
    ASSERT_NE(editors, nullptr);
    auto* commands = frame.findChild<CProgramCommands*>();
    ASSERT_NE(commands, nullptr);
    // No-op waits keep the build and download from sleeping during the test.
    commands->Build().wait = [](int) {};
    commands->Download().wait = [](int) {};
    // All five commands must be enabled once startup has read the settings and connected.
    for (int id :
         {Cmd::kPlcOpen, Cmd::kCompilePlc, Cmd::kDownloadPlc, Cmd::kPlcPathSetting, Cmd::kMotionDownload})
        EXPECT_TRUE(frame.Commands().Action(id)->isEnabled()) << id;
    ASSERT_NE(list->Logic().MotionNode(), nullptr) << "the configuration was uploaded";
    EXPECT_TRUE(fs::exists(Path("upload.cfg")));

    // A new program in an editor, written and downloaded.
    list->Logic().askNewProgram = [] { return NewProgramChoice{true, QStringLiteral("7"), false}; };
    list->Logic().NewProgram();
    EXPECT_EQ(frame.LastNewProgramNumber(), 7);
    CVerUdaView* editor = editors->ActiveDocument();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Title(), "prog 7");
    EXPECT_EQ(editor->DocumentKind(), 1);
    editor->setText(QStringLiteral("open prog 7\r\nlinear\r\nX5\r\nclose"));
    // Downloads the active editor's text; success is read back from the output pane's log.
    ASSERT_TRUE(frame.Commands().Execute(Cmd::kMotionDownload));
    auto* output = qobject_cast<CErrPane*>(frame.Pane(PaneId::Output));
    ASSERT_NE(output, nullptr);
    EXPECT_TRUE(output->Dialog().LogView()->toPlainText().contains(QStringLiteral("Download success!")))
        << m_sim->Log();
    EXPECT_EQ(list->Logic().Programs().count(7), 1u);
    EXPECT_NE(ProgramSource(list->Logic().Programs(), 7).find("X5"), std::string::npos);

    // Its item in the pane opens the controller's copy in the same editor.
    QTreeWidget* tree = list->Dialog().Tree();
    // MatchRecursive reaches the program items under the motion node; exactly one item labelled 7
    // must exist.
    const auto items = tree->findItems(QStringLiteral("7"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(items.size(), 1);
    // The editor is overwritten so the click's effect is visible: the controller's copy,
    // containing X5, must replace this text.
    editor->setText(QStringLiteral("scribbled over"));
    const QRect row = tree->visualItemRect(items.front());
    // Clicks on the label, the icon width plus 4 pixels from the row's left edge, because a click
    // beside the label only changes the selection.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(row.left() + CTreeDlg::kIconSize + 4, row.center().y()));
    QCoreApplication::processEvents();
    EXPECT_EQ(editors->ActiveDocument(), editor);
    EXPECT_TRUE(editor->text().contains(QStringLiteral("X5")));
    EXPECT_TRUE(list->Logic().IsPaneHalved());
    // A screenshot is saved only when VERUDA_SHOT_DIR is set.
    if (const char* shots = std::getenv("VERUDA_SHOT_DIR"))
        frame.grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/main-window-program-list.png"));

    // "Download Sports Program..." sends a configuration file; the next
    // refresh lists its program.
    std::ofstream(Path("more.cfg")) << "open prog 9\r\nX1\r\nclose\r\n";
    // The chooser will return more.cfg to the next file dialog.
    m_chooser.Script({QString::fromStdString(Path("more.cfg"))});
    // The user's order is followed: open the motion node's menu, then pick its download command.
    list->Logic().RightClick(list->Logic().MotionNode()->id);
    list->Logic().RunCommand(ListCmd::kDownloadProgram);
    EXPECT_EQ(m_prompter.LastCall()->icon, PromptIcon::Information)
        << m_prompter.LastCall()->text.toStdString();
    // Program 9 shows up only after the refresh uploads the controller's configuration again.
    list->Logic().RunCommand(ListCmd::kRefresh);
    EXPECT_EQ(list->Logic().Programs().count(9), 1u);

    // Default PLC sources, built with the ARM compiler beside the executable, and sent.
    const fs::path exe(QCoreApplication::applicationDirPath().toStdString());
    // The rest needs the cross compiler; without it the test ends as skipped after the checks
    // above.
    if (!fs::exists(exe / "CPLC/Compiler/arm-linux-gnueabihf/bin/arm-linux-gnueabihf-g++"))
        GTEST_SKIP() << "no ARM cross compiler folder beside the test";
    // Writes the default cplc.cc and cplc.h into the PLC code folder.
    list->Logic().GenerateDefaultPlc();
    EXPECT_EQ(m_prompter.LastCall()->text, Text(57355));
    // Opening the PLC sources puts both in editors, found below by their titles without the
    // modified mark.
    ASSERT_TRUE(frame.Commands().Execute(Cmd::kPlcOpen));
    EXPECT_NE(editors->FindByUnmarkedTitle(QStringLiteral("cplc.cc")), nullptr);
    EXPECT_NE(editors->FindByUnmarkedTitle(QStringLiteral("cplc.h")), nullptr);
    ASSERT_TRUE(frame.Commands().Execute(Cmd::kCompilePlc));
    EXPECT_TRUE(output->Dialog().LogView()->toPlainText().contains(QStringLiteral("Compile Success!")))
        << output->Dialog().LogView()->toPlainText().toStdString();
    // The library download's success must be the last text in the output log.
    ASSERT_TRUE(frame.Commands().Execute(Cmd::kDownloadPlc));
    EXPECT_TRUE(
        output->Dialog().LogView()->toPlainText().trimmed().endsWith(QStringLiteral("Download success!")));
    // The simulator keeps the received library in its state folder; its first byte is compared.
    std::ifstream stored(Path("state") + "/libcplc.so", std::ios::binary);
    EXPECT_EQ(stored.get(), 0x7f);
}

TEST_F(ProgramShellTest, ProgramBytesInAnyCodePageGoBackToTheControllerUnchanged)
{
    CVerUdaApp app(m_prompter, m_chooser, Options());
    ASSERT_TRUE(app.Startup());
    CMainFrame& frame = *app.MainFrame();
    auto* pane = qobject_cast<CTreePane*>(frame.Pane(PaneId::List));
    ASSERT_NE(pane, nullptr);
    CTreeDlgLogic& list = pane->Logic();
    CProgramEditors* editors = CProgramEditors::Of(frame);
    ASSERT_NE(editors, nullptr);
    ASSERT_NE(list.MotionNode(), nullptr) << "the configuration was uploaded";
    // A no-op wait for the downloads below.
    frame.findChild<CProgramCommands*>()->Download().wait = [](int) {};

    // Programs written on other machines reach the controller as a file.
    std::string file;
    // One program per foreign comment, numbered from 20, with the comment's raw bytes on its X1
    // line.
    for (size_t at = 0; at < std::size(kForeignComments); ++at)
        file +=
            "open prog " + std::to_string(20 + at) + "\r\nX1 " + kForeignComments[at].bytes + "\r\nclose\r\n";
    // Binary mode writes the bytes exactly as built.
    std::ofstream(Path("foreign.cfg"), std::ios::binary) << file;
    m_chooser.Script({QString::fromStdString(Path("foreign.cfg"))});
    list.RightClick(list.MotionNode()->id);
    list.RunCommand(ListCmd::kDownloadProgram);
    // The file download must end with an information prompt; otherwise the simulator log is
    // printed.
    ASSERT_EQ(m_prompter.LastCall()->icon, PromptIcon::Information) << m_sim->Log();
    list.RunCommand(ListCmd::kRefresh);

    for (size_t at = 0; at < std::size(kForeignComments); ++at) {
        SCOPED_TRACE(kForeignComments[at].codePage);
        const int number = 20 + static_cast<int>(at);
        // The source exactly as the controller returned it; every check below compares against
        // these bytes.
        const std::string original = ProgramSource(list.Programs(), number);
        ASSERT_NE(original.find(kForeignComments[at].bytes), std::string::npos) << original;

        // Opened from the list, taken off the controller, and downloaded
        // again from the editor: the controller lists it with the same bytes.
        const TreeItem* item = nullptr;
        // An item's data holds its program number.
        for (const auto& child : list.MotionNode()->children)
            if (child->data == number)
                item = child.get();
        ASSERT_NE(item, nullptr);
        // true means a click on the label, which opens the program in an editor titled "prog N".
        list.LeftClick(item->id, true);
        CVerUdaView* editor = editors->ActiveDocument();
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(editor->Title(), QStringLiteral("prog %1").arg(number));
        // The editor holds the controller's bytes exactly, with no code page conversion.
        EXPECT_EQ(editor->DocumentBytes(), original);
        // Deleting the program on the controller means the following download must recreate it.
        list.RightClick(item->id);
        list.RunCommand(ListCmd::kDeleteOne);
        ASSERT_EQ(list.Programs().count(number), 0u);

        // Downloads the editor's text; the re-upload must list the same bytes again.
        ASSERT_TRUE(frame.Commands().Execute(Cmd::kMotionDownload));
        EXPECT_EQ(ProgramSource(list.Programs(), number), original) << m_sim->Log();
    }
}

} // namespace
