// The galvanometer tools against vek-sim through libvek.so: the correction
// tables of the configuration the controller uploads, and a generated figure
// program joining the program list and being taken by the controller.

#include "SimProcess.h"
#include "galvo/CustomPictrueLogic.h"
#include "galvo/GalvoCaliGraphicsLogic.h"
#include "link/ControllerLink.h"
#include "programs/list/DocumentHost.h"
#include "programs/list/TreeDlgLogic.h"
#include "support/TestAppContext.h"
#include "tests/galvo/CaliFixtures.h"

#include <QDir>
#include <QFile>
#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

using ::testing::HasSubstr;

// Editors as titled texts, the newest first.
class FakeDocuments : public IDocumentHost
{
public:
    // Checks the galvanometer tool logic against vek-sim through the real vek library. A
    // correction table file downloaded to the controller must come back in its uploaded
    // configuration with the same tables, and a figure generated from the program list must land
    // in an editor, in the list and on the controller. FakeDocuments stands in for the editor
    // host, keeping editors as titled texts with the newest at the front. SetUp starts the
    // simulator and opens the link; TearDown closes the link before stopping the simulator. Upload
    // fetches the controller's configuration into the context folder and returns its bytes.
    struct Editor
    {
        QString title;
        std::string text;
    };

    bool ActivateEditor(const QString& title, bool) override
    {
        // True only if an editor with that title exists; the order of editors is not changed.
        return std::any_of(editors.begin(), editors.end(), [&](const Editor& e) { return e.title == title; });
    }
    // Writes into the newest editor; front() needs at least one editor to exist.
    void SetActiveBytes(const std::string& bytes) override { editors.front().text = bytes; }
    void NewEditor(const QString& title, const std::string& bytes, int) override
    {
        // Inserted at the front, so front() is always the latest editor.
        editors.insert(editors.begin(), Editor{title, bytes});
    }
    bool OpenPlcDocument(const QString&, PlcFile) override { return false; }
    std::optional<std::string> ActiveBytes() const override
    {
        // Empty when no editor was made, otherwise the newest editor's text.
        return editors.empty() ? std::nullopt : std::optional(editors.front().text);
    }
    bool SaveIfModified(const QString&) override { return true; }
    void ReloadFromFile(const QString&) override {}

    std::vector<Editor> editors;
};

class GalvoToolSimTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (vektest::CSimProcess::Program().empty())
            GTEST_SKIP() << "vek-sim was not built";
        ::setenv("VEK_TIMEOUT_MS", "3000", 1);
        // Path("") is the context's folder; the state subfolder is handed to the simulator.
        ASSERT_TRUE(QDir(Path("")).mkpath(QStringLiteral("state")));
        sim = std::make_unique<vektest::CSimProcess>(Path("state").toStdString(),
                                                     Path("sim.log").toStdString());
        ASSERT_TRUE(sim->Start({})) << sim->Log();
        ASSERT_TRUE(link.Configure(1, CControllerLink::kCommTcp, sim->Port(), "127.0.0.1"));
        ASSERT_TRUE(link.Open());
    }

    void TearDown() override
    {
        link.Close();
        // sim is null when SetUp skipped before creating it.
        if (sim)
            sim->Stop();
    }

    QString Path(const QString& name) const { return QString::fromStdString(app.Path(name.toStdString())); }

    QByteArray Upload()
    {
        const QString path = Path("upload.cfg");
        // The file is read whatever the upload returned; a file that cannot be opened yields empty
        // bytes.
        EXPECT_TRUE(link.UploadFile(path.toUtf8().constData(), 0, nullptr, nullptr));
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The real library, unlike the unused name in the windowless tests.
    CControllerLink link{kDefaultVekLibraryName};
    CTestAppContext app{link};
    std::unique_ptr<vektest::CSimProcess> sim;
};

TEST_F(GalvoToolSimTest, TheControllersCorrectionTablesAreReadFromItsConfiguration)
{
    const QString tables = Path("tables.cfg");
    {
        QFile file(tables);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kTwoTablesConfig);
    }
    ASSERT_TRUE(link.DownloadFile(tables.toUtf8().constData(), nullptr, nullptr)) << sim->Log();
    const QByteArray uploaded = Upload();
    ASSERT_TRUE(uploaded.contains("T:D2")) << "vek-sim writes its correction tables into the configuration";

    // The same tables are parsed twice, once from the controller's configuration and once from the
    // fixture, and every point must match.
    CGalvoCaliGraphicsLogic fromController(app.Get(), Path("upload.cfg"));
    ASSERT_TRUE(fromController.Load(fromController.Path()));
    CGalvoCaliGraphicsLogic fromFile(app.Get(), tables);
    ASSERT_TRUE(fromFile.Load(fromFile.Path()));
    ASSERT_EQ(fromController.TablesRead(), 2) << uploaded.toStdString();
    // The configuration's other lines must not produce remarks.
    EXPECT_TRUE(fromController.Remarks().isEmpty()) << fromController.Report().toStdString();
    for (int slot = 0; slot < 2; ++slot) {
        const CaliTable& a = fromController.Tables()[static_cast<std::size_t>(slot)];
        const CaliTable& b = fromFile.Tables()[static_cast<std::size_t>(slot)];
        EXPECT_EQ(a.number, b.number);
        EXPECT_EQ(a.xCount, b.xCount);
        EXPECT_EQ(a.yCount, b.yCount);
        for (int p = 0; p < a.PointCount(); ++p) {
            EXPECT_EQ(a.table[static_cast<std::size_t>(p)].x, b.table[static_cast<std::size_t>(p)].x);
            EXPECT_EQ(a.table[static_cast<std::size_t>(p)].y, b.table[static_cast<std::size_t>(p)].y);
        }
    }
}

TEST_F(GalvoToolSimTest, AGeneratedFigureJoinsTheProgramListAndTheControllerTakesIt)
{
    FakeDocuments documents;
    PlcState plc;
    TreeDlgOptions options;
    options.uploadPath = Path("list-upload.cfg").toStdString();
    options.installFolder = Path("install").toStdString();
    // Create is called before NewProgram, which then adds the program under MotionNode.
    CTreeDlgLogic list(app.Get(), documents, plc, options);
    list.Create();

    int entered = 0;
    // Replaces the dialog with a fixed choice that asks for program 12.
    list.askNewProgram = [] { return NewProgramChoice{true, QStringLiteral("12"), true}; };
    // Records the number the list accepted so the generator builds that program.
    list.newProgramNumber = [&](int number) { entered = number; };
    std::string generated;
    // Replaces the generator window: builds a default rectangle for the entered number and hands
    // its text back to the list.
    list.runGenerator = [&] {
        CCustomPictrueLogic figure(app.Get(), entered);
        figure.Settings().figure = Figure::Rectangle;
        const std::optional<QString> program = figure.Generate();
        // An ASSERT here returns only from the lambda; the empty check on generated catches that
        // failure.
        ASSERT_TRUE(program);
        generated = program->toStdString();
        list.AddGeneratedProgram(*program);
    };
    list.NewProgram();

    ASSERT_FALSE(generated.empty());
    EXPECT_THAT(generated, ::testing::StartsWith("open prog 12\n"));
    ASSERT_FALSE(documents.editors.empty());
    EXPECT_EQ(documents.editors.front().title, "prog 12");
    EXPECT_EQ(documents.editors.front().text, generated);
    // ProgramSource reads program 12 from the list's own store.
    EXPECT_EQ(ProgramSource(list.Programs(), 12), generated);
    std::vector<QString> labels;
    for (const auto& child : list.MotionNode()->children)
        labels.push_back(child->text);
    EXPECT_THAT(labels, ::testing::Contains(QStringLiteral("12")));

    // Downloaded as the list downloads programs, the controller keeps it.
    ASSERT_TRUE(link.DownloadData(generated.data(), static_cast<int32_t>(generated.size()))) << sim->Log();
    const QByteArray uploaded = Upload();
    EXPECT_THAT(uploaded.toStdString(), HasSubstr("open prog 12\n"));
    EXPECT_THAT(uploaded.toStdString(), HasSubstr("G01X150.0000Y-50.0000\n"));
}

} // namespace
