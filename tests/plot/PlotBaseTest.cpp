// The plot's reading of gathered text and the values it derives, without Qt.
#include "PlotTestData.h"
#include "plot/base/DelayEstimation.h"
#include "plot/base/GatherTextReader.h"
#include "plot/base/PlotCurves.h"
#include "plot/base/PlotDataFile.h"
#include "plot/base/PlotQuantities.h"
#include "plot/base/PolylineSplit.h"
#include "plot/base/SampleCsv.h"
#include "support/DecimalCommaLocale.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// These lines carry all nine letters. kNoT has q in place of t, which makes it a line the reader
// does not take as a sample.
const char* const kLine1 = "X=1,Y=2,U=3,V=4,x=5,y=6,u=7,v=8,t=0\n";
const char* const kLine2 = "X=2,Y=3,U=4,V=5,x=6,y=7,u=8,v=9,t=1\n";
const char* const kNoT = "X=3,Y=4,U=5,V=6,x=7,y=8,u=9,v=10,q=2\n";

// endLine is the one-based number of the line that ended the reading, and 0 when the text ran out.
struct ReadCase
{
    const char* name;
    std::string text;
    std::size_t samples;
    GatherReadEnd end;
    std::size_t endLine;
    std::int32_t scaleA;
    std::int32_t scaleB;
};

class GatherTextReading : public testing::TestWithParam<ReadCase>
{
};

TEST_P(GatherTextReading, ReadsSamplesUpToTheFirstOtherLine)
{
    const ReadCase& c = GetParam();
    const GatherReadResult result = ReadGatherText(c.text);
    EXPECT_EQ(result.samples.Size(), c.samples);
    EXPECT_EQ(result.end, c.end);
    EXPECT_EQ(result.endLine, c.endLine);
    EXPECT_EQ(result.samples.headerScaleA, c.scaleA);
    EXPECT_EQ(result.samples.headerScaleB, c.scaleB);
    // Each derived channel must hold one value per sample.
    for (const auto& derived : result.samples.derived)
        EXPECT_EQ(derived.size(), c.samples);
}

// A header line sets both scales and a later header replaces them. A zero in either scale gives 0
// for both. A last line without a line end still counts, CR LF line ends are read, and a blank
// line ends the reading like any other non-sample line. "XYUVxyuvt" counts as one sample because
// every letter is present.
INSTANTIATE_TEST_SUITE_P(
    Lines, GatherTextReading,
    testing::Values(ReadCase{"ThirdLineWithoutT", std::string(kLine1) + kLine2 + kNoT + kLine1, 2,
                             GatherReadEnd::OtherLine, 3, 0, 0},
                    ReadCase{"HeaderGivesScales", std::string("A=4000,B=2000\n") + kLine1 + kLine2, 2,
                             GatherReadEnd::EndOfText, 0, 4000, 2000},
                    ReadCase{"HeaderWithZeroGivesNone", std::string("A=4000,B=0\n") + kLine1, 1,
                             GatherReadEnd::EndOfText, 0, 0, 0},
                    ReadCase{"LastHeaderCounts", std::string("A=1,B=2\n") + kLine1 + "A=30,B=40\n" + kLine2,
                             2, GatherReadEnd::EndOfText, 0, 30, 40},
                    ReadCase{"NoFinalLineEnd", std::string(kLine1) + "X=1,Y=2,U=3,V=4,x=5,y=6,u=7,v=8,t=9", 2,
                             GatherReadEnd::EndOfText, 0, 0, 0},
                    ReadCase{"BlankLineEnds", std::string(kLine1) + "\n" + kLine2, 1,
                             GatherReadEnd::OtherLine, 2, 0, 0},
                    ReadCase{"Empty", "", 0, GatherReadEnd::EndOfText, 0, 0, 0},
                    ReadCase{"WindowsLineEnds", "A=10,B=20\r\nX=1,Y=2,U=3,V=4,x=5,y=6,u=7,v=8,t=0\r\n", 1,
                             GatherReadEnd::EndOfText, 0, 10, 20},
                    ReadCase{"LettersAtTheEndOfTheLine", "XYUVxyuvt", 1, GatherReadEnd::EndOfText, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Traced: the first x is at the start and two characters on sits "=", so x gives 0, while X's
// value starts at "+1.5e3". Y's leading blank, U's ".25", u's overflow to HUGE_VAL and v's
// underflow to 0 match what strtod gives. V=abc gives 0, and t takes 3 from its first occurrence,
// not the later "tt=9".
TEST(GatherTextReader, TakesEachValueTwoCharactersAfterTheFirstOccurrenceOfItsLetter)
{
    // Letters next to each other, signs, exponents, blanks and a value that
    // does not start a number.
    const GatherReadResult result =
        ReadGatherText("xX=+1.5e3,Y= -2,U=.25,V=abc,y=7,u=1e999,v=-1e-999,t=3 tt=9\n");
    ASSERT_EQ(result.samples.Size(), 1u);
    const GatherSamples& s = result.samples;
    EXPECT_EQ(s[Channel::CmdPos1][0], 0.0); // "x" is followed by "X=": no number two characters on
    EXPECT_EQ(s[Channel::ActPos1][0], 1500.0);
    EXPECT_EQ(s[Channel::ActPos2][0], -2.0);
    EXPECT_EQ(s[Channel::ActVel1][0], 0.25);
    EXPECT_EQ(s[Channel::ActVel2][0], 0.0);
    EXPECT_EQ(s[Channel::CmdPos2][0], 7.0);
    EXPECT_EQ(s[Channel::CmdVel1][0], HUGE_VAL);
    EXPECT_EQ(s[Channel::CmdVel2][0], 0.0);
    EXPECT_EQ(s[Channel::Time][0], 3.0);
}

TEST(GatherTextReader, StopsAtTheSampleLimit)
{
    const std::string text = GatheredText(10, [](std::size_t i) { return LaggingMotion(i, 0, 0); });
    const GatherReadResult result = ReadGatherText(text, {}, 4);
    EXPECT_EQ(result.samples.Size(), 4u);
    EXPECT_EQ(result.end, GatherReadEnd::SampleLimit);
    EXPECT_EQ(result.samples[Channel::Time][3], 3.0);
}

TEST(GatherTextReader, ACancelledReadingStopsEarly)
{
    const std::string text = GatheredText(100'000, [](std::size_t i) { return LaggingMotion(i, 0, 0); });
    // The stop is requested before reading begins; the test only requires that fewer than all the
    // samples are read.
    std::stop_source stop;
    stop.request_stop();
    const GatherReadResult result = ReadGatherText(text, {stop.get_token(), {}});
    EXPECT_EQ(result.end, GatherReadEnd::Cancelled);
    EXPECT_LT(result.samples.Size(), 100'000u);
}

// U's forward differences over t, which is in ms, are multiplied by 1000: (2−0)/1 gives 2000,
// (8−2)/2 gives 3000, and the last sample repeats 3000. A single sample has no difference and
// gives 0.
TEST(SampleDerivatives, ForwardDifferencesPerSecondAndTheLastRepeated)
{
    GatherSamples s = ReadGatherText("X=0,Y=0,U=0,V=0,x=0,y=0,u=0,v=0,t=0\n"
                                     "X=0,Y=0,U=2,V=0,x=0,y=0,u=0,v=0,t=1\n"
                                     "X=0,Y=0,U=8,V=0,x=0,y=0,u=0,v=0,t=3\n")
                          .samples;
    EXPECT_EQ(s[Derived::ActAcc1], (std::vector<double>{2000, 3000, 3000}));
    GatherSamples single = ReadGatherText(kLine1).samples;
    EXPECT_EQ(single[Derived::CmdAcc1], std::vector<double>{0.0});
}

// One sample with X = 1000, x = 990, Y = 400, y = 397.
GatherSamples ErrorSample()
{
    return ReadGatherText("X=1000,Y=400,U=0,V=0,x=990,y=397,u=0,v=0,t=0\n").samples;
}

struct ErrorCase
{
    PlotUnit unit;
    AxisScales scales;
    double folErr1;
    double folErr2;
    double trackErr;
};

class FollowingErrors : public testing::TestWithParam<ErrorCase>
{
};

// Traced: the following errors are X−x = 10 and Y−y = 3 counts, and the track error is their
// hypot, 10.4403. In millimetres each divides by its motor's scale: 10/1000 = 0.01, or 10/4000 =
// 0.0025 and 3/2000 = 0.0015.
TEST_P(FollowingErrors, InCountsAndMillimetres)
{
    const ErrorCase& c = GetParam();
    const GatherSamples samples = ErrorSample();
    const CQuantityReader reader(samples, c.unit, c.scales);
    EXPECT_DOUBLE_EQ(reader.VerticalValue(Vertical::kFolErr1, 0), c.folErr1);
    EXPECT_DOUBLE_EQ(reader.VerticalValue(Vertical::kFolErr2, 0), c.folErr2);
    EXPECT_NEAR(reader.VerticalValue(Vertical::kTrackErr, 0), c.trackErr, 1e-5 * c.trackErr);
}

INSTANTIATE_TEST_SUITE_P(
    Units, FollowingErrors,
    testing::Values(ErrorCase{PlotUnit::Count, {1000, 1000}, 10, 3, 10.4403},
                    ErrorCase{PlotUnit::Millimetre, {1000, 1000}, 0.01, 0.003, 0.0104403},
                    ErrorCase{
                        PlotUnit::Millimetre, {4000, 2000}, 0.0025, 0.0015, std::hypot(0.0025, 0.0015)}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// X, Y and U divide by 4000, 2000 and 4000, giving 1, 1 and 2, while t stays 12.
TEST(QuantityReader, MillimetresDivideEachMotorByItsOwnScaleButNeverTheTime)
{
    const GatherSamples samples = ReadGatherText("X=4000,Y=2000,U=8000,V=0,x=0,y=0,u=0,v=0,t=12\n").samples;
    const CQuantityReader reader(samples, PlotUnit::Millimetre, {4000, 2000});
    EXPECT_EQ(reader.VerticalValue(Vertical::kActPos1, 0), 1.0);
    EXPECT_EQ(reader.VerticalValue(Vertical::kActPos2, 0), 1.0);
    EXPECT_EQ(reader.VerticalValue(Vertical::kActVel1, 0), 2.0);
    EXPECT_EQ(reader.HorizontalValue(Horizontal::ActPos2, 0), 1.0);
    EXPECT_EQ(reader.HorizontalValue(Horizontal::Time, 0), 12.0);
}

// Motor 1's actual position is its command 2 samples late (the following
// error is -100 counts). "Use Phase" reads the actual position of sample
// i - h beside the command of sample i, h the delay in samples (rounded half
// away from zero), and 0 where that sample does not exist.
struct LagCase
{
    const char* name;
    double delayMs;
    std::vector<double> folErr1; // samples 0 to 5 of 6
};

class PhaseUse : public testing::TestWithParam<LagCase>
{
};

// LagInSamples turns the delay in ms into samples. A negative lag reads later actual samples, and
// wherever the shifted sample falls outside the set the error is 0. For -1.4: the lag rounds to
// -1, X[i+1] − x[i] = −50, and sample 5 gives 0 because there is no X[6].
TEST_P(PhaseUse, ReadsTheActualPositionDelaySamplesBeforeAndZeroOutsideTheSamples)
{
    const LagCase& c = GetParam();
    const GatherSamples samples =
        ReadGatherText(GatheredText(6, [](std::size_t i) { return LaggingMotion(i, 2.0, 0); })).samples;
    const SampleLag lag{true, LagInSamples(samples, c.delayMs), 0};
    const CQuantityReader reader(samples, PlotUnit::Count, {}, lag);
    std::vector<double> folErr;
    for (std::size_t i = 0; i < samples.Size(); ++i)
        folErr.push_back(reader.VerticalValue(Vertical::kFolErr1, i));
    EXPECT_EQ(folErr, c.folErr1);
}

INSTANTIATE_TEST_SUITE_P(
    Delays, PhaseUse,
    testing::Values(LagCase{"NoDelay", 0, {-100, -100, -100, -100, -100, -100}},
                    // A typed 2.0 at 1 ms samples: X[i - 2] - x[i], samples 0 and 1 show 0.
                    LagCase{"TypedTwoReadsTwoSamplesBefore", 2.0, {0, 0, -200, -200, -200, -200}},
                    // The delay this motion estimates: the actual lines up with the command.
                    LagCase{"MinusTwoLinesTheLateActualUp", -2.0, {0, 0, 0, 0, 0, 0}},
                    LagCase{"MinusOnePointFourRoundsToOne", -1.4, {-50, -50, -50, -50, -50, 0}},
                    LagCase{"MinusTwoPointFiveRoundsHalfAway", -2.5, {50, 50, 50, 0, 0, 0}},
                    LagCase{"TwoPointFiveRoundsHalfAway", 2.5, {0, 0, 0, -250, -250, -250}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhaseUse, ShiftsTheSecondCurvesActualPositionAndTheTrackErrorByAxisOnesDelay)
{
    // Motor 1 2 ms late, motor 2 on time; the delays -2 and 0 samples.
    const GatherSamples samples =
        ReadGatherText(GatheredText(6, [](std::size_t i) { return LaggingMotion(i, 2.0, 0); })).samples;
    // A third argument of true asks for curve 2's shifted value. The unshifted X[1] = −50 shows
    // that LaggingMotion extends the line back before sample 0.
    const CQuantityReader reader(samples, PlotUnit::Count, {}, SampleLag{true, -2, 0});
    EXPECT_EQ(reader.VerticalValue(Vertical::kFolErr1, 4), 0.0) << "X[6] does not exist";
    EXPECT_EQ(reader.VerticalValue(Vertical::kFolErr2, 4), 0.0);
    EXPECT_EQ(reader.VerticalValue(Vertical::kActPos1, 1, true), 50.0 * 1); // X[3] = x[1]
    EXPECT_EQ(reader.VerticalValue(Vertical::kActPos1, 1), -50.0);          // unshifted on curve 1
    EXPECT_EQ(reader.VerticalValue(Vertical::kActPos1, 5, true), 0.0);
    EXPECT_EQ(reader.VerticalValue(Vertical::kActPos2, 1, true), 20.0); // motor 2 by its own delay
    // Y[i + 2] - y[i] = 40 beside X[i + 2] - x[i] = 0: axis 1's delay for both.
    EXPECT_DOUBLE_EQ(reader.VerticalValue(Vertical::kTrackErr, 1), 40.0);
    EXPECT_EQ(reader.VerticalValue(Vertical::kTrackErr, 4), 0.0);
}

struct DelayCase
{
    double late1; // ms the actual position follows the command
    double late2;
};

class DelayEstimation : public testing::TestWithParam<DelayCase>
{
};

// The estimate is minus the lateness. Applied as a lag, it must keep the errors, over the middle
// seven eighths of the samples, within half a sample's step: 25 counts for motor 1 and 10 for
// motor 2. That margin covers rounding the fractional 0.5 and 1.25 ms.
TEST_P(DelayEstimation, AnActualThatFollowsLateGivesMinusItsDelayWhichUsePhaseLinesUp)
{
    const DelayCase& c = GetParam();
    const GatherSamples samples = ReadGatherText(GatheredText(1000, [&](std::size_t i) {
                                      return LaggingMotion(i, c.late1, c.late2);
                                  })).samples;
    const PhaseDelays delays = EstimatePhaseDelays(samples);
    EXPECT_EQ(delays.axis1, -c.late1);
    EXPECT_EQ(delays.axis2, -c.late2);

    const SampleLag lag{true, LagInSamples(samples, delays.axis1), LagInSamples(samples, delays.axis2)};
    const CQuantityReader reader(samples, PlotUnit::Count, {}, lag);
    for (std::size_t i = samples.Size() / 16; i < samples.Size() - samples.Size() / 16; ++i) {
        ASSERT_NEAR(reader.VerticalValue(Vertical::kFolErr1, i), 0.0, 50.0 * 0.5 + 1e-9) << i;
        ASSERT_NEAR(reader.VerticalValue(Vertical::kFolErr2, i), 0.0, 20.0 * 0.5 + 1e-9) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Lags, DelayEstimation,
                         testing::Values(DelayCase{2.0, 2.0}, DelayCase{2.0, 3.0}, DelayCase{0.5, 1.25}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// Samples without motion, where only t rises, give 0 for both axes, and so does an empty sample
// set.
TEST(DelayEstimation, WithoutMotionThereIsNoDelay)
{
    const GatherSamples still = ReadGatherText(GatheredText(500, [](std::size_t i) {
                                    SampleLineValues s;
                                    s.t = static_cast<double>(i);
                                    return s;
                                })).samples;
    const PhaseDelays delays = EstimatePhaseDelays(still);
    EXPECT_EQ(delays.axis1, 0.0);
    EXPECT_EQ(delays.axis2, 0.0);
    EXPECT_EQ(EstimatePhaseDelays(GatherSamples{}).axis1, 0.0);
}

struct SplitCase
{
    std::size_t vertices;
    std::vector<VertexRange> ranges;
};

class PolylineSplitting : public testing::TestWithParam<SplitCase>
{
};

// Traced for 40000: each range holds at most 15000 vertices and starts on the previous range's
// last vertex, so each range after the first adds 14999 new ones: 0–14999, 14999–29998, then
// 29998–39999 with 10002 vertices.
TEST_P(PolylineSplitting, StartsEachPolylineAtTheLastVertexOfTheOneBefore)
{
    EXPECT_EQ(SplitPolyline(GetParam().vertices), GetParam().ranges);
}

INSTANTIATE_TEST_SUITE_P(Counts, PolylineSplitting,
                         testing::Values(SplitCase{40000, {{0, 15000}, {14999, 15000}, {29998, 10002}}},
                                         SplitCase{0, {}}, SplitCase{1, {{0, 1}}},
                                         SplitCase{15000, {{0, 15000}}},
                                         SplitCase{15001, {{0, 15000}, {14999, 2}}}),
                         [](const auto& info) { return "Vertices" + std::to_string(info.param.vertices); });

// The per-test folder is named by the test and the process id and cleared first, so leftovers from
// an earlier run do not count; TearDown removes it.
class PlotFiles : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder =
            fs::temp_directory_path() /
            ("veruda-plot-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }
    std::string Path(const char* name) const { return (m_folder / name).string(); }

    fs::path m_folder;
};

// The scales a plot uses come from the gathered text's own header when it has
// one, else from the controller; the export writes them in front.
struct ExportCase
{
    const char* name;
    std::string gatheredHeader;
    AxisScales controller;
    AxisScales plotted;
};

// One folder per case name and process id, removed in TearDown.
class PlotExport : public testing::TestWithParam<ExportCase>
{
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() /
                   ("veruda-plot-export-" + std::string(GetParam().name) + "-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }
    fs::path m_folder;
};

// Scales come from the gathered header when there is one, otherwise from the controller. After
// writing and reading the file back, the imported text must carry those scales in its own header
// and give the same channels and curves.
TEST_P(PlotExport, ThenImportReproducesThePlotAndTheScales)
{
    const ExportCase& c = GetParam();
    const std::string gathered = GatheredText(
        40000, [](std::size_t i) { return LaggingMotion(i, 2.0, 1.0); }, c.gatheredHeader);
    const GatherSamples before = ReadGatherText(gathered).samples;
    const AxisScales scales =
        before.HasHeaderScales() ? AxisScales{before.headerScaleA, before.headerScaleB} : c.controller;
    ASSERT_EQ(scales.a, c.plotted.a);
    const std::string path = (m_folder / "PlotData.txt").string();
    ASSERT_TRUE(WritePlotDataFile(path, scales, gathered));

    // "old" must be replaced by the imported text.
    std::string imported = "old";
    ASSERT_EQ(ReadPlotDataFile(path, imported), ImportResult::Read);
    const GatherSamples after = ReadGatherText(imported).samples;
    EXPECT_EQ(after.headerScaleA, c.plotted.a);
    EXPECT_EQ(after.headerScaleB, c.plotted.b);
    EXPECT_EQ(after.channels, before.channels);

    const PlotSelection selection{Vertical::kFolErr1, Vertical::kTrackErr, Horizontal::Time, 1, true, false};
    const auto plot = [&](const GatherSamples& s, AxisScales a) {
        return BuildPlotCurves(s, selection, CQuantityReader(s, PlotUnit::Millimetre, a), 1.5);
    };
    const PlotCurves original = plot(before, scales);
    const PlotCurves reproduced = plot(after, {after.headerScaleA, after.headerScaleB});
    EXPECT_EQ(reproduced.curve1.y, original.curve1.y);
    EXPECT_EQ(reproduced.curve2.y, original.curve2.y);
    EXPECT_EQ(reproduced.curve2.x, original.curve2.x);
    EXPECT_EQ(reproduced.timeFactor, original.timeFactor);
}

INSTANTIATE_TEST_SUITE_P(
    Scales, PlotExport,
    testing::Values(ExportCase{"FromTheGatheredHeader", "A=500,B=250\n", {4000, 2000}, {500, 250}},
                    ExportCase{"FromTheController", "", {4000, 2000}, {4000, 2000}}),
    [](const auto& info) { return std::string(info.param.name); });

// Neither a missing file nor a folder can be read, and in both cases text keeps its value; a write
// into a missing folder returns false.
TEST_F(PlotFiles, AFailedImportOrExportKeepsWhatWasThere)
{
    std::string text = "kept";
    EXPECT_EQ(ReadPlotDataFile(Path("missing.txt"), text), ImportResult::CannotOpen);
    EXPECT_EQ(ReadPlotDataFile(m_folder.string(), text), ImportResult::CannotOpen);
    EXPECT_EQ(text, "kept");
    EXPECT_FALSE(WritePlotDataFile(Path("no/such/folder/PlotData.txt"), {}, "x"));
}

TEST_F(PlotFiles, AnImportLongerThanTheBufferIsCut)
{
    {
        std::ofstream big(Path("big.txt"), std::ios::binary);
        const std::string line = SampleLine(LaggingMotion(1, 0, 0));
        // Lines are written while the count is at most the limit, so the file ends longer than
        // kGatherTextLimit, and the import keeps exactly the limit.
        for (std::size_t written = 0; written <= kGatherTextLimit; written += line.size())
            big << line;
    }
    std::string text;
    EXPECT_EQ(ReadPlotDataFile(Path("big.txt"), text), ImportResult::Cut);
    EXPECT_EQ(text.size(), kGatherTextLimit);
}

TEST_F(PlotFiles, CsvHasAHeaderRowAndPointDecimalsInAnyLocale)
{
    const GatherSamples samples = ReadGatherText("X=1000.5,Y=400,U=0,V=0,x=990,y=397,u=0,v=0,t=0.25\n"
                                                 "X=1001.5,Y=400,U=1000,V=0,x=991,y=397,u=0,v=0,t=1.25\n")
                                      .samples;
    // A comma-decimal locale is in force during the write, yet the file must still use points.
    CDecimalCommaLocale comma;
    const CQuantityReader reader(samples, PlotUnit::Millimetre, {1000, 1000});
    ASSERT_EQ(WriteSampleCsv(Path("s.csv"), reader, samples.Size(), PlotUnit::Millimetre),
              CsvResult::Written);
    std::ifstream in(Path("s.csv"));
    std::string header, row1, row2, extra;
    std::getline(in, header);
    std::getline(in, row1);
    std::getline(in, row2);
    EXPECT_FALSE(std::getline(in, extra));
    EXPECT_EQ(header.rfind("Time [ms],#1 CmdPos [mm],#1 ActPos [mm],#1 DesVel [mm/s],", 0), 0u) << header;
    EXPECT_NE(header.find(",TrackErr [mm]"), std::string::npos);
    // 19 commas means 20 columns, both in the header and in each row.
    EXPECT_EQ(std::count(header.begin(), header.end(), ','), 19);
    // 0.25 is t, unscaled; 0.99 is 990/1000 and 1.0005 is 1000.5/1000. The 0.0105 fits 1000.5 −
    // 990 = 10.5 counts over the scale of 1000.
    EXPECT_EQ(row1.rfind("0.25,0.99,1.0005,0,0,0,1000,0.0105,", 0), 0u) << row1; // ActAcc: 1 mm/s in 1 ms
    EXPECT_EQ(std::count(row2.begin(), row2.end(), ','), 19);
}

TEST(PlotCurves, OverTimeBothCurvesShareOneStretch)
{
    // Curve 2 spans half the time of curve 1 (its samples beyond are not
    // finite), yet both keep one time axis.
    const GatherSamples samples =
        ReadGatherText(GatheredText(101, [](std::size_t i) { return LaggingMotion(i, 0, 0); })).samples;
    const CQuantityReader reader(samples, PlotUnit::Count, {});
    const PlotSelection selection{Vertical::kCmdPos1, Vertical::kCmdPos2, Horizontal::Time, 1, true, false};
    const PlotCurves curves = BuildPlotCurves(samples, selection, reader, 2.0);
    // Curve 2: 2000 counts over 100 ms in a view twice as wide as high.
    EXPECT_DOUBLE_EQ(curves.timeFactor, 2000.0 / 100.0 * 2.0);
    // Curve 1 also spans 100 samples, so both curves put sample 100 at x = 100 × 40 = 4000.
    EXPECT_DOUBLE_EQ(curves.curve1.x[100], 100 * curves.timeFactor);
    EXPECT_DOUBLE_EQ(curves.curve2.x[100], 100 * curves.timeFactor);
    // CmdPos1 climbs 50 per sample, reaching 5000 at sample 100.
    EXPECT_EQ(curves.curve1.extents.maxY, 5000.0);
}

TEST(PlotCurves, AFlatOrSingleSampleCurveStillGetsAUsableStretch)
{
    Extents flat;
    flat.Add(0, 5);
    flat.Add(10, 5);
    // A flat curve with zero height gives 0.1, which fits 1/10 for its width of 10; a single
    // point, with no width either, gives 1.
    EXPECT_DOUBLE_EQ(TimeStretch(flat, 1.0), 0.1);
    Extents point;
    point.Add(3, 4);
    EXPECT_EQ(TimeStretch(point, 1.0), 1.0);
}

// Over CmdPos1 the x values stay raw counts: CmdPos1[10] is 500, motor 1's actual, 1 ms late, is
// 450, and ActPos2 is 20 × 9 = 180.
TEST(PlotCurves, TrackPlotsMotorTwoAgainstMotorOneWithoutStretch)
{
    const GatherSamples samples =
        ReadGatherText(GatheredText(11, [](std::size_t i) { return LaggingMotion(i, 1.0, 1.0); })).samples;
    const CQuantityReader reader(samples, PlotUnit::Count, {});
    const PlotSelection selection{Vertical::kCmdPos2, Vertical::kActPos2, Horizontal::CmdPos1, 1, true, true};
    const PlotCurves curves = BuildPlotCurves(samples, selection, reader, 2.0);
    EXPECT_FALSE(curves.overTime);
    EXPECT_EQ(curves.curve1.x[10], 500.0);
    EXPECT_EQ(curves.curve2.x[10], 450.0); // actual motor 1
    EXPECT_EQ(curves.curve2.y[10], 180.0);
}

} // namespace
