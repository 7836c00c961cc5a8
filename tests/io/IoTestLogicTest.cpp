// The extended I/O loop-back test on the scripted controller: the transcript
// of each test, where each one ends, the messages of failed exchanges, and
// "Stop" suspending the worker that a test button then lets go on.

#include "io/IoTestLogic.h"

#include "io/IoTexts.h"
#include "tests/io/IoTestSupport.h"

#include <QElapsedTimer>
#include <gmock/gmock.h>
#include <memory>

using ::testing::ElementsAre;

namespace {

// One transcript line as the test sees it: the full text and its colour. Defaulted equality lets
// ElementsAre compare whole lines.
struct Line
{
    QString text;
    Rgb colour;
    bool operator==(const Line&) const = default;
};

// Prints the colour in hex, so a mismatch shows the colour value.
void PrintTo(const Line& line, std::ostream* out)
{
    *out << line.text.toStdString() << " #" << std::hex << line.colour;
}

class IoTestLogicTest : public IoScriptedTest
{
protected:
    void SetUp() override
    {
        // The base SetUp opens the link first, because the logic is built on the context around
        // that link.
        IoScriptedTest::SetUp();
        logic = std::make_unique<CIOTestLogic>(context.Get());
        // A 1 ms delay between exchanges keeps the loops fast. Tests that need the worker to wait
        // set their own delay.
        logic->SetDelayMs(1);
        QObject::connect(logic.get(), &CIOTestLogic::lineAdded, logic.get(),
                         [this](int id, const QString& tail, quint32 colour) {
                             // An id of 0 has no catalogue text, so the line is only its tail,
                             // such as a hex value.
                             lines.push_back({(id != 0 ? IoTexts().Text(id) : QString()) + tail, colour});
                         });
        QObject::connect(logic.get(), &CIOTestLogic::hintChanged, logic.get(),
                         [this](int id) { hint = IoTexts().Text(id); });
        QObject::connect(logic.get(), &CIOTestLogic::countsChanged, logic.get(),
                         [this](int success, int fail) {
                             counts = {success, fail};
                         });
        // Counts finish signals, so a test can tell one worker ending from a second one ending.
        QObject::connect(logic.get(), &CIOTestLogic::finished, logic.get(), [this] { ++finished; });
    }

    bool WaitForEnd()
    {
        // Waits up to 5000 ms until a finish was signalled and IsRunning reports false.
        return PumpUntil([this] { return finished > 0 && !logic->IsRunning(); }, 5000);
    }

    // Builds an expected line the same way the slot builds an actual one: catalogue text plus
    // tail.
    static Line Text(int id, Rgb colour, const QString& tail = {})
    {
        return {IoTexts().Text(id) + tail, colour};
    }

    std::unique_ptr<CIOTestLogic> logic;
    std::vector<Line> lines;
    QString hint;
    // Starts at -1,-1, so counts that were never sent differ from counts of zero.
    std::pair<int, int> counts{-1, -1};
    int finished = 0;
};

TEST_F(IoTestLogicTest, TheWriteTestEndsAtTheFirstWordThatDoesNotReadBack)
{
    // The outputs read back 0x55555555 whatever was written: the high half
    // passes, the low half does not.
    vek.SetWord("vek_l32exout_read", CIOTestLogic::kWritePattern);
    // The writes go as follows. The pattern in decimal (1431655765 is 0x55555555) reads back
    // equal. Then 0 reads back the pattern and ends the test, so no third write is made.
    ASSERT_TRUE(logic->StartWriteTest());
    ASSERT_TRUE(WaitForEnd());
    EXPECT_THAT(CallsTo(vek, "vek_l32exout_write"), ElementsAre("1,1,1431655765", "1,1,0"));
    EXPECT_THAT(lines, ElementsAre(Text(IoText::kHighRight, CIOTestLogic::kRightColour),
                                   Text(IoText::kLowError, CIOTestLogic::kErrorColour),
                                   Text(IoText::kReturnValue, CIOTestLogic::kValueColour, "0x55555555")));
    // One half passed and one failed, as both the signal and the getters report.
    EXPECT_EQ(counts, std::make_pair(1, 1));
    EXPECT_EQ(logic->WriteSuccesses(), 1);
    EXPECT_EQ(logic->WriteFailures(), 1);
    EXPECT_EQ(hint, IoTexts().Text(IoText::kStopTesting));
    // A mismatch goes to the transcript, not to a prompt.
    EXPECT_EQ(context.prompter.CallCount(), 0u);
}

TEST_F(IoTestLogicTest, TheReadTestStopsAtTheFirstOtherValueAndShowsItInLowerCaseHex)
{
    // A value other than the expected one ends the read test after a single read, as the call
    // count below confirms.
    vek.SetWord("vek_l32exin_read", 0xABCDEF12u);
    ASSERT_TRUE(logic->StartReadTest());
    ASSERT_TRUE(WaitForEnd());
    EXPECT_THAT(lines, ElementsAre(Text(IoText::kReadWrong, CIOTestLogic::kErrorColour),
                                   Text(IoText::kReturnValue, CIOTestLogic::kValueColour, "0xabcdef12")));
    // Counts of (0,1) mean no pass and one fail.
    EXPECT_EQ(counts, std::make_pair(0, 1));
    EXPECT_EQ(hint, IoTexts().Text(IoText::kStopTesting));
    EXPECT_EQ(CallsTo(vek, "vek_l32exin_read").size(), 1u);
}

// One failing exchange: which test runs, which library entry fails, and the error text its prompt
// must show.
struct ExchangeFailure
{
    const char* name;
    bool writeTest;
    const char* failingEntry;
    int textId;
};

void PrintTo(const ExchangeFailure& c, std::ostream* out)
{
    *out << c.name;
}

class IoTestExchangeFailureTest : public IoTestLogicTest,
                                  public ::testing::WithParamInterface<ExchangeFailure>
{
};

TEST_P(IoTestExchangeFailureTest, EndsTheTestWithAnErrorMessage)
{
    const ExchangeFailure& c = GetParam();
    vek.SetStatus(c.failingEntry, -1);
    ASSERT_TRUE(c.writeTest ? logic->StartWriteTest() : logic->StartReadTest());
    ASSERT_TRUE(WaitForEnd());
    // The prompt can arrive after the finish, so it is awaited on its own.
    ASSERT_TRUE(PumpUntil([&] { return context.prompter.CallCount() == 1; }));
    EXPECT_EQ(context.prompter.LastCall()->text, IoTexts().Text(c.textId));
    EXPECT_EQ(context.prompter.LastCall()->icon, PromptIcon::Error);
    EXPECT_EQ(hint, IoTexts().Text(IoText::kStopTesting));
    // A failed exchange ends with the prompt alone and leaves no transcript line.
    EXPECT_TRUE(lines.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Exchanges, IoTestExchangeFailureTest,
    ::testing::Values(ExchangeFailure{"WritingThePattern", true, "vek_l32exout_write",
                                      IoText::kTestOutputSetFailed},
                      ExchangeFailure{"ReadingItBack", true, "vek_l32exout_read", IoText::kTestQueryFailed},
                      ExchangeFailure{"ReadingTheInputs", false, "vek_l32exin_read", IoText::kQueryFailed}),
    [](const auto& info) { return std::string(info.param.name); });

// "Stop" parks the worker where it is; the write test button then lets the
// same worker go on with the other test, and the counts are never reset.
TEST_F(IoTestLogicTest, StopSuspendsTheWorkerAndATestButtonLetsItGoOnWithItsMode)
{
    // Both words hold the patterns the tests expect. The read test keeps passing, and the later
    // write test finds its readback ready.
    vek.SetWord("vek_l32exin_read", CIOTestLogic::kPlugPattern);
    vek.SetWord("vek_l32exout_read", CIOTestLogic::kWritePattern);
    ASSERT_TRUE(logic->StartReadTest());
    // At least two passes show that the read loop is repeating before it is stopped.
    ASSERT_TRUE(PumpUntil([&] { return logic->ReadSuccesses() >= 2; }));
    logic->StopTest();
    EXPECT_TRUE(logic->IsSuspended());
    // While the worker is parked, the hint shows the exit text.
    EXPECT_EQ(hint, IoTexts().Text(IoText::kExitTest));
    // The first 50 ms lets a read already under way finish before the count is sampled.
    PumpFor(50);
    const int parked = logic->ReadSuccesses();
    PumpFor(100);
    EXPECT_EQ(logic->ReadSuccesses(), parked) << "a suspended worker reads nothing";
    // The parked worker is still alive, which is what lets the next start go on with it.
    EXPECT_TRUE(logic->IsRunning());

    ASSERT_TRUE(logic->StartWriteTest());
    ASSERT_TRUE(WaitForEnd());
    // There is one finish signal in all: the write test ran on the parked worker rather than a new
    // one.
    EXPECT_EQ(finished, 1) << "the same worker went on";
    EXPECT_EQ(logic->WriteSuccesses(), 1);
    EXPECT_EQ(logic->WriteFailures(), 1);
    ASSERT_GE(lines.size(), 3u);
    // The write test's three lines end the transcript: high half right, low half error, then the
    // value read.
    EXPECT_EQ(lines[lines.size() - 3], Text(IoText::kHighRight, CIOTestLogic::kRightColour));

    // A new worker once the last has ended; the counts go on from where they were.
    ASSERT_TRUE(logic->StartReadTest());
    // The read count moves past the parked value, so it went on from there instead of starting
    // again at zero.
    ASSERT_TRUE(PumpUntil([&] { return logic->ReadSuccesses() > parked; }));
    logic->StopTest();
}

TEST_F(IoTestLogicTest, ClosingTheWindowEndsARunningTestPromptly)
{
    vek.SetWord("vek_l32exin_read", CIOTestLogic::kPlugPattern);
    logic->SetDelayMs(5000); // the worker sits in its wait
    ASSERT_TRUE(logic->StartReadTest());
    // Waiting for the first pass puts the worker into its 5000 ms wait.
    ASSERT_TRUE(PumpUntil([&] { return logic->ReadSuccesses() == 1; }));
    QElapsedTimer timer;
    timer.start();
    // Destroying the logic stands for closing the window. It must end the worker in well under the
    // pending delay.
    logic.reset();
    EXPECT_LT(timer.elapsed(), 1000);
}

TEST_F(IoTestLogicTest, ClosingTheWindowEndsASuspendedTest)
{
    vek.SetWord("vek_l32exin_read", CIOTestLogic::kPlugPattern);
    ASSERT_TRUE(logic->StartReadTest());
    ASSERT_TRUE(PumpUntil([&] { return logic->ReadSuccesses() >= 1; }));
    // Destruction must also end a suspended worker, within 1000 ms.
    logic->StopTest();
    QElapsedTimer timer;
    timer.start();
    logic.reset();
    EXPECT_LT(timer.elapsed(), 1000);
}

} // namespace
