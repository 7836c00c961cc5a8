// The galvanometer tools as the veruda executable wires them, against
// vek-sim: the ribbon commands open their windows anew at each use, the
// calibration window reads the configuration the program list uploaded, and
// "New program..." with "Vector graphic" generates a figure into an editor
// that downloads to the controller.

#include "SimProcess.h"
#include "SubsystemWindows.h"
#include "app/core/RecordingFileChooser.h"
#include "app/core/RecordingPrompter.h"
#include "app/ui/CommandRouter.h"
#include "app/ui/MainCommands.h"
#include "app/ui/ToolWindowRegistry.h"
#include "app/ui/VerUdaApp.h"
#include "galvo/CountorDlg.h"
#include "galvo/CustomPictrue.h"
#include "galvo/GalvoCaliGraphics.h"
#include "programs/editor/ProgramEditors.h"
#include "programs/editor/VerUdaView.h"
#include "programs/list/NewProgramDlg.h"
#include "programs/list/TreePane.h"
#include "support/AssembledAppOptions.h"
#include "support/PumpEvents.h"
#include "tests/galvo/CaliFixtures.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// Runs the whole CVerUdaApp against vek-sim, with a recording prompter and file chooser in place
// of real dialogs. SetUp starts the simulator, writes a Settings.ini naming its address and port,
// a syntax file and the table fixture, then makes the temporary folder current, since uploads land
// there; TearDown restores the old folder. OnModal answers a modal dialog by queuing a callback
// that runs once the dialog's own event loop is spinning. Windows open through the command router
// and are found through the tool window registry, held in QPointer so their closing can be seen.
class GalvoToolShellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (vektest::CSimProcess::Program().empty())
            GTEST_SKIP() << "vek-sim was not built";
        ::setenv("VEK_TIMEOUT_MS", "2000", 1);
        ASSERT_TRUE(m_folder.isValid());
        QDir(m_folder.path()).mkpath(QStringLiteral("state"));
        m_sim = std::make_unique<vektest::CSimProcess>(Path("state"), Path("sim.log"));
        ASSERT_TRUE(m_sim->Start()) << m_sim->Log();
        // The communication section carries the simulator's address and port so Startup can reach
        // it.
        std::ofstream(Path("Settings.ini"))
            << "[CommParas]\r\nCommType=1\r\nIPAddress=127.0.0.1\r\nIPPort=" << m_sim->Port()
            << "\r\n[SystemSet]\r\nLanguage=en\r\n";
        std::ofstream(Path("VekSyntax.txt")) << "[Prog]\r\n";
        // The table fixture the first test downloads, so a later upload holds correction tables.
        std::ofstream(Path("tables.cfg")) << kTwoTablesConfig;
        // "upload.cfg" goes to the current folder.
        m_previousFolder = QDir::currentPath();
        // setCurrent changes the whole process, hence the restore in TearDown.
        QDir::setCurrent(m_folder.path());
    }

    void TearDown() override
    {
        // Empty when SetUp skipped before saving the folder, so nothing is restored then.
        if (!m_previousFolder.isEmpty())
            QDir::setCurrent(m_previousFolder);
    }

    std::string Path(const char* name) const { return QDir(m_folder.path()).filePath(name).toStdString(); }

    // Answers the next modal window of type Window with `answer`.
    template <typename Window> void OnModal(std::function<void(Window&)> answer, bool& seen)
    {
        // A zero timeout runs only after the caller has entered the modal loop, when
        // activeModalWidget is the dialog; a failed ASSERT leaves only this lambda, so callers
        // check seen afterwards.
        QTimer::singleShot(0, [answer = std::move(answer), &seen] {
            auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
            ASSERT_NE(window, nullptr);
            seen = true;
            answer(*window);
        });
    }

    QTemporaryDir m_folder;
    QString m_previousFolder;
    std::unique_ptr<vektest::CSimProcess> m_sim;
    CRecordingPrompter m_prompter;
    CRecordingFileChooser m_chooser;
};

TEST_F(GalvoToolShellTest, RibbonCommandsOpenTheirWindowsAnewAndTheCalibrationReadsTheUpload)
{
    CVerUdaApp app(m_prompter, m_chooser, AssembledAppOptions(m_folder.path()));
    ASSERT_TRUE(app.Startup());
    CMainFrame& frame = *app.MainFrame();
    // Downloads the two-table fixture so the controller holds correction tables.
    ASSERT_TRUE(app.Context().Link().DownloadFile(Path("tables.cfg").c_str(), nullptr, nullptr))
        << m_sim->Log();

    for (const int command : {Cmd::kGalvoCalibration, Cmd::kCalculator})
        EXPECT_TRUE(frame.Commands().Action(command)->isEnabled()) << command;
    // Running the calculator command twice must replace the first window; the QPointer turns null
    // once that window is destroyed.
    ASSERT_TRUE(frame.Commands().Execute(Cmd::kCalculator));
    QPointer<QWidget> calculator = frame.ToolWindows().Window(Cmd::kCalculator);
    ASSERT_TRUE(qobject_cast<CCountorDlg*>(calculator));
    ASSERT_TRUE(frame.Commands().Execute(Cmd::kCalculator));
    EXPECT_TRUE(PumpUntil([&] { return calculator.isNull(); }, 2000)) << "each use makes a new calculator";

    // The configuration uploaded again, as the transfer window does, now holds the tables.
    ASSERT_TRUE(app.Context().Link().UploadFile("upload.cfg", 0, nullptr, nullptr));
    ASSERT_TRUE(frame.Commands().Execute(Cmd::kGalvoCalibration));
    QPointer<CGalvoCaliGraphics> first =
        qobject_cast<CGalvoCaliGraphics*>(frame.ToolWindows().Window(Cmd::kGalvoCalibration));
    ASSERT_TRUE(first);
    // The tables are read after the window appears, so events are pumped until both are in.
    ASSERT_TRUE(PumpUntil([&] { return first->Logic().TablesRead() == 2; })) << m_sim->Log();
    ASSERT_TRUE(frame.Commands().Execute(Cmd::kGalvoCalibration));
    EXPECT_TRUE(PumpUntil([&] { return first.isNull(); }, 2000)) << "each use makes a new window";
    auto* calibration = qobject_cast<CGalvoCaliGraphics*>(frame.ToolWindows().Window(Cmd::kGalvoCalibration));
    ASSERT_NE(calibration, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return calibration->Logic().TablesRead() == 2; }));
    // The window reads upload.cfg from the current folder, the temporary one set in SetUp.
    EXPECT_EQ(calibration->Logic().Path(), QDir(m_folder.path()).filePath(QStringLiteral("upload.cfg")));
}

TEST_F(GalvoToolShellTest, VectorGraphicGeneratesAFigureIntoAnEditorThatDownloads)
{
    CVerUdaApp app(m_prompter, m_chooser, AssembledAppOptions(m_folder.path()));
    ASSERT_TRUE(app.Startup());
    CMainFrame& frame = *app.MainFrame();
    auto* list = qobject_cast<CTreePane*>(frame.Pane(PaneId::List));
    ASSERT_NE(list, nullptr);

    bool asked = false;
    bool generated = false;
    // The inner OnModal is queued from inside the first dialog, so its timer runs only after
    // accept closes that dialog and the generator's modal loop starts.
    OnModal<CNewProgramDlg>(
        [&](CNewProgramDlg& dialog) {
            EXPECT_TRUE(dialog.GraphicButton()->isEnabled());
            dialog.NumberEdit()->setText(QStringLiteral("12"));
            // Program number 12 together with the graphic option makes the list open the
            // generator.
            dialog.GraphicButton()->setChecked(true);
            // The generator comes up once this dialog is gone.
            OnModal<CCustomPictrue>(
                [](CCustomPictrue& generator) {
                    EXPECT_EQ(generator.Logic().ProgramNumber(), 12);
                    // Button 2 selects the rectangle the expected program below is built from;
                    // clicking c1562 then generates and closes the generator.
                    generator.Figures()->button(2)->click();
                    generator.findChild<QPushButton*>(QStringLiteral("c1562"))->click();
                },
                generated);
            dialog.accept();
        },
        asked);
    // NewProgram blocks through both modal dialogs, so asked and generated are already set when it
    // returns.
    list->Logic().NewProgram();
    ASSERT_TRUE(asked);
    ASSERT_TRUE(generated);

    CProgramEditors* editors = CProgramEditors::Of(frame);
    ASSERT_NE(editors, nullptr);
    CVerUdaView* editor = editors->ActiveDocument();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Title(), "prog 12");
    // Default settings but for the figure, since the generator was left untouched apart from that
    // choice.
    FigureSettings rectangle;
    rectangle.figure = Figure::Rectangle;
    EXPECT_EQ(editor->text().toStdString(), BuildFigureProgram(12, rectangle));

    // Downloads the active editor, then uploads the configuration to check that the controller
    // kept program 12.
    ASSERT_TRUE(frame.Commands().Execute(Cmd::kMotionDownload));
    ASSERT_TRUE(app.Context().Link().UploadFile("check.cfg", 0, nullptr, nullptr));
    std::ifstream uploaded(Path("check.cfg"));
    const std::string config((std::istreambuf_iterator<char>(uploaded)), std::istreambuf_iterator<char>());
    EXPECT_NE(config.find("open prog 12"), std::string::npos) << m_sim->Log();
    EXPECT_NE(config.find("G01X150.0000Y-50.0000"), std::string::npos);
}

} // namespace
