// The plot window's logic against vek-sim through the real controller
// library: gathering while motor 1 moves, upload and "#1Position" show the
// commanded and the actual motion; a minute of gathering uploads and plots
// whole.
#include "SimProcess.h"
#include "app/base/DecimalText.h"
#include "link/ControllerLink.h"
#include "plot/base/PlotPresets.h"
#include "plot/core/PlotDialogLogic.h"
#include "support/PumpEvents.h"
#include "support/TestAppContext.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The fixture runs vek-sim as its own process and talks to it over TCP through the real controller
// link.
class PlotSimTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // GTEST_SKIP in SetUp skips the test when no simulator program was built.
        if (vektest::CSimProcess::Program().empty())
            GTEST_SKIP() << "vek-sim was not built";
        ::setenv("VEK_TIMEOUT_MS", "5000", 1);
        ASSERT_TRUE(m_folder.isValid());
        QDir(m_folder.path()).mkpath(QStringLiteral("state"));
        // The simulator's state folder and log lie in the temporary folder and go with it.
        m_sim = std::make_unique<vektest::CSimProcess>(Path("state"), Path("sim.log"));
        // On failure the simulator's log is printed.
        ASSERT_TRUE(m_sim->Start()) << m_sim->Log();
        ASSERT_TRUE(link.Configure(1, CControllerLink::kCommTcp, m_sim->Port(), "127.0.0.1"));
        ASSERT_TRUE(link.Open());
        // Puts motors 1 and 2 in coordinate system 1 with 2000 counts on X and 1000 on Y; the jog
        // test relies on 2000 counts per mm.
        Ask("&1");
        Ask("#1->2000X");
        Ask("#2->1000Y");
    }

    std::string Path(const char* name) const { return QDir(m_folder.path()).filePath(name).toStdString(); }

    // A failed query fails the test through EXPECT but still returns the reply, so the caller goes
    // on.
    std::string Ask(const std::string& command)
    {
        std::string reply;
        EXPECT_TRUE(link.Query(command, reply, 256)) << command;
        return reply;
    }

    // Uploads and plots with a preset; the result, or nothing when either failed.
    std::optional<PlotResult> UploadAndPlot(CPlotDialogLogic& logic, const char* preset)
    {
        // An upload that times out or brings no text counts as a failure. The spy is made after
        // the upload but before ApplyPreset, so exactly one plotReady from the plot is expected.
        logic.Upload();
        if (!PumpUntil([&] { return !logic.IsBusy(); }, 30000) || logic.GatherText().empty())
            return std::nullopt;
        QSignalSpy ready(&logic, &CPlotDialogLogic::plotReady);
        logic.ApplyPreset(FindPlotPreset(preset)->buttonId, 1.5);
        if (!PumpUntil([&] { return !logic.IsBusy(); }, 60000) || ready.count() != 1)
            return std::nullopt;
        return logic.TakeResult();
    }

    // The layer's polylines are joined in drawing order; each after the first starts on the point
    // the previous one ended on, so its first y is skipped. A missing layer gives an empty list.
    static std::vector<double> CurveYs(const PlotResult& result, const char* layer)
    {
        std::vector<double> ys;
        const auto handle = result.drawing.FindLayer(layer);
        for (const auto polyline : result.drawing.Polylines()) {
            const auto view = result.drawing.Polyline(polyline);
            if (handle && view.layer == *handle)
                ys.insert(ys.end(), view.ys.begin() + (ys.empty() ? 0 : 1), view.ys.end());
        }
        return ys;
    }

    QTemporaryDir m_folder;
    std::unique_ptr<vektest::CSimProcess> m_sim;
    CControllerLink link;
    CTestAppContext context{link};
};

TEST_F(PlotSimTest, AJogGatheredAndUploadedPlotsTheCommandedAndTheActualMotion)
{
    // Gathering starts before the jog; 20000 counts at 2000 counts per mm is the 10 mm the
    // commanded curve must reach.
    Ask("gatgat");
    Ask("#1J=20000"); // 10 mm at 2000 counts per mm
    // Polls up to 10 s until M105 reads nonzero, then 100 ms more so the gathering covers the
    // settled end.
    ASSERT_TRUE(PumpUntil([&] { return ReadDecimalLong(Ask("M105")) != 0; }, 10000)) << "in position";
    PumpFor(100);
    Ask("endgat");
    // The actual position in counts after gathering ends, which the actual curve's last value must
    // match in mm.
    const double actualAtEnd = ReadDecimalDouble(Ask("#1P"));

    CPlotDialogLogic logic(context.Get());
    const auto result = UploadAndPlot(logic, "#1Position");
    ASSERT_TRUE(result);
    EXPECT_EQ(logic.Scales().a, 2000);
    // Layer1 carries the commanded curve and Layer2 the actual one, each with one value per
    // sample.
    const std::vector<double> commanded = CurveYs(*result, "Layer1");
    const std::vector<double> actual = CurveYs(*result, "Layer2");
    ASSERT_EQ(commanded.size(), result->samples);
    ASSERT_EQ(actual.size(), result->samples);
    ASSERT_GT(result->samples, 100u);
    // The command rises from 0 to 10 mm without going back; the actual
    // position follows it behind and ends where the controller says.
    EXPECT_NEAR(commanded.front(), 0.0, 0.01); // the move may start with the first sample
    EXPECT_NEAR(commanded.back(), 10.0, 1e-9);
    for (std::size_t i = 1; i < commanded.size(); ++i)
        ASSERT_GE(commanded[i], commanded[i - 1]) << i;
    // Counts over 2000 per mm: the curve ends where the controller says, within 0.01 mm.
    EXPECT_NEAR(actual.back(), actualAtEnd / 2000.0, 0.01);
    const std::size_t middle = commanded.size() / 2;
    // At the middle sample the move is under way: the actual position has left zero but lags the
    // command.
    EXPECT_LT(actual[middle], commanded[middle]) << "the actual motion lags while moving";
    EXPECT_GT(actual[middle], 0.0);
}

TEST_F(PlotSimTest, AMinuteOfGatheringUploadsAndPlotsWhole)
{
    Ask("gatgat");
    // Six 10-second stretches, each reversing both jogs, add up to about a minute of gathering.
    for (int i = 0; i < 6; ++i) {
        Ask(i % 2 == 0 ? "#1J+" : "#1J-");
        Ask(i % 2 == 0 ? "#2J-" : "#2J+");
        PumpFor(10000);
    }
    Ask("#1J/");
    Ask("#2J/");
    Ask("endgat");

    CPlotDialogLogic logic(context.Get());
    const auto result = UploadAndPlot(logic, "Track");
    ASSERT_TRUE(result);
    // At least 59000 samples and 59000 ms of running time for about 60 s of gathering.
    EXPECT_GE(result->samples, 59000u);
    EXPECT_GE(logic.RunningTime(), 59000);
    EXPECT_FALSE(result->overTime);
    // The expected count assumes polylines of up to 15000 points, each after the first starting on
    // the previous one's last point: 60000 samples give 59998 / 14999 + 1 = 5.
    const std::size_t expectedPolylines = (result->samples - 2) / 14999 + 1;
    EXPECT_EQ(result->polylines1, expectedPolylines);
    EXPECT_EQ(CurveYs(*result, "Layer1").size(), result->samples) << "every sample drawn";
}

} // namespace
