// The CNC file test run against a scripted controller library: what it
// streams, how it counts, retries and stops, what it shows, and the
// background-query stop flag that pauses the position monitor.
#include "motors/PSNLogic.h"
#include "motors/VekTestDlgLogic.h"
#include "motors/VekTestDlgTexts.h"
#include "tests/motors/MotorsTestSupport.h"

#include <QFile>
#include <fstream>
#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// Each test drives one CVekTestDlgLogic against the scripted controller vek and reads what the run
// sent from vek and what it showed from the context's prompter.
class VekTestRunTest : public MotorScriptedTest
{
protected:
    // The link is opened before each test; logic itself is already built by then, since members
    // are constructed before SetUp runs.
    void SetUp() override { OpenLink(); }

    // Runs to the end, or stops the run after stopAfterMs; returns the texts shown.
    std::vector<std::string> RunTest(int stopAfterMs = -1)
    {
        bool ended = false;
        // Connected before the start so that a finished signal sent early in the run is still seen
        // by the wait below.
        QObject::connect(&logic, &CVekTestDlgLogic::finished, &logic, [&ended] { ended = true; });
        // StartOrStop toggles: this first call starts the run, and the second call after
        // stopAfterMs stops it.
        logic.StartOrStop();
        EXPECT_TRUE(logic.IsRunning());
        if (stopAfterMs >= 0) {
            // Events are processed for that long so the run's timers can fire; the run must still
            // be going when the stop is given.
            PumpFor(stopAfterMs);
            EXPECT_TRUE(logic.IsRunning());
            logic.StartOrStop();
        }
        // The wait covers both endings, a run that completes and one that was stopped.
        EXPECT_TRUE(PumpUntil([&] { return ended; }));
        std::vector<std::string> texts;
        // Every prompter call is collected in order, so tests compare the whole sequence of texts
        // shown, not just the last one.
        for (const auto& call : context.Prompter().Calls())
            texts.push_back(call.text.toStdString());
        return texts;
    }

    std::string FilePath(const std::string& name, const std::string& content)
    {
        const std::string path = context.Path(name);
        // Binary mode writes each "\n" unchanged, which matters because the line counts asserted
        // depend on the exact bytes.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    static std::string Text(int id) { return VekTestTexts().Text(id).toStdString(); }

    CVekTestDlgLogic logic{context.Get()};
};

} // namespace

// Default settings stream the one instruction into the galvo buffer: open gmbuf, R, the ten lines,
// PR, pgm, then close gmbuf.
TEST_F(VekTestRunTest, OneInstructionTenTimesStreamsIntoTheGalvoBuffer)
{
    logic.Settings().repetitions = 10;
    // The scripted pgm reply carries the counters from which the times are worked out.
    vek.SetReply("pgm", "nBufCmdCnt:10 nIntCmdCnt:150000");
    EXPECT_THAT(RunTest(), ElementsAre(Text(VekTestText::kTestComplete)));
    std::vector<std::string> expected = {"open gmbuf", "R"};
    expected.insert(expected.end(), 10, "G00X10Y10");
    expected.insert(expected.end(), {"PR", "pgm", "close gmbuf"});
    EXPECT_EQ(SentCommands(vek), expected);
    const VekTestView& view = logic.View();
    EXPECT_EQ(view.progressText.toStdString(), "100.0%[10/10]");
    // Progress is in tenths of a percent: 10 of 10 gives 1000.
    EXPECT_EQ(view.progress, 1000);
    // 150,000 interrupts of 10 us: 1,500 ms, 150 ms a repetition.
    EXPECT_EQ(view.executionTime.toStdString(), "1500");
    // 1500 ms over 10 repetitions gives the average of 150 ms.
    EXPECT_EQ(view.averageExecutionTime.toStdString(), "150.000");
    EXPECT_EQ(view.buttonText, VekTestTexts().Text(VekTestText::kTest));
    EXPECT_FALSE(view.running);
}

// Twenty lines that each end in "\n" hold 20 newlines, so the count is 21; with 2 repetitions the
// total is 42.
TEST_F(VekTestRunTest, AFileOf20LinesEndingInANewlineCounts21)
{
    std::string content;
    for (int k = 1; k <= 20; ++k)
        content += "G01 X" + std::to_string(k) + "\n";
    const std::string path = FilePath("twenty.txt", content);
    context.chooser.Script({QString::fromStdString(path)});
    logic.ChooseFile();
    EXPECT_EQ(logic.FileLineCount(), 21u);
    logic.Settings().source = VekTestSettings::kFile;
    logic.Settings().bufferType = VekTestSettings::kMotorBuffer;
    logic.Settings().repetitions = 2;
    EXPECT_THAT(RunTest(), ElementsAre(Text(VekTestText::kTestComplete)));
    // Only the 20 real lines are sent each pass, 40 in all, so progress stops at 40/42 = 0.952,
    // shown as 95.2% and 952.
    EXPECT_EQ(SentCommandsStartingWith(vek, "G01").size(), 40u);
    EXPECT_EQ(SentCommands(vek).front(), "open buffer");
    EXPECT_EQ(SentCommands(vek).back(), "close buffer");
    EXPECT_EQ(logic.View().progressText.toStdString(), "95.2%[40/42]");
    EXPECT_EQ(logic.View().progress, 952);
}

TEST_F(VekTestRunTest, RefusedLinesAreCountedAndTheTestGoesOn)
{
    // With no final newline the file counts 3 lines, and 3 repetitions send 9.
    const std::string path = FilePath("three.txt", "G01 X1\nG01 X1.2.3\nG01 X3");
    logic.Settings().source = VekTestSettings::kFile;
    logic.Settings().filePath = QString::fromStdString(path);
    logic.Settings().repetitions = 3;
    vek.SetReply("G01 X1.2.3", "[ERR]");
    vek.SetReply("G01 X3", "[ERR] not quite"); // only an exact "[ERR]" counts
    EXPECT_THAT(RunTest(), ElementsAre(Text(VekTestText::kTestComplete)));
    // Only the middle line gets an exact "[ERR]", once in each of the 3 passes, giving 3
    // instruction errors; these are flagged blue, not as communication errors.
    EXPECT_EQ(logic.View().instructionErrors.toStdString(), "3");
    EXPECT_TRUE(logic.View().instructionErrorsBlue);
    EXPECT_FALSE(logic.View().communicationErrorsRed);
    EXPECT_EQ(SentCommandsStartingWith(vek, "G01").size(), 9u); // each line once
}

TEST_F(VekTestRunTest, AFailingLinkRetriesTheFirstLineUntilStopped)
{
    // An empty reply with VEK_E_IO makes the send fail as a link error, so the first line is sent
    // again instead of the run moving on.
    vek.SetReply("G00X10Y10", "", VEK_E_IO);
    EXPECT_THAT(RunTest(450), ElementsAre(Text(VekTestText::kUserStop), Text(VekTestText::kTestFailed)));
    const auto sent = SentCommandsStartingWith(vek, "G00X10Y10");
    // A retry every 100 ms: about five in 450 ms.
    EXPECT_GE(sent.size(), 3u);
    EXPECT_LE(sent.size(), 7u);
    // Each failed send is counted once, so the error count equals the number of times the line
    // went out.
    EXPECT_EQ(logic.View().communicationErrors.toStdString(), std::to_string(sent.size()));
    EXPECT_TRUE(logic.View().communicationErrorsRed);
    // No line got through, so progress stays at zero.
    EXPECT_EQ(logic.View().progressText.toStdString(), "0.0%[0/1]");
    // The buffer is closed all the same.
    EXPECT_EQ(SentCommands(vek).back(), "close gmbuf");
}

TEST_F(VekTestRunTest, FailuresEndWithTheirOwnTextThenTestFailed)
{
    struct Case
    {
        const char* name;
        std::function<void()> script;
        std::vector<std::string> texts;
        std::vector<std::string> sentPrefixes;
    };
    // A refused open sends no lines but still closes; a refused close fails
    // a test that went through; a missing file fails before any traffic.
    const Case cases[] = {
        {"open refused",
         [this] { vek.SetReply("open gmbuf", "[ERR] buffer busy"); },
         {Text(VekTestText::kOpenBufferFailed), Text(VekTestText::kTestFailed)},
         {"open gmbuf", "close gmbuf"}},
        {"close refused",
         [this] { vek.SetReply("close gmbuf", "[ERR]"); },
         {Text(VekTestText::kCloseBufferFailed), Text(VekTestText::kTestFailed)},
         {"open gmbuf", "R", "G00X10Y10", "PR", "pgm", "close gmbuf"}},
        {"file missing",
         [this] {
             logic.Settings().source = VekTestSettings::kFile;
             logic.Settings().filePath = QString::fromStdString(context.Path("missing.txt"));
         },
         {Text(VekTestText::kOpenFileFailed), Text(VekTestText::kCommandListFailed),
          Text(VekTestText::kTestFailed)},
         {}},
    };
    for (const Case& c : cases) {
        // The controller script, prompter and settings are reset so one case's replies and texts
        // cannot leak into the next.
        vek.Reset();
        context.Prompter().Clear();
        logic.Settings() = VekTestSettings{};
        // A case's script is applied after the reset, on top of the default settings.
        c.script();
        EXPECT_EQ(RunTest(), c.texts) << c.name;
        EXPECT_EQ(SentCommands(vek), c.sentPrefixes) << c.name;
    }
}

TEST_F(VekTestRunTest, WaitsWhileTheControllerIsBusyAndStops)
{
    // A PR reply of "1,B,5" keeps the run waiting on the controller, so pgm is never sent before
    // the stop.
    vek.SetReply("PR", "1,B,5");
    EXPECT_THAT(RunTest(300), ElementsAre(Text(VekTestText::kUserStop), Text(VekTestText::kTestFailed)));
    // Polled every 50 ms meanwhile.
    EXPECT_GE(SentCommandsStartingWith(vek, "PR").size(), 3u);
    EXPECT_TRUE(SentCommandsStartingWith(vek, "pgm").empty());
}

TEST_F(VekTestRunTest, StopFlagPausesThePositionMonitorAndIsClearedWithTheWindow)
{
    // The monitor polls with commands that start with "#1P"; the first wait proves it is polling
    // before the flag is set.
    CPSNLogic monitor(context.Get());
    monitor.Start();
    EXPECT_TRUE(PumpUntil([&] { return !SentCommandsStartingWith(vek, "#1P").empty(); }));
    {
        CVekTestDlgLogic window(context.Get());
        window.SetStopBackgroundQuery(true);
        EXPECT_TRUE(window.StopsBackgroundQuery());
        // A query pass already under way may still send; the wait lets it end before Reset, so
        // only new commands are counted.
        PumpFor(150); // a pass under way ends
        vek.Reset();
        PumpFor(400);
        EXPECT_TRUE(SentCommandsStartingWith(vek, "#").empty());
    }
    // Leaving the block destroys the window, which clears the stop flag, and polling resumes.
    EXPECT_FALSE(context.Get().IsBackgroundQueryStopped());
    EXPECT_TRUE(PumpUntil([&] { return !SentCommandsStartingWith(vek, "#1P").empty(); }));
    monitor.Stop();
}

TEST(VekTestRunDisplay, CountFileLinesCountsNewlines)
{
    QTemporaryDir folder;
    const struct
    {
        const char* content;
        std::uint32_t lines;
    } cases[] = {{"", 1}, {"G01", 1}, {"G01\n", 2}, {"a\r\nb\r\nc", 3}, {"\n\n\n", 4}};
    for (const auto& c : cases) {
        // Every case overwrites the same file in the temporary folder.
        const QString path = folder.filePath(QStringLiteral("f.txt"));
        std::ofstream(path.toStdString(), std::ios::binary) << c.content;
        EXPECT_EQ(CVekTestDlgLogic::CountFileLines(path), c.lines) << c.content;
    }
    // A file that does not exist also counts as 1.
    EXPECT_EQ(CVekTestDlgLogic::CountFileLines(folder.filePath(QStringLiteral("none"))), 1u);
}
