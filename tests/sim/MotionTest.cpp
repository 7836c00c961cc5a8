// The motion of the virtual controller, stepped servo period by servo period
// without the servo thread: moves and their duration, jogs and limits,
// homing, the status word, the servo model's stability and gathering.
#include "SimTestSupport.h"
#include "sim/SimMotor.h"
#include "vek/vek.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace sim::status_bit;

// Owns a fresh controller and moves its motion model only through explicit Step calls, so each
// test decides exactly how many servo periods pass.
class MotionFixture
{
public:
    MotionFixture() : m_controller(simtest::MakeController()) {}

    std::string Run(const std::string& command) { return m_controller->Execute(command); }
    // A reply that does not start with a number reads as 0.
    double Number(const std::string& command) { return std::strtod(Run(command).c_str(), nullptr); }
    long Integer(const std::string& command) { return simtest::LeadingInteger(Run(command)); }
    sim::CMotionModel& Motion() { return m_controller->Motion(); }
    sim::CSimController& Controller() { return *m_controller; }
    bool Settle() { return Motion().Settle(200000); }

    // Steps until `done` holds; the number of periods it took, or -1.
    template <typename Predicate> long StepUntil(Predicate done, long maxPeriods = 200000)
    {
        // `done` is tested before each step, so a condition that already holds gives 0. It is
        // tested once more after the last allowed step, and only then does the loop give up with
        // -1.
        for (long periods = 0; periods <= maxPeriods; ++periods) {
            if (done()) {
                return periods;
            }
            Motion().Step();
        }
        return -1;
    }
    double CommandedPosition(int motor)
    {
        // Reads the motor's commanded position through With, which passes the motor array to the
        // lambda.
        return Motion().With([motor](sim::CMotionModel::Motors& m) { return m[motor].CommandedPosition(); });
    }
    double CommandedVelocity(int motor)
    {
        return Motion().With([motor](sim::CMotionModel::Motors& m) { return m[motor].CommandedVelocity(); });
    }

private:
    std::unique_ptr<sim::CSimController> m_controller;
};

// Duration of a trapezoidal move from rest to rest.
double ProfileSeconds(double distance, double speed, double accelSeconds, double decelSeconds)
{
    // Worked example: 10,000 counts at 20,000 counts/s with 0.1 s ramps need 2,000 counts for the
    // ramps, so the move cruises and takes 10000/20000 + 0.1 = 0.6 s. With both ramp times zero
    // the ramps need 0 counts, so this branch always applies and the triangle below never meets
    // two infinite rates.
    distance = std::fabs(distance);
    if (distance >= speed * (accelSeconds + decelSeconds) / 2) {
        return distance / speed + (accelSeconds + decelSeconds) / 2;
    }
    // The move is too short to reach `speed` and peaks lower, with distance = peak²/2·(1/a + 1/d).
    // For 10,000 counts at 200,000 counts/s with 0.1 s ramps, a = d = 2,000,000 counts/s², so the
    // peak is about 141,421 counts/s and the move takes about 0.141 s.
    double a = accelSeconds > 0 ? speed / accelSeconds : INFINITY;
    double d = decelSeconds > 0 ? speed / decelSeconds : INFINITY;
    double peak = std::sqrt(2 * distance / (1 / a + 1 / d));
    return peak / a + peak / d;
}

struct MoveCase
{
    const char* name;
    std::vector<std::string> setup;
    double periodMs;
    // Relative distance in counts, starting from position 0.
    double distance;
    double speed; // counts/s
    // Ramp times in seconds; the setup commands I121 and I122 give them in milliseconds, so 50
    // means 0.05.
    double accelSeconds;
    double decelSeconds;
};

void PrintTo(const MoveCase& c, std::ostream* os)
{
    *os << c.name;
}

class MoveDuration : public testing::TestWithParam<MoveCase>
{
};

TEST_P(MoveDuration, ReachesTheTargetWithinOneServoPeriodOfTheProfile)
{
    const MoveCase& c = GetParam();
    MotionFixture f;
    f.Motion().SetPeriodMs(c.periodMs);
    // The limits and the home switch are off, so no case is cut short.
    f.Run("#1SIMAXIS=off,off,off");
    for (const auto& command : c.setup) {
        f.Run(command);
    }
    ASSERT_EQ(f.Run("#1J:" + std::to_string(static_cast<long>(c.distance))), "OK");
    double peakSpeed = 0;
    double last = 0;
    bool monotonic = true;
    // Each period records the highest commanded speed and whether the commanded position ever
    // stepped backwards; the move counts as arrived only when it equals the target exactly.
    long periods = f.StepUntil([&] {
        double position = f.CommandedPosition(1);
        peakSpeed = std::max(peakSpeed, std::fabs(f.CommandedVelocity(1)));
        monotonic = monotonic && (c.distance > 0 ? position >= last : position <= last);
        last = position;
        return position == c.distance;
    });
    ASSERT_GE(periods, 0);
    double expected = ProfileSeconds(c.distance, c.speed, c.accelSeconds, c.decelSeconds);
    // The arrival period must match the ideal profile within one servo period, for example 0.6 s ±
    // 1 ms for the cruise case.
    EXPECT_NEAR(periods * c.periodMs / 1000.0, expected, c.periodMs / 1000.0);
    // The tiny factor allows for floating-point rounding in the speed.
    EXPECT_LE(peakSpeed, c.speed * (1 + 1e-9));
    EXPECT_TRUE(monotonic);
    EXPECT_EQ(f.Run("M105"), "0") << "the actual position still lags the command";
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(f.Run("#1P"), std::to_string(static_cast<long>(c.distance)));
    EXPECT_EQ(f.Run("M105"), "1");
    EXPECT_EQ(f.Run("#1V"), "0");
}

// At factory settings a unit is 1000 counts, so I124=20 means 20,000 counts/s and "#1->2000X"
// doubles the factory 100,000 counts/s to 200,000.
const MoveCase kMoveCases[] = {
    {"factory settings: 10,000 counts as a triangle", {}, 1.0, 10000, 100000, 0.1, 0.1},
    {"cruise at 20 mm/s", {"I124=20"}, 1.0, 10000, 20000, 0.1, 0.1},
    {"backwards with cruise", {"I124=20"}, 1.0, -10000, 20000, 0.1, 0.1},
    {"short acceleration, long deceleration", {"I121=50", "I122=200"}, 1.0, 10000, 100000, 0.05, 0.2},
    {"no acceleration time", {"I121=0", "I122=0", "I124=50"}, 1.0, 10000, 50000, 0, 0},
    {"2000 counts per mm", {"#1->2000X"}, 1.0, 10000, 200000, 0.1, 0.1},
    {"half a millisecond", {"I124=30"}, 0.5, 10000, 30000, 0.1, 0.1},
    {"three milliseconds", {"I124=30"}, 3.0, 10000, 30000, 0.1, 0.1},
};
INSTANTIATE_TEST_SUITE_P(Motion, MoveDuration, testing::ValuesIn(kMoveCases));

TEST(Move, ANewTargetDuringAMoveBlendsWithoutExceedingTheSpeed)
{
    MotionFixture f;
    f.Run("I124=20");
    f.Run("#1J=10000");
    // After 300 periods at 1 ms the move has passed its 0.1 s ramp and cruises at 20,000 counts/s;
    // the reversal must stay within that speed and end at rest exactly on -3000.
    for (int i = 0; i < 300; ++i) {
        f.Motion().Step();
    }
    f.Run("#1J=-3000"); // reverses while at speed
    double peak = 0;
    long periods = f.StepUntil([&] {
        peak = std::max(peak, std::fabs(f.CommandedVelocity(1)));
        return f.CommandedPosition(1) == -3000 && f.CommandedVelocity(1) == 0;
    });
    EXPECT_GE(periods, 0);
    EXPECT_LE(peak, 20000 * (1 + 1e-9));
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(f.Run("#1P"), "-3000");
}

TEST(Jog, StopsAtEachLimitAndSetsItsFlag)
{
    MotionFixture f;
    // Limits at -2000 and 3000 counts with no home switch; M102 reads the negative limit flag and
    // M101 the positive one.
    ASSERT_EQ(f.Run("#1SIMAXIS=-2000,3000,off"), "OK");
    EXPECT_EQ(f.Run("#1SIMAXIS"), "-2000,3000,off");
    f.Run("#1j-");
    EXPECT_GT(f.StepUntil([&] { return f.Run("M102") == "1"; }), 0);
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(f.Run("#1P"), "-2000");
    EXPECT_EQ(f.Run("M101"), "0");
    // At a limit both the limit bit and its sensor bit are set.
    EXPECT_EQ(f.Integer("#1MS") & (sim::status_bit::kNegativeLimit | sim::status_bit::kNegativeLimitSensor),
              sim::status_bit::kNegativeLimit | sim::status_bit::kNegativeLimitSensor);

    f.Run("#1J-"); // further into the limit: nothing moves
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(f.Run("#1P"), "-2000");

    f.Run("#1J+"); // away from it, up to the other one
    EXPECT_GT(f.StepUntil([&] { return f.Run("M101") == "1"; }), 0);
    EXPECT_EQ(f.Run("M102"), "0");
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(f.Run("#1P"), "3000");

    f.Run("#1J=-5000"); // a move beyond a limit ends at the limit
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(f.Run("#1P"), "-2000");
    EXPECT_EQ(f.Run("M102"), "1");
}

TEST(Jog, StopDeceleratesAndTheStepAddsToTheCommand)
{
    MotionFixture f;
    f.Run("#2J+");
    // At factory settings 50 periods of 1 ms are half of the 0.1 s ramp, so the speed is about
    // half of 100,000 counts/s when the stop comes.
    for (int i = 0; i < 50; ++i) {
        f.Motion().Step();
    }
    EXPECT_EQ(f.Run("M205"), "0");
    EXPECT_GT(f.Number("#2V"), 0);
    f.Run("#2j/");
    long stopping = f.StepUntil([&] { return f.CommandedVelocity(2) == 0; });
    // Half-way up to speed, it stops in half the deceleration time.
    EXPECT_NEAR(stopping, 50, 1);
    ASSERT_TRUE(f.Settle());
    double stoppedAt = f.Number("#2P");
    // Both relative steps are issued before settling; the second adds to the first's target, not
    // to where the motor stands then, so the net move is 1000 - 250 = 750 counts.
    f.Run("#2j:1000");
    f.Run("#2J:-250");
    ASSERT_TRUE(f.Settle());
    EXPECT_DOUBLE_EQ(f.Number("#2P"), stoppedAt + 750);
}

TEST(Jog, ALimitSwitchedOffWithIx27IsPassedButStillSensed)
{
    MotionFixture f;
    f.Run("#1SIMAXIS=-2000,3000,off");
    // With its negative limit off the motor passes -2000, yet the sensor bit still reports the
    // limit. I127=3 lets it pass 3000 as well, and back at I127=0 the flag shows again at 3500
    // without any motion.
    f.Run("I127=2"); // the negative limit off
    f.Run("#1J=-2500");
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(f.Run("#1P"), "-2500");
    EXPECT_EQ(f.Run("M102"), "0");
    EXPECT_EQ(f.Integer("#1MS") & (kNegativeLimit | kNegativeLimitSensor), kNegativeLimitSensor);
    f.Run("I127=3");
    f.Run("#1J=3500");
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(f.Run("#1P"), "3500");
    f.Run("I127=0");
    EXPECT_EQ(f.Run("M101"), "1");
}

TEST(InPosition, TheBandComesFromIx11)
{
    MotionFixture f;
    // With a band of 3000 counts the lagging actual position already counts as arrived when the
    // command does, so "#2P" is not yet 10000.
    f.Run("I211=3000"); // wider than the lag at the end of the move
    f.Run("#2J=10000");
    long periods = f.StepUntil([&] { return f.Run("M205") == "1"; });
    EXPECT_EQ(periods, 200); // as the command arrives, 0.2 s
    EXPECT_NE(f.Run("#2P"), "10000");
    f.Run("I211=0"); // only an exact arrival counts
    f.Run("#2J=0");
    // With a zero band the flag waits for the actual position to reach the target exactly, well
    // after the 0.2 s command ends.
    EXPECT_GT(f.StepUntil([&] { return f.Run("M205") == "1"; }), 250);
    EXPECT_EQ(f.Run("#2P"), "0");
}

TEST(Kill, OpensTheLoopAndStopOrAMoveClosesIt)
{
    MotionFixture f;
    f.Run("#1J+");
    f.Motion().Step();
    f.Run("#1k");
    // Kill clears the closed-loop bit, and the position then stays put through settling even
    // though the jog had started.
    EXPECT_EQ(f.Integer("#1MS") & sim::status_bit::kClosedLoop, 0);
    double where = f.Number("#1P");
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(f.Number("#1P"), where);
    // "j/" closes the loop again; after a second kill, a move closes it too and runs normally.
    f.Run("#1j/");
    EXPECT_NE(f.Integer("#1MS") & sim::status_bit::kClosedLoop, 0);
    f.Run("#1K");
    f.Run("#1J=500");
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(f.Run("#1P"), "500");
}

TEST(Enable, AMotorOutOfUseIgnoresMotionCommands)
{
    MotionFixture f;
    // I300=0 takes motor 3 out of use: both the absolute move and the jog leave it at 0 until
    // I300=1.
    f.Run("I300=0");
    f.Run("#3J=800");
    f.Run("#3J+");
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(f.Run("#3P"), "0");
    f.Run("I300=1");
    f.Run("#3J=800");
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(f.Run("#3P"), "800");
}

TEST(Homing, RunsToTheNegativeLimitThenSearchesHomeAsTheJogWindowDoes)
{
    MotionFixture f;
    // Limits at -20,000 and 50,000 counts and the home switch at -15,000.
    ASSERT_EQ(f.Run("#1SIMAXIS=-20000,50000,-15000"), "OK");
    f.Run("#1J=3000");
    ASSERT_TRUE(f.Settle());
    f.Run("I124=10");
    f.Run("#1J-");
    long toLimit = f.StepUntil([&] { return f.Integer("M102") != 0; });
    // 23,000 counts at 10 mm/s (10,000 counts/s) with 0.1 s to speed up.
    EXPECT_NEAR(toLimit, 2350, 2);
    f.Run("#1HM");
    EXPECT_EQ(f.Run("M103"), "0");
    long search = f.StepUntil([&] { return f.Integer("M103") != 0; });
    // 5,000 counts at the homing speed of 20 mm/s, then settling.
    EXPECT_GE(search, static_cast<long>(ProfileSeconds(5000, 20000, 0.1, 0.1) * 1000));
    EXPECT_LT(search, static_cast<long>(ProfileSeconds(5000, 20000, 0.1, 0.1) * 1000) + 300);
    // Homing makes the switch position the new zero, so the motor, standing on the switch, reads
    // 0.
    EXPECT_EQ(f.Run("#1P"), "0");
    EXPECT_NE(f.Integer("#1MS") & sim::status_bit::kHomeComplete, 0);
    EXPECT_NE(f.Integer("#1MS") & sim::status_bit::kHomeSensor, 0);
    // The switches stay where they are: the limit is now 5,000 counts below zero.
    f.Run("#1J-");
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(f.Run("#1P"), "-5000");
}

TEST(Homing, ZeroAndPresetPositionsMoveTheReportedZero)
{
    MotionFixture f;
    f.Run("#4J=1234");
    ASSERT_TRUE(f.Settle());
    // "HMZ" makes the current place zero and sets the home flag (M403) without moving; "HMP=77"
    // presets the reading instead, and later targets are taken in the new frame.
    f.Run("#4HMZ");
    EXPECT_EQ(f.Run("#4P"), "0");
    EXPECT_EQ(f.Run("M403"), "1");
    f.Run("#4HMP=77");
    EXPECT_EQ(f.Run("#4P"), "77");
    f.Run("#4J=100");
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(f.Run("#4P"), "100");
}

TEST(Homing, WithoutAReachableSwitchHomeIsNeverComplete)
{
    MotionFixture f;
    f.Run("#1SIMAXIS=-1000,1000,-5000"); // the switch lies beyond the limit
    f.Run("#1HM");
    // The search stops on the negative limit, so M102 is set while M103 stays 0.
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(f.Run("M103"), "0");
    EXPECT_EQ(f.Run("M102"), "1");
}

TEST(Homing, ADriveThatHomesItselfCompletesOnTheHomeCommandAlone)
{
    MotionFixture f;
    // With I202=6 and I206=1, "#2HM" completes on its own and the motor reads 0 where it stood,
    // 2000 counts from the old zero.
    f.Run("I202=6");
    f.Run("I206=1");
    f.Run("#2J=2000");
    ASSERT_TRUE(f.Settle());
    ASSERT_EQ(f.Run("#2HM"), "OK");
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(f.Run("M203"), "1");
    EXPECT_EQ(f.Run("#2P"), "0");

    // Method 35: the place where it stands becomes zero, without moving.
    f.Run("I255=35");
    f.Run("#2J=700");
    ASSERT_TRUE(f.Settle());
    f.Run("#2HM");
    EXPECT_EQ(f.Run("M203"), "1");
    EXPECT_EQ(f.Run("#2P"), "0");
    // The home sensor bit stays clear at this place.
    EXPECT_EQ(f.Integer("#2MS") & sim::status_bit::kHomeSensor, 0);
}

// One status-word case: motor 1 with limits at ±5000 and the home switch at 2000, a firmware
// value, the commands to run, and the whole expected word.
struct StatusCase
{
    const char* name;
    int firmware;
    std::vector<std::string> commands; // run, each followed by settling
    std::uint32_t expected;
};

void PrintTo(const StatusCase& c, std::ostream* os)
{
    *os << c.name;
}

class StatusWordTable : public testing::TestWithParam<StatusCase>
{
};

TEST_P(StatusWordTable, BitsFollowTheMotor)
{
    const StatusCase& c = GetParam();
    sim::SimIdentity identity;
    identity.firmware = c.firmware;
    auto controller = simtest::MakeController({}, identity);
    controller->Execute("#1SIMAXIS=-5000,5000,2000");
    for (const auto& command : c.commands) {
        controller->Execute(command);
        // Each command is followed by settling, so every word is read at rest.
        ASSERT_TRUE(controller->Motion().Settle(100000));
    }
    EXPECT_EQ(simtest::LeadingInteger(controller->Execute("#1MS")), static_cast<long>(c.expected));
}

// The word of a motor at rest in closed loop, with no limit or home bits.
constexpr std::uint32_t kRest =
    kClosedLoop | kInPosition | kActivated | kDesiredVelocityZero | kActuatorReady;
// With the lower firmware value the closed-loop bit reads the other way round: absent at rest and
// present when killed. Moving to 2050 sets the home sensor bit with the switch at 2000; after
// homing, -1000 in the new frame lies off the switch, so only the home-complete bit remains.
const StatusCase kStatusCases[] = {
    {"at rest", 20240315, {}, kRest},
    {"at rest, older firmware", 20180703, {}, kRest & ~kClosedLoop},
    {"killed", 20240315, {"#1K"}, kRest & ~kClosedLoop},
    {"killed, older firmware", 20180703, {"#1K"}, kRest},
    {"out of use", 20240315, {"I100=0"}, kRest & ~kActivated},
    {"at the negative limit", 20240315, {"#1J-"}, kRest | kNegativeLimit | kNegativeLimitSensor},
    {"at the positive limit", 20240315, {"#1J+"}, kRest | kPositiveLimit | kPositiveLimitSensor},
    {"on the home switch", 20240315, {"#1J=2050"}, kRest | kHomeSensor},
    {"homed", 20240315, {"#1HM"}, kRest | kHomeComplete | kHomeSensor},
    {"homed and moved away", 20240315, {"#1HM", "#1J=-1000"}, kRest | kHomeComplete},
};
INSTANTIATE_TEST_SUITE_P(Motion, StatusWordTable, testing::ValuesIn(kStatusCases));

TEST(StatusWord, WhileJoggingNeitherInPositionNorAtZeroVelocity)
{
    MotionFixture f;
    f.Run("#1J+");
    f.Motion().Step();
    // One period into a jog the in-position and zero-velocity bits are already clear.
    EXPECT_EQ(static_cast<std::uint32_t>(f.Integer("#1MS")), kClosedLoop | kActivated | kActuatorReady);
}

struct GainCase
{
    const char* name;
    std::vector<std::string> gains;
    double periodMs;
};

void PrintTo(const GainCase& c, std::ostream* os)
{
    *os << c.name;
}

class ServoStability : public testing::TestWithParam<GainCase>
{
};

TEST_P(ServoStability, TheActualPositionSettlesOnTheTargetWithoutRunningAway)
{
    const GainCase& c = GetParam();
    MotionFixture f;
    f.Motion().SetPeriodMs(c.periodMs);
    for (const auto& command : c.gains) {
        f.Run(command);
    }
    f.Run("#1J=10000");
    double worst = 0;
    // `worst` tracks the largest reported position; below 15,000 means the 10,000-count move never
    // overshoots by half, and the loop must still end exactly on the target.
    long periods = f.StepUntil([&] {
        worst = std::max(worst, std::fabs(f.Number("#1P")));
        return f.Run("M105") == "1";
    });
    EXPECT_GE(periods, 0);
    EXPECT_LT(worst, 15000);
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(f.Run("#1P"), "10000");
}

// The cases reach extremes: 32767 in every gain, negative gains, a stiff loop without I131, and a
// 100 ms period.
const GainCase kGainCases[] = {
    {"factory gains", {}, 1.0},
    {"no proportional gain", {"I130=0"}, 1.0},
    {"highest gains", {"I130=32767", "I131=32767", "I132=32767", "I133=32767", "I135=32767"}, 1.0},
    {"stiff loop, no damping term", {"I130=32767", "I131=0"}, 1.0},
    {"full integral while standing", {"I133=32767", "I134=1"}, 1.0},
    {"negative gains", {"I130=-5", "I131=-100", "I132=-3", "I133=-1"}, 1.0},
    {"stiff loop at a 100 ms period", {"I130=32767", "I133=32767"}, 100.0},
};
INSTANTIATE_TEST_SUITE_P(Motion, ServoStability, testing::ValuesIn(kGainCases));

TEST(ServoModel, VelocityFeedForwardShrinksTheFollowingError)
{
    auto lagAtSpeed = [](const std::string& feedForward) {
        MotionFixture f;
        f.Run(feedForward);
        f.Run("#1J+");
        // 400 periods of 1 ms are well past the 0.1 s ramp, so the following error is read at
        // cruising speed.
        for (int i = 0; i < 400; ++i) {
            f.Motion().Step();
        }
        return f.Motion().With([](sim::CMotionModel::Motors& m) { return std::fabs(m[1].FollowingError()); });
    };
    double plain = lagAtSpeed("I132=0");
    double full = lagAtSpeed("I132=1000");
    EXPECT_GT(plain, 1000); // about 2·v/w = 2 · 100,000 / (2π · 20)
    EXPECT_LT(plain, 2000);
    EXPECT_LT(full, plain / 20); // what is left is the lag of one integration sub-step
}

// The gathered text read the way the plot window reads it: a line holding
// "A" and "B" is a header; a line holding all of X, Y, U, V, x, y, u, v and t
// is a sample whose values begin two characters after the first occurrence of
// each letter; any other line ends the reading.
struct ParsedGather
{
    // The numbers two characters after "A" and "B" on the header line.
    long a = 0;
    long b = 0;
    std::vector<std::array<double, 9>> samples; // X Y U V x y u v t
};

ParsedGather ParseGathered(const std::string& text)
{
    // The letters in sample order, so index 8 is the time t and index 6 is the value read after
    // "u".
    static const char kLetters[] = "XYUVxyuvt";
    ParsedGather parsed;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line may lack a newline and is still read.
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        auto a = line.find('A');
        auto b = line.find('B');
        // A header is checked first, so it never ends the reading, and a later header overwrites
        // the values of an earlier one.
        if (a != std::string::npos && b != std::string::npos) {
            // Reading starts two characters after the letter only when that index is still within
            // the string, at most at its terminating null; otherwise the value is 0.
            parsed.a = a + 2 <= line.size() ? std::strtol(line.c_str() + a + 2, nullptr, 10) : 0;
            parsed.b = b + 2 <= line.size() ? std::strtol(line.c_str() + b + 2, nullptr, 10) : 0;
            continue;
        }
        std::array<double, 9> sample{};
        for (int i = 0; i < 9; ++i) {
            auto at = line.find(kLetters[i]);
            if (at == std::string::npos) {
                return parsed;
            }
            sample[i] = at + 2 <= line.size() ? std::strtod(line.c_str() + at + 2, nullptr) : 0;
        }
        parsed.samples.push_back(sample);
    }
    return parsed;
}

std::string UploadGathered(sim::CSimController& controller)
{
    std::string text;
    // A failed upload is reported by the EXPECT, but the text is still returned.
    EXPECT_EQ(controller.UploadData(VEK_DATA_GATHER, text), VEK_OK);
    return text;
}

TEST(Gathering, SamplesEveryPeriodReadBackAsThePlotWindowReadsThem)
{
    MotionFixture f;
    f.Motion().SetPeriodMs(2.0);
    // "#2->4000Y" gives motor 2 4000 counts per unit, which the header reports as B next to motor
    // 1's factory 1000 as A.
    f.Run("#2->4000Y");
    EXPECT_EQ(f.Run("gatgat"), "OK");
    f.Run("#1J=10000");
    f.Run("#2J=-2000");
    // 300 steps at the 2 ms period gather 300 samples, with t running from 0 to 598 ms; the 10
    // steps after "endgat" add none.
    for (int i = 0; i < 300; ++i) {
        f.Motion().Step();
    }
    EXPECT_EQ(f.Run("endgat"), "OK");
    for (int i = 0; i < 10; ++i) {
        f.Motion().Step(); // not gathered
    }
    std::string text = UploadGathered(f.Controller());
    ParsedGather parsed = ParseGathered(text);
    EXPECT_EQ(parsed.a, 1000);
    EXPECT_EQ(parsed.b, 4000);
    ASSERT_EQ(parsed.samples.size(), 300u);
    EXPECT_EQ(text.back(), '\n');
    const auto& last = parsed.samples.back();
    EXPECT_DOUBLE_EQ(last[8], 299 * 2.0); // t in ms
    EXPECT_DOUBLE_EQ(parsed.samples[0][8], 0.0);
    EXPECT_DOUBLE_EQ(last[4], 10000); // x: commanded, at the target
    EXPECT_DOUBLE_EQ(last[5], -2000); // y: counts
    EXPECT_NEAR(last[0], 10000, 1);   // X follows
    // The commanded velocity is the slope of the commanded position.
    const auto& s = parsed.samples[40];
    const auto& next = parsed.samples[41];
    // Worked check: between samples 40 and 41, the change in x divided by the change in t in ms,
    // times 1000, is in counts/s and must match the mean of the two u values within 1.
    EXPECT_NEAR((next[4] - s[4]) / (next[8] - s[8]) * 1000, (s[6] + next[6]) / 2, 1);
    EXPECT_LT(s[0], s[4]); // the actual lags the command on the way up
}

TEST(Gathering, KeepsOnlyTheLatestSamplesAndStartsAfreshOnGatgat)
{
    MotionFixture f;
    f.Run("gatgat");
    // 5000 periods more than the recorder can hold force it to drop older samples.
    const std::size_t periods = sim::CGatherRecorder::kMaxSamples + 5000;
    for (std::size_t i = 0; i < periods; ++i) {
        f.Motion().Step();
    }
    ParsedGather parsed = ParseGathered(UploadGathered(f.Controller()));
    ASSERT_LE(parsed.samples.size(), sim::CGatherRecorder::kMaxSamples);
    ASSERT_GE(parsed.samples.size(), sim::CGatherRecorder::kMinKeptSamples);
    // t keeps counting from the start of gathering even after old samples are dropped, so the
    // newest sample reads periods - 1 and neighbours stay exactly 1 apart.
    EXPECT_DOUBLE_EQ(parsed.samples.back()[8], static_cast<double>(periods - 1));
    for (std::size_t i = 1; i < parsed.samples.size(); ++i) {
        ASSERT_DOUBLE_EQ(parsed.samples[i][8] - parsed.samples[i - 1][8], 1.0) << i;
    }

    // A second "gatgat" discards everything and restarts t at 0.
    f.Run("gatgat");
    f.Motion().Step();
    parsed = ParseGathered(UploadGathered(f.Controller()));
    ASSERT_EQ(parsed.samples.size(), 1u);
    EXPECT_DOUBLE_EQ(parsed.samples[0][8], 0.0);
}

TEST(Gathering, UploadsWhileGatheringSeeEverySampleSoFar)
{
    MotionFixture f;
    f.Run("gatgat");
    f.Run("#1J=100000");
    const std::uint64_t start = f.Motion().Periods();
    const std::size_t block = sim::CGatherRecorder::kBlockSamples;
    std::string earlier;
    // Uploads at half a block, one and a half blocks and three blocks test counts inside a block
    // and across block boundaries. Each upload must hold every sample so far, keep what was read
    // before as its prefix, and repeat identically.
    for (std::size_t periods : {block / 2, block + block / 2, 3 * block}) {
        SCOPED_TRACE(periods);
        while (f.Motion().Periods() - start < periods) {
            f.Motion().Step();
        }
        const std::string text = UploadGathered(f.Controller());
        EXPECT_EQ(ParseGathered(text).samples.size(), periods);
        EXPECT_EQ(text.compare(0, earlier.size(), earlier), 0); // what was read before stays as it was
        EXPECT_EQ(UploadGathered(f.Controller()), text);
        earlier = text;
    }
}

TEST(Gathering, NothingGatheredGivesNoData)
{
    MotionFixture f;
    EXPECT_EQ(UploadGathered(f.Controller()), "");
    f.Run("gatgat");
    // Starting a gather without stepping still gives empty text.
    EXPECT_EQ(UploadGathered(f.Controller()), "");
}

TEST(HostileInput, HugeTargetsAndBadSwitchPlacesNeitherBreakTheModelNorTheReplies)
{
    MotionFixture f;
    // Each malformed command must get an "Unrecognized command:" reply, where rfind at position 0
    // is a prefix test; the axis must keep its defaults afterwards.
    for (const char* refused : {"#1SIMAXIS=1,2", "#1SIMAXIS=5,1,0", "#1SIMAXIS=a,b,c", "#1SIMAXIS=,,",
                                "#1SIMAXIS:1,2,3", "#1J=nan", "#1J:", "#1HMP", "#1HMP=x"}) {
        EXPECT_EQ(f.Run(refused).rfind("Unrecognized command:", 0), 0u) << refused;
    }
    EXPECT_EQ(f.Run("#1SIMAXIS"), "-50000,450000,-10000");
    // Extreme but accepted values: after each one, 200 periods run and both replies must parse
    // completely as finite numbers.
    for (const char* command : {"#1SIMAXIS=-1e300,1e300,1e300", "#1J=1e300", "#1HMP=-1e308", "#1J:1e308",
                                "#1J^1e308", "#1HM", "#1J+", "#1J-"}) {
        EXPECT_EQ(f.Run(command), "OK") << command;
        for (int i = 0; i < 200; ++i) {
            f.Motion().Step();
        }
        for (const char* query : {"#1P", "#1V"}) {
            std::string reply = f.Run(query);
            char* end = nullptr;
            double value = std::strtod(reply.c_str(), &end);
            EXPECT_TRUE(std::isfinite(value) && *end == '\0')
                << command << " then " << query << ": " << reply;
        }
    }
}

TEST(Reset, MotorsComeBackToPowerUp)
{
    MotionFixture f;
    f.Run("#1J=700");
    f.Run("gatgat");
    ASSERT_TRUE(f.Settle());
    f.Run("#1HMZ");
    // Reset must undo the move, the zeroing by HMZ, the home flag and the gathered data, yet leave
    // the motor able to move.
    EXPECT_EQ(f.Run("Reset"), "OK");
    EXPECT_EQ(f.Run("#1P"), "0");
    EXPECT_EQ(f.Run("M103"), "0");
    EXPECT_TRUE(ParseGathered(UploadGathered(f.Controller())).samples.empty());
    f.Run("#1J=700");
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(f.Run("#1P"), "700");
}

} // namespace
