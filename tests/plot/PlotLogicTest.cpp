// The plot window's logic: upload, plot on the worker, phase, files and
// measuring, on the scripted controller library.
#include "PlotTestData.h"
#include "PlotTestSupport.h"
#include "plot/base/PlotPresets.h"
#include "plot/core/PlotTexts.h"

#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Builds gathered text of count samples, each made by LaggingMotion with the two lags, with the
// optional header placed before the samples.
std::string Lagging(std::size_t count, double lag1, double lag2, const std::string& header = {})
{
    return GatheredText(
        count, [=](std::size_t i) { return LaggingMotion(i, lag1, lag2); }, header);
}

class PlotLogicTest : public PlotScriptedTest
{
protected:
    // Spies on plotReady before calling Plot, so a signal emitted during the call is still
    // counted. Gives nullopt when the worker never goes idle or when plotReady did not fire
    // exactly once; otherwise it hands over the result with TakeResult.
    std::optional<PlotResult> PlotNow(CPlotDialogLogic& logic)
    {
        QSignalSpy ready(&logic, &CPlotDialogLogic::plotReady);
        logic.Plot(1.5);
        if (!WaitIdle(logic))
            return std::nullopt;
        return ready.count() == 1 ? logic.TakeResult() : std::nullopt;
    }
};

TEST_F(PlotLogicTest, UploadTakesTheDataAndTheScalesButDoesNotPlot)
{
    // The "#1->" reply carries 4000 before the X, which becomes scale a. The "#2->" reply is a
    // bare "0", so scale b stays at 1000.
    vek.SetReply("#1->", "#1->4000X [CS1]");
    vek.SetReply("#2->", "0");
    vek.SetUploadData(Lagging(10, 0, 0));
    CPlotDialogLogic logic(context.Get());
    QSignalSpy ready(&logic, &CPlotDialogLogic::plotReady);
    // Upload only replaces the text and the scales: there is no plotReady and no prompt.
    logic.Upload();
    ASSERT_TRUE(WaitIdle(logic));
    EXPECT_EQ(logic.GatherText(), Lagging(10, 0, 0));
    EXPECT_EQ(logic.Scales().a, 4000);
    EXPECT_EQ(logic.Scales().b, 1000) << "no \"->\" in the reply";
    EXPECT_EQ(ready.count(), 0);
    EXPECT_EQ(context.Prompter().CallCount(), 0u);
}

// One failing upload: name becomes the test name, status is what vek_data_upload returns, bytes is
// the size of the scripted upload, and message is the prompt text expected.
struct UploadFailure
{
    const char* name;
    int status;
    std::size_t bytes;
    const char* message;
};

class PlotUploadFailures : public PlotLogicTest, public testing::WithParamInterface<UploadFailure>
{
};

// Each failure leaves the earlier buffer in place and shows exactly one prompt.
TEST_P(PlotUploadFailures, KeepTheBufferAndSaySo)
{
    const UploadFailure& c = GetParam();
    vek.SetStatus("vek_data_upload", c.status);
    vek.SetUploadData(std::string(c.bytes, 'x'));
    CPlotDialogLogic logic(context.Get());
    logic.SetGatherText("kept");
    logic.Upload();
    ASSERT_TRUE(WaitIdle(logic));
    EXPECT_EQ(logic.GatherText(), "kept");
    ASSERT_EQ(context.Prompter().CallCount(), 1u);
    EXPECT_EQ(context.Prompter().LastCall()->text, c.message);
}

// The cases are a nonzero status, a zero status with empty data, and 20,000,001 bytes, which is
// one byte past 20,000,000 and gives the size message instead.
INSTANTIATE_TEST_SUITE_P(Cases, PlotUploadFailures,
                         testing::Values(UploadFailure{"LinkFails", 5, 10, "Upload failure!"},
                                         UploadFailure{"NoData", 0, 0, "Upload failure!"},
                                         UploadFailure{"TooBig", 0, 20'000'001, "The data is too big!"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlotLogicTest, HeaderScalesWinOverTheControllersAndTheRunningTimeFollowsTheLastSample)
{
    vek.SetReply("#1->", "#1->500X [CS1]");
    CPlotDialogLogic logic(context.Get());
    // The header's A=4000,B=2000 must beat the controller's 500. The appended sample at t = 1234.5
    // is the last one and yields a running time of 1235.
    logic.SetGatherText(Lagging(100, 0, 0, "A=4000,B=2000\n") + SampleLine({.t = 1234.5}));
    const auto result = PlotNow(logic);
    ASSERT_TRUE(result);
    EXPECT_EQ(logic.Scales().a, 4000);
    EXPECT_EQ(logic.Scales().b, 2000);
    EXPECT_EQ(logic.RunningTime(), 1235);

    // The same samples with no header line, so scale a returns to the controller's reply.
    logic.SetGatherText(Lagging(100, 0, 0));
    ASSERT_TRUE(PlotNow(logic));
    EXPECT_EQ(logic.Scales().a, 500) << "without a header the controller's";
}

TEST_F(PlotLogicTest, UsePhaseWithBothDelaysZeroEstimatesThemFirst)
{
    CPlotDialogLogic logic(context.Get());
    // Actual positions lag the command by 2.0 and 3.0 samples on the two axes.
    logic.SetGatherText(Lagging(1000, 2.0, 3.0));
    PlotFields fields;
    fields.selection = FindPlotPreset("FollorError")->selection;
    fields.unit = PlotUnit::Count;
    fields.usePhase = true;
    logic.SetFields(fields);
    QSignalSpy ready(&logic, &CPlotDialogLogic::plotReady);
    // With both delays at zero, UsePhaseClicked first estimates them and then plots once. The
    // estimates come out as the negated lags, -2 and -3.
    logic.UsePhaseClicked(1.5);
    ASSERT_TRUE(WaitIdle(logic));
    ASSERT_EQ(ready.count(), 1);
    EXPECT_EQ(logic.Fields().delay1, -2.0) << "the actual follows late";
    EXPECT_EQ(logic.Fields().delay2, -3.0);
    const auto result = logic.TakeResult();
    ASSERT_TRUE(result);
    // The following errors with the lag taken out: 0 wherever the shifted
    // sample exists (and 0 beyond).
    const auto polylines = result->drawing.Polylines();
    ASSERT_FALSE(polylines.empty());
    for (const double y : result->drawing.Polyline(polylines.front()).ys)
        EXPECT_EQ(y, 0.0);

    // A second plot keeps the delays and estimates nothing.
    fields = logic.Fields();
    // A nonzero delay1 means no estimate is made, so the value set here survives the plot.
    fields.delay1 = 1.0;
    logic.SetFields(fields);
    ASSERT_TRUE(PlotNow(logic));
    EXPECT_EQ(logic.Fields().delay1, 1.0);
}

TEST_F(PlotLogicTest, FortyThousandSamplesDrawAsThreePolylinesPerCurve)
{
    CPlotDialogLogic logic(context.Get());
    logic.SetGatherText(Lagging(40000, 2.0, 0));
    PlotFields fields;
    fields.selection = FindPlotPreset("#1Position")->selection;
    logic.SetFields(fields);
    const auto result = PlotNow(logic);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->polylines1, 3u);
    EXPECT_EQ(result->polylines2, 3u);
    std::vector<std::size_t> counts;
    for (const auto handle : result->drawing.Polylines())
        counts.push_back(result->drawing.Polyline(handle).VertexCount());
    // Curve 1's three pieces come first, then curve 2's. Each 40,000-sample curve splits as 15000
    // + 15000 + 10002 vertices, which is two vertices more than the sample count.
    EXPECT_EQ(counts, (std::vector<std::size_t>{15000, 15000, 10002, 15000, 15000, 10002}));
    EXPECT_TRUE(result->overTime);
    EXPECT_EQ(result->annotations.curve1Label, "#1 CmdPos [mm]");
    EXPECT_EQ(result->annotations.horizontalLabel, "Time [ms]");
}

TEST_F(PlotLogicTest, CancelKeepsThePreviousPlot)
{
    CPlotDialogLogic logic(context.Get());
    // 400,000 samples keep the worker busy long enough for the immediate Cancel to land before any
    // result. With no earlier plot, HasPlot stays false, and the last status is the cancelled
    // text.
    logic.SetGatherText(Lagging(400000, 0, 0));
    QSignalSpy ready(&logic, &CPlotDialogLogic::plotReady);
    QSignalSpy status(&logic, &CPlotDialogLogic::statusChanged);
    logic.Plot(1.5);
    logic.Cancel();
    ASSERT_TRUE(WaitIdle(logic));
    EXPECT_EQ(ready.count(), 0);
    EXPECT_FALSE(logic.HasPlot());
    EXPECT_EQ(status.last().at(0).toString(), PlotTexts().Text(PlotText::kCancelled));
}

TEST_F(PlotLogicTest, AnUploadAndPlotAskedForWhileAPlotRunsFollowsIt)
{
    // A test run that ends while the engineer's own plot is still being read.
    vek.SetUploadData(Lagging(300, 0, 0));
    CPlotDialogLogic logic(context.Get());
    // 200,000 samples make the first plot still running when UploadThenPlot is called, so that
    // request must wait behind it.
    logic.SetGatherText(Lagging(200000, 0, 0));
    QSignalSpy ready(&logic, &CPlotDialogLogic::plotReady);
    logic.Plot(1.5);
    ASSERT_TRUE(logic.IsBusy());
    logic.UploadThenPlot(1.5);
    // Two plotReady signals are needed, one per plot, with a 30 s allowance because the first plot
    // is large.
    ASSERT_TRUE(PumpUntil([&] { return ready.count() == 2 && !logic.IsBusy(); }, 30000))
        << "plots: " << ready.count();
    EXPECT_EQ(logic.GatherText(), Lagging(300, 0, 0));
    // The text now holds the 300 uploaded samples, and the last of them gives a running time of
    // 299.
    EXPECT_EQ(logic.RunningTime(), 299);
    EXPECT_EQ(context.Prompter().CallCount(), 0u);
}

TEST_F(PlotLogicTest, ImportPlotsTheFileAndAFailedOneChangesNothing)
{
    CPlotDialogLogic logic(context.Get());
    PlotFields fields;
    fields.delay1 = 5;
    fields.usePhase = true;
    logic.SetFields(fields);
    logic.SetGatherText("kept");
    // A path that does not exist makes the import fail. The failure is already visible right after
    // ImportData returns, without waiting on the worker.
    context.chooser.Script({QString::fromStdString(context.Path("missing.txt"))});
    logic.ImportData(1.5);
    EXPECT_EQ(logic.GatherText(), "kept");
    EXPECT_EQ(context.Prompter().LastCall()->text, "Import data failed!");
    // The delays and the phase flag are reset even though the file never loads.
    EXPECT_EQ(logic.Fields().delay1, 0.0) << "the delays are cleared first";
    EXPECT_FALSE(logic.Fields().usePhase);

    const std::string path = context.Path("PlotData.txt");
    {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString("A=4000,B=2000\n" + Lagging(50, 0, 0)));
    }
    context.chooser.Script({QString::fromStdString(path)});
    QSignalSpy ready(&logic, &CPlotDialogLogic::plotReady);
    logic.ImportData(1.5);
    ASSERT_TRUE(WaitIdle(logic));
    EXPECT_EQ(ready.count(), 1);
    EXPECT_EQ(logic.Scales().a, 4000);
}

TEST_F(PlotLogicTest, ExportWritesTheScalesInFrontOfTheText)
{
    CPlotDialogLogic logic(context.Get());
    // Without scripted replies the scales come out as 1000 and 1000, and the export writes them as
    // its first line.
    logic.ReadAxisScales();
    logic.SetGatherText(Lagging(3, 0, 0));
    const std::string path = context.Path("out.txt");
    context.chooser.Script({QString::fromStdString(path)});
    logic.ExportData();
    EXPECT_EQ(context.Prompter().LastCall()->text, "Save data success!");
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), "A=1000,B=1000\n" + Lagging(3, 0, 0));

    // A folder that does not exist makes the save fail, and the prompt uses the error icon.
    context.chooser.Script({QString::fromStdString(context.Path("no/such/folder/out.txt"))});
    logic.ExportData();
    EXPECT_EQ(context.Prompter().LastCall()->icon, PromptIcon::Error);
}

TEST_F(PlotLogicTest, DifferentTimeIsThePickedDistanceOverTheTimeFactor)
{
    CPlotDialogLogic logic(context.Get());
    logic.SetGatherText(Lagging(101, 0, 0));
    ASSERT_TRUE(PlotNow(logic));
    // Picks are given in plot units, that is time multiplied by TimeFactor, and DifferentTime
    // divides the distance back out.
    const double k = logic.TimeFactor();
    logic.PointPicked(10 * k); // not measuring: ignored
    logic.StartMeasuring();
    logic.PointPicked(20 * k);
    // The picks at 20 and 70 are 50 apart.
    logic.PointPicked(70 * k);
    EXPECT_NEAR(logic.DifferentTime(), 50.0, 1e-9);
    logic.PointPicked(65 * k); // replaces the first
    // The pick at 65 replaces the pick at 20, so the distance is |70 − 65| = 5.
    EXPECT_NEAR(logic.DifferentTime(), 5.0, 1e-9);
}

TEST_F(PlotLogicTest, CsvExportRunsOnTheWorkerAfterAPlot)
{
    CPlotDialogLogic logic(context.Get());
    logic.SetGatherText(Lagging(20, 0, 0));
    // Before any plot, ExportCsv starts no work on the worker.
    logic.ExportCsv();
    EXPECT_FALSE(logic.IsBusy()) << "nothing plotted yet";
    ASSERT_TRUE(PlotNow(logic));
    const std::string path = context.Path("s.csv");
    context.chooser.Script({QString::fromStdString(path)});
    logic.ExportCsv();
    ASSERT_TRUE(WaitIdle(logic));
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // 20 samples give 21 newlines, one more than the number of samples.
    EXPECT_EQ(file.readAll().count('\n'), 21);
}

} // namespace
