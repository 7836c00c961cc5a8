// vek-sim's I/O wiring: the input patterns at given times, the loop-back
// plug, the analog loop-back and the unwired analog inputs, as the
// interpreter answers them and as the command line sets them.

#include "sim/InputPattern.h"
#include "sim/IoWords.h"
#include "sim/ServerOptions.h"
#include "sim/SimController.h"
#include "sim/StateFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

using namespace std::chrono_literals;

// One pattern case: the text parsed, the written word, the word width in bits, the time since the
// pattern started, and the word expected at that time.
struct PatternCase
{
    const char* name;
    const char* text;
    std::uint32_t written;
    int bits;
    std::chrono::milliseconds elapsed;
    std::uint32_t expected;
};

void PrintTo(const PatternCase& c, std::ostream* out)
{
    *out << c.name;
}

class InputPatternTest : public ::testing::TestWithParam<PatternCase>
{
};

TEST_P(InputPatternTest, GivesTheWordOfItsStep)
{
    const PatternCase& c = GetParam();
    sim::InputPattern pattern;
    ASSERT_TRUE(sim::ParsePattern(c.text, pattern));
    // The step is the elapsed time divided by the period. For example, count,50 starting from 7 at
    // 125 ms is two steps and gives 9.
    EXPECT_EQ(sim::PatternWord(pattern, c.written, c.bits, c.elapsed), c.expected);
}

// Walk,100 at 300 ms is step 3, giving bit 3 (0x8), and the keyword's case does not matter.
// Walk,10 over 24 bits at 240 ms is step 24, which wraps back to bit 0. Count with no period takes
// 500 ms as one step, so 0xFFFFFF plus one wraps to 0 in 24 bits. Toggle at its first period gives
// the complement within the width, 0xFFFF0F. A negative elapsed time is step 0, so the written
// word 3 comes back.
INSTANTIATE_TEST_SUITE_P(
    Steps, InputPatternTest,
    ::testing::Values(PatternCase{"FixedIsTheWrittenWord", "fixed", 0x1234, 32, 10s, 0x1234},
                      PatternCase{"WalkStartsAtBit0", "walk,100", 0xFFFF, 32, 99ms, 0x1},
                      PatternCase{"WalkStepsOncePerPeriod", "WALK,100", 0, 32, 300ms, 0x8},
                      PatternCase{"WalkWrapsAtTheWordsWidth", "walk,10", 0, 24, 240ms, 0x1},
                      PatternCase{"WalkReachesTheTopBit", "walk,10", 0, 32, 310ms, 0x80000000u},
                      PatternCase{"CountAddsOnePerPeriod", "count,50", 7, 32, 125ms, 9},
                      PatternCase{"CountWrapsInTheHighWord", "count", 0xFFFFFF, 24, 500ms, 0},
                      PatternCase{"ToggleFirstTheWord", "toggle,200", 0xF0, 32, 199ms, 0xF0},
                      PatternCase{"ToggleThenItsComplement", "toggle , 200", 0xF0, 24, 200ms, 0xFFFF0F},
                      PatternCase{"BeforeItsStartIsStep0", "count,10", 3, 32, -5ms, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputPatternText, RefusesWhatItCannotRead)
{
    // Starts from a non-default pattern, so any overwrite by a refused text would show.
    sim::InputPattern pattern{sim::PatternKind::Count, 77};
    // The refused texts are: empty, an unknown kind, a missing or non-numeric period, periods 9
    // and 3600001 outside the accepted range, an extra field, and a space in place of the comma.
    for (const char* text :
         {"", "run", "walk,", "walk,9", "walk,3600001", "walk,abc", "walk,100,3", "walk 100"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(sim::ParsePattern(text, pattern));
    }
    EXPECT_EQ(pattern, (sim::InputPattern{sim::PatternKind::Count, 77})) << "a refused text changes nothing";
    // PatternText writes the kind in lower case with its period. A default pattern prints as just
    // fixed.
    EXPECT_EQ(sim::PatternText({sim::PatternKind::Walk, 250}), "walk,250");
    EXPECT_EQ(sim::PatternText({}), "fixed");
}

class SimIoTest : public ::testing::Test
{
protected:
    // Sends one text command to the simulated controller and returns its reply.
    std::string Ask(const std::string& command) { return controller->Execute(command); }

    // Each test gets a fresh controller with a default identity.
    std::unique_ptr<sim::CSimController> controller =
        std::make_unique<sim::CSimController>(sim::SimIdentity{}, sim::CStateFolder(std::string()));
};

TEST_F(SimIoTest, TheLoopBackPlugMakesTheExtendedInputsReadTheReadTestsPattern)
{
    // With no plug, the input word reads back whatever was set.
    ASSERT_EQ(Ask("*EXINL1=5"), "OK");
    EXPECT_EQ(Ask("*EXINL1"), "5");
    ASSERT_EQ(Ask("SIMIO PLUG=1"), "OK");
    EXPECT_EQ(Ask("*EXINL1"), "2863245993"); // 0xAAA9AAA9
    // The high word reads the same pattern cut down to its 24 bits.
    EXPECT_EQ(Ask("*EXINH1"), std::to_string(0xAAA9AAA9u & 0xFFFFFFu));
    std::uint32_t word = 0;
    // The numeric read path returns 0 and the same 32-bit word as the text command.
    ASSERT_EQ(controller->ReadIo(2, 1, word), 0);
    EXPECT_EQ(word, 0xAAA9AAA9u);
    EXPECT_EQ(Ask("*GPIN1"), "0") << "the plug leaves the general inputs alone";
    // The keyword and value are also accepted in lower case. Removing the plug brings back the set
    // value 5.
    ASSERT_EQ(Ask("simio plug=0"), "OK");
    EXPECT_EQ(Ask("*EXINL1"), "5");
}

TEST_F(SimIoTest, TheAnalogLoopBackReadsEachOutputOnItsInput)
{
    // Output 3 is set to 2.5 and input 3 to 1. Before loop-back, the input reads its own set
    // value.
    ASSERT_EQ(Ask("#3D2.500000"), "OK");
    ASSERT_EQ(Ask("*AI3=1"), "OK");
    EXPECT_EQ(Ask("*AI3"), "1");
    ASSERT_EQ(Ask("SIMIO LOOPBACK=on"), "OK");
    // With loop-back, input 3 reads output 3 in its shortest form, and input 1 reads 0 until
    // output 1 is set.
    EXPECT_EQ(Ask("*AI3"), "2.5");
    EXPECT_EQ(Ask("*AI1"), "0");
    ASSERT_EQ(Ask("#1D-1.25"), "OK");
    EXPECT_EQ(Ask("*AI1"), "-1.25");
}

TEST_F(SimIoTest, UnwiredAnalogInputsReadPlausibleVoltagesAndSetOnesReadExactly)
{
    sim::CIoWords io;
    // Channels run from 1 to kAnalogInputs, and each reading must lie within ±10 V.
    for (int channel = 1; channel <= sim::kAnalogInputs; ++channel) {
        const double volts = io.AnalogInput(channel);
        EXPECT_GE(volts, -10.0);
        EXPECT_LE(volts, 10.0);
        // A second reading 700 ms later stays within 0.01 of the first, so the value drifts only
        // slowly.
        EXPECT_NEAR(volts, io.AnalogInput(channel, sim::CIoWords::Clock::now() + 700ms), 0.01);
    }
    // Precise inputs must stay within 0.001 over 300 ms.
    for (int channel = 1; channel <= sim::kPreciseInputs; ++channel)
        EXPECT_NEAR(io.PreciseInput(channel), io.PreciseInput(channel, sim::CIoWords::Clock::now() + 300ms),
                    0.001);
    // A few readings over a ripple period do not all agree: the value lives.
    const auto start = sim::CIoWords::Clock::now();
    bool moved = false;
    // Takes up to 19 samples, 100 ms apart, from one start time. The loop stops at the first
    // sample that differs from the start reading.
    for (int step = 1; step < 20 && !moved; ++step)
        moved = io.AnalogInput(2, start) != io.AnalogInput(2, start + step * 100ms);
    EXPECT_TRUE(moved);
    io.SetPreciseInput(8, 1.25);
    // A precise input that was set reads back exactly.
    EXPECT_EQ(io.PreciseInput(8), 1.25);
    // Channel 0 and precise channel 9 are outside the channels and read 0.0.
    EXPECT_EQ(io.AnalogInput(0), 0.0);
    EXPECT_EQ(io.PreciseInput(9), 0.0);
}

TEST_F(SimIoTest, SimioReportsItsWiringAndTakesAllOrNothing)
{
    // The report lists every setting in a fixed order, whatever order the settings were given in.
    EXPECT_EQ(Ask("SIMIO"), "PLUG=0 LOOPBACK=0 GPIN1=fixed EXINL1=fixed EXINH1=fixed");
    ASSERT_EQ(Ask("SIMIO PLUG=1 GPIN1=walk,250 EXINH1=toggle"), "OK");
    // Toggle given without a period is reported with period 500.
    EXPECT_EQ(Ask("simio"), "PLUG=1 LOOPBACK=0 GPIN1=walk,250 EXINL1=fixed EXINH1=toggle,500");
    for (const char* bad : {"SIMIO PLUG=2", "SIMIO GPOUT1=walk", "SIMIO EXINL1=walk,1 PLUG=0", "SIMIO PLUG",
                            "SIMIO LOOPBACK=1 EXINL1=jump"}) {
        SCOPED_TRACE(bad);
        // Each bad command is refused as a whole, even when its first setting was valid, as the
        // unchanged report below shows.
        EXPECT_EQ(Ask(bad).rfind("Unrecognized command:", 0), 0u);
    }
    EXPECT_EQ(Ask("SIMIO"), "PLUG=1 LOOPBACK=0 GPIN1=walk,250 EXINL1=fixed EXINH1=toggle,500");
}

TEST_F(SimIoTest, AGeneralInputPatternMovesTheInputBitsTheMVariablesRead)
{
    // A walk with a 20 ms period is polled every 5 ms, up to 100 times, until the general input
    // word changes.
    ASSERT_EQ(Ask("SIMIO GPIN1=walk,20"), "OK");
    const auto first = Ask("*GPIN1");
    bool moved = false;
    for (int i = 0; i < 100 && !moved; ++i) {
        std::this_thread::sleep_for(5ms);
        moved = Ask("*GPIN1") != first;
    }
    EXPECT_TRUE(moved);
}

TEST(SimIoOptions, TheCommandLineWiresTheInputs)
{
    sim::CServerOptions options;
    std::string error;
    // Flags take no value. The pattern option takes its value either as the next argument or after
    // an equals sign, and the word name is case-insensitive.
    ASSERT_TRUE(sim::ParseServerOptions({"--io-plug", "--analog-loopback", "--input-pattern",
                                         "gpin1=count,100", "--input-pattern=EXINH1=walk"},
                                        options, error))
        << error;
    EXPECT_TRUE(options.io.loopBackPlug);
    EXPECT_TRUE(options.io.analogLoopBack);
    // Patterns are kept in the order given.
    ASSERT_EQ(options.io.patterns.size(), 2u);
    EXPECT_EQ(options.io.patterns[0].first, sim::IoWord::GeneralIn);
    EXPECT_EQ(options.io.patterns[0].second, (sim::InputPattern{sim::PatternKind::Count, 100}));
    EXPECT_EQ(options.io.patterns[1].first, sim::IoWord::ExtInHigh24);

    sim::CSimController controller(sim::SimIdentity{}, sim::CStateFolder(std::string()));
    // WireIo applies the parsed options, so the SIMIO report matches what the command line asked
    // for.
    controller.WireIo(options.io);
    EXPECT_EQ(controller.Execute("SIMIO"), "PLUG=1 LOOPBACK=1 GPIN1=count,100 EXINL1=fixed EXINH1=walk,500");

    // The refused command lines are: a value on a plain flag, an output word, a word with no
    // pattern, a period of 5, and a pattern option with no argument. Each must also set an error
    // text.
    for (const std::vector<std::string>& bad :
         std::vector<std::vector<std::string>>{{"--io-plug=1"},
                                               {"--input-pattern", "GPOUT1=walk"},
                                               {"--input-pattern", "GPIN1"},
                                               {"--input-pattern", "GPIN1=walk,5"},
                                               {"--input-pattern"}}) {
        sim::CServerOptions rejected;
        EXPECT_FALSE(sim::ParseServerOptions(bad, rejected, error)) << bad[0];
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
