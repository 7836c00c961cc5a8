// The command language of the virtual controller, one table row per
// behaviour, and its replies read back the way the application reads them.
#include "SimTestSupport.h"

#include <cctype>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// How the last reply is compared. Exact takes the whole string, Prefix only its start and Contains
// any place in it. Prefix serves refusals, whose reply goes on with the echoed command after
// "Unrecognized command:".
enum class Match
{
    Exact,
    Prefix,
    Contains,
};

// In a command list: let the motors finish their motion (servo periods
// stepped by hand, as no servo loop runs here).
const std::string kSettle = "<settle>";

// One table row. Its commands run in order on a new controller, and a kSettle entry steps the
// motion instead of being sent. A row whose list is empty, or holds only kSettle, checks an empty
// reply.
struct ReplyCase
{
    const char* name;
    std::vector<std::string> commands; // the reply of the last one is checked
    Match match;
    std::string expected;
};

// GoogleTest finds this overload by argument lookup and uses it when it prints the parameter, so a
// failing row shows its name instead of the raw bytes of the struct.
void PrintTo(const ReplyCase& c, std::ostream* os)
{
    *os << c.name;
}

// An empty fixture that only carries the ReplyCase parameter; the three INSTANTIATE_TEST_SUITE_P
// lines below give it its rows.
class ReplyTable : public testing::TestWithParam<ReplyCase>
{
};

// Each row gets a fresh controller from simtest::MakeController, so no row sees the variables,
// selected motor or positions left by another row.
TEST_P(ReplyTable, LastReplyMatches)
{
    const ReplyCase& c = GetParam();
    auto controller = simtest::MakeController();
    std::string reply;
    // reply is overwritten by each sent command, so only the answer to the last non-settle command
    // is checked.
    for (const auto& command : c.commands) {
        if (command == kSettle) {
            // ASSERT ends the row at once when Settle reports false, so a motion that never
            // finished is not read back as a wrong position.
            ASSERT_TRUE(controller->Motion().Settle(100000));
            // A settle never reaches Execute and leaves reply as it was, so a settle at the end of
            // a row checks the reply to the command before it.
            continue;
        }
        reply = controller->Execute(command);
    }
    switch (c.match) {
    case Match::Exact:
        EXPECT_EQ(reply, c.expected);
        break;
    case Match::Prefix:
        // substr from position 0 never throws and yields the whole reply when it is shorter than
        // expected, so a short reply fails the comparison; the reply is streamed for the failure
        // message.
        EXPECT_EQ(reply.substr(0, c.expected.size()), c.expected) << reply;
        break;
    case Match::Contains:
        EXPECT_NE(reply.find(c.expected), std::string::npos) << reply;
        break;
    }
}

// Rows on reading and writing variables. Whole values print without decimals, as "I302=1.000000"
// reads back "1", and unset variables read 0. Status variables such as M105 and M403 keep their
// own value whatever is assigned to them.
const ReplyCase kVariableCases[] = {
    {"unset variable reads zero", {"I316"}, Match::Exact, "0"},
    {"motor variable set and read", {"I316=7", "I316"}, Match::Exact, "7"},
    {"assignment answers empty", {"I316=7"}, Match::Exact, ""},
    {"fraction kept", {"I316=0.5", "I316"}, Match::Exact, "0.5"},
    {"six decimals of a whole value print whole", {"I302=1.000000", "I302"}, Match::Exact, "1"},
    {"coordinate system variable", {"I5384=50.0000", "I5384"}, Match::Exact, "50"},
    {"lower case names", {"i1024=3", "I1024"}, Match::Exact, "3"},
    {"blanks around the equals sign", {"I316 = -12.25", "i316"}, Match::Exact, "-12.25"},
    {"factory value of motor in use", {"I100"}, Match::Exact, "1"},
    {"factory coordinate system speed", {"I5184"}, Match::Exact, "100"},
    {"M variable", {"M1000=3", "m1000"}, Match::Exact, "3"},
    {"P and Q variables", {"P1=4", "Q65535=-2", "Q65535"}, Match::Exact, "-2"},
    {"P beyond its range", {"P65536"}, Match::Exact, "Unrecognized command:P65536"},
    {"value that is no number", {"I316=abc"}, Match::Exact, "Unrecognized command:I316=abc"},
    {"expression is not an on-line value", {"P1=P1+1"}, Match::Prefix, "Unrecognized command:"},
    {"in-position status of a motor", {"M105"}, Match::Exact, "1"},
    {"home complete after HMZ", {"#4HMZ", "M403"}, Match::Exact, "1"},
    {"home not complete at start", {"M403"}, Match::Exact, "0"},
    {"status variables ignore assignments", {"M105=0", "M105"}, Match::Exact, "1"},
};
// The prefix names the instances Variables/ReplyTable.LastReplyMatches/N, with N the row index.
INSTANTIATE_TEST_SUITE_P(Variables, ReplyTable, testing::ValuesIn(kVariableCases));

// Rows on controller-wide commands. Worked widths: "*GPOUT1=-1" reads 4294967295, that is 2^32-1,
// and "*EXOUTH1=-1" reads 16777215, that is 2^24-1. "M6003=1" on outputs 1 gives 1+8=9, and M5002
// reads bit 2 of inputs set to 4. The last SGCP rows show that range ends are accepted and that
// one refused key leaves LF at 50 although LF60 came first.
const ReplyCase kControllerCases[] = {
    {"motor count and kind", {"#N"}, Match::Exact, "8,VEK-SIM"},
    {"version reply", {"ver"}, Match::Exact, "VEK:20240315 VEK-SIM"},
    {"unknown command echoed", {"foo bar"}, Match::Exact, "Unrecognized command:foo bar"},
    {"feature probe refused exactly", {"^PRT_99;"}, Match::Exact, "Unrecognized command:^PRT_99;"},
    {"known height sensor query", {"^PRT_25;"}, Match::Prefix, "Capacitor"},
    {"control characters refused", {std::string("I1\x01")}, Match::Prefix, "Unrecognized command:"},
    {"over-long command refused", {std::string(2000, 'I')}, Match::Prefix, "Unrecognized command:III"},
    {"empty command answers empty", {""}, Match::Exact, ""},
    {"buffer state idle", {"PR"}, Match::Exact, "1,A,0"},
    {"buffer state names the coordinate system", {"&3", "PR"}, Match::Exact, "3,A,0"},
    {"running program query", {"pr"}, Match::Exact, "0"},
    {"save without a folder keeps it in memory", {"save"}, Match::Exact, "OK"},
    {"general outputs", {"*GPOUT1=5", "*GPOUT1"}, Match::Exact, "5"},
    {"general outputs from a signed word", {"*GPOUT1=-1", "*GPOUT1"}, Match::Exact, "4294967295"},
    {"high extended outputs keep 24 bits", {"*EXOUTH1=-1", "*EXOUTH1"}, Match::Exact, "16777215"},
    {"inputs settable for tests", {"*GPIN1=0x8001", "*GPIN1"}, Match::Exact, "32769"},
    {"general input bit as M variable", {"*GPIN1=4", "M5002"}, Match::Exact, "1"},
    {"general input bits ignore assignments", {"M5003=1", "*GPIN1"}, Match::Exact, "0"},
    {"general output bit switched by M variable", {"*GPOUT1=1", "M6003=1", "*GPOUT1"}, Match::Exact, "9"},
    {"general output bit cleared by M variable", {"*GPOUT1=3", "M6000=0", "M6001"}, Match::Exact, "1"},
    {"beyond the general outputs a plain variable", {"M6024=7", "M6024"}, Match::Exact, "7"},
    {"only group 1 exists", {"*GPOUT2"}, Match::Prefix, "Unrecognized command:"},
    {"analog output set by motor prefix", {"#3D2.500000", "*AO3"}, Match::Exact, "2.5"},
    {"analog output channel 5 does not exist", {"#5D1"}, Match::Prefix, "Unrecognized command:"},
    {"analog input", {"*EAI8=1.25", "*EAI8"}, Match::Exact, "1.25"},
    {"laser channel state", {"SPWM 50000,50.000000", "SPWM OPEN", "laser"}, Match::Exact, "LASER1,0"},
    {"second laser channel", {"SPWM2 OPEN", "SPWM2 FPS 1.5,2", "laser"}, Match::Exact, "LASER0,1"},
    {"fiber laser commands", {"FLC2 QW,200.000000"}, Match::Exact, "OK"},
    {"malformed laser command", {"OPWM 1,2"}, Match::Prefix, "Unrecognized command:"},
    {"streamed buffer count", {"open gmbuf", "G01X1", "G01X2", "GMBUFCNT"}, Match::Exact, "2"},
    {"plain PWM channel", {"CPWM1=1000.000,50.000"}, Match::Exact, "OK"},
    {"plain PWM duty beyond 100", {"CPWM1=1000,150"}, Match::Prefix, "Unrecognized command:"},
    {"correction parameters default", {"SGCP 1"}, Match::Prefix, "CT2D1 Paras:BSX50 BSY50 LF50 KNX1"},
    {"correction parameters set",
     {"SGCP 3 BSX110 BSY110 LF163 KNX1 KPX1 KNY1 KPY1 DNX0 DPX0 DNY0 DPY0 TNX0 TPX0 TNY0 TPY0 SWT0 RVX1 RVY0",
      "sgcp 3"},
     Match::Exact,
     "CT2D3 Paras:BSX110 BSY110 LF163 KNX1 KPX1 KNY1 KPY1 DNX0 DPX0 DNY0 DPY0 TNX0 TPX0 TNY0 TPY0 SWT0 RVX1 "
     "RVY0"},
    {"correction table 9 does not exist", {"SGCP 9"}, Match::Prefix, "Unrecognized command:"},
    {"unknown correction key", {"SGCP 2 XYZ1"}, Match::Prefix, "Unrecognized command:"},
    {"correction scale above its range",
     {"SGCP 2 KNX1.6"},
     Match::Exact,
     "[ERR] KNX(1.6) is out of bound! Range:[0.5,1.5]"},
    {"correction focal length below its range",
     {"SGCP 2 LF3"},
     Match::Exact,
     "[ERR] LF(3) is out of bound! Range:[5,5000]"},
    {"correction box size above its range",
     {"SGCP 2 BSX20000"},
     Match::Exact,
     "[ERR] BSX(20000) is out of bound! Range:[0,10000]"},
    {"correction gradient below its range",
     {"SGCP 2 TNY-0.11"},
     Match::Exact,
     "[ERR] TNY(-0.11) is out of bound! Range:[-0.1,0.1]"},
    {"correction flag above one", {"SGCP 2 SWT2"}, Match::Exact, "[ERR] SWT(2) is out of bound! Range:[0,1]"},
    {"correction range bounds are included",
     {"SGCP 2 KNX0.5 KPX1.5 DNX-5 DPX5 TNX-0.1 LF5 BSX10000"},
     Match::Exact,
     "OK"},
    {"a refused correction changes no key of the set",
     {"SGCP 2 LF60 KNX9", "SGCP 2"},
     Match::Prefix,
     "CT2D2 Paras:BSX50 BSY50 LF50 KNX1"},
};
// The prefix "Controller" keeps these instances apart from the Variables and Motors ones in the
// test names.
INSTANTIATE_TEST_SUITE_P(Controller, ReplyTable, testing::ValuesIn(kControllerCases));

// Rows on per-motor commands. A relative move of 100 and then -500 ends at -400. Status words:
// 2168 at rest loses 8 on kill, giving 2160. The warning adds 0x8000 to give 34936. All three
// faults give 2160+0x400+0x100+0x8000=36208.
const ReplyCase kMotorCases[] = {
    {"select a motor", {"#2"}, Match::Exact, "OK"},
    {"absolute move", {"#1J=1500", kSettle, "#1P"}, Match::Exact, "1500"},
    {"relative move", {"#1j=100", kSettle, "#1j:-500", kSettle, "#1p"}, Match::Exact, "-400"},
    {"bare command uses the selected motor", {"#2", "J=25", kSettle, "P"}, Match::Exact, "25"},
    {"home sets zero", {"#2J=900", kSettle, "#2HM", kSettle, "#2P"}, Match::Exact, "0"},
    {"home position", {"#2HMP=77", "#2P"}, Match::Exact, "77"},
    {"velocity at rest", {"#1V"}, Match::Exact, "0"},
    {"status word at rest", {"#1MS"}, Match::Exact, "2168"},
    {"status word after kill", {"#1K", "#1MS"}, Match::Exact, "2160"},
    {"status word of an unused motor", {"I300=0", "#3MS"}, Match::Exact, "2136"},
    {"jogging is not in position", {"#1J+", "M105"}, Match::Exact, "0"},
    {"jog stop", {"#1j-", "#1j/", kSettle, "M105"}, Match::Exact, "1"},
    {"motor 0 does not exist", {"#0P"}, Match::Prefix, "Unrecognized command:"},
    {"motor 33 does not exist", {"#33P"}, Match::Prefix, "Unrecognized command:"},
    {"unknown motor command", {"#1XYZ"}, Match::Prefix, "Unrecognized command:"},
    {"factory axis definition", {"#1->"}, Match::Exact, "#1->1000X [CS1]"},
    {"axis definition set", {"#2->2000X", "#2->"}, Match::Contains, "->2000"},
    {"fractional axis definition", {"&2", "#5->1000/3Y", "#5->"}, Match::Exact, "#5->1000/3Y [CS2]"},
    {"joint axis definition", {"#7->250J", "#7->"}, Match::Exact, "#7->250J [CS1]"},
    {"undefined axis has no arrow", {"#9->"}, Match::Exact, "0"},
    {"axis definition removed", {"#1->0", "#1->"}, Match::Exact, "0"},
    {"zero denominator refused", {"#2->1000/0X"}, Match::Prefix, "Unrecognized command:"},
    {"unknown axis letter refused", {"#2->1000Q"}, Match::Prefix, "Unrecognized command:"},
    {"coordinate system prefix in one line", {"&2#6->500Z", "#6->"}, Match::Exact, "#6->500Z [CS2]"},
    {"factory coordinate system", {"CSD1"}, Match::Exact, "&1 X1000#1 Y1000#2 Z1000#3"},
    {"empty coordinate system", {"csd4"}, Match::Exact, "&4 X0 Y0 Z0"},
    {"coordinate system positions",
     {"#1J=1000", "#2J=2000", kSettle, "csp1"},
     Match::Exact,
     "X:1000 Y:2000 Z:0"},
    {"new X motor replaces the old one", {"#4->500X", "CSD1"}, Match::Exact, "&1 X500#4 Y1000#2 Z1000#3"},
    // Faults raised by hand: 0x400 drive alarm, 0x100 fatal following error,
    // 0x8000 in-position warning; the first two kill the motor (0x8 clears).
    {"no faults at start", {"#1SIMFAULT"}, Match::Exact, "none"},
    {"every fault bit shows", {"#1SIMFAULT=alarm,fatal,warning", "#1MS"}, Match::Exact, "36208"},
    {"a warning leaves the loop closed", {"#1SIMFAULT=warning", "#1MS"}, Match::Exact, "34936"},
    {"faults read back by name",
     {"#2SIMFAULT = warning, alarm", "#2SIMFAULT"},
     Match::Exact,
     "alarm,warning"},
    {"faults are per motor", {"#2SIMFAULT=fatal", "#1MS"}, Match::Exact, "2168"},
    {"cleared faults", {"#1SIMFAULT=fatal", "#1SIMFAULT=none", "#1MS"}, Match::Exact, "2160"},
    {"an alarm refuses motion", {"#1SIMFAULT=alarm", "#1J=1000", kSettle, "#1P"}, Match::Exact, "0"},
    {"motion after the alarm is cleared",
     {"#1SIMFAULT=alarm", "#1SIMFAULT=none", "#1J=1000", kSettle, "#1P"},
     Match::Exact,
     "1000"},
    {"a warning does not stop motion",
     {"#1SIMFAULT=warning", "#1J=1000", kSettle, "#1P"},
     Match::Exact,
     "1000"},
    {"a restart clears faults", {"#1SIMFAULT=alarm", "Reset", "#1MS"}, Match::Exact, "2168"},
    {"unknown fault refused", {"#1SIMFAULT=smoke"}, Match::Prefix, "Unrecognized command:"},
    {"empty fault list refused", {"#1SIMFAULT=alarm,"}, Match::Prefix, "Unrecognized command:"},
};
// The prefix "Motors" names the instances of these rows.
INSTANTIATE_TEST_SUITE_P(Motors, ReplyTable, testing::ValuesIn(kMotorCases));

// The coordinate-system record as the galvanometer and coordinate windows read
// a "CSD" reply.
struct AxisPart
{
    // The numerator read after the axis letter; it stays 0 when no digits follow.
    long numerator = 0;
    // Starts at 1 so that a part without "/" reads as a whole scale.
    long denominator = 1;
    // 0 stands for a part with no "#" motor number.
    long motor = 0;
};

// Cuts the reply at the first 'X', 'Y' and 'Z', each part running up to the next letter. Example:
// "&2 X1000/3#5 Y2000#6 Z0" gives an X part "X1000/3#5 " with numerator 1000, denominator 3 and
// motor 5, and a Z part "Z0" with numerator 0 and motor 0. Returns false, leaving parts untouched,
// when any letter is absent.
bool ReadCoordSystem(const std::string& reply, AxisPart parts[3])
{
    auto x = reply.find('X');
    auto y = reply.find('Y');
    auto z = reply.find('Z');
    if (x == std::string::npos || y == std::string::npos || z == std::string::npos) {
        return false;
    }
    std::string texts[3] = {reply.substr(x, y - x), reply.substr(y, z - y), reply.substr(z)};
    for (int i = 0; i < 3; ++i) {
        const std::string& part = texts[i];
        // Starts one past the axis letter; strtol stops at the '/', '#' or blank that follows the
        // number.
        parts[i].numerator = std::strtol(part.c_str() + 1, nullptr, 10);
        auto slash = part.find('/');
        parts[i].denominator =
            slash == std::string::npos ? 1 : std::strtol(part.c_str() + slash + 1, nullptr, 10);
        auto hash = part.find('#');
        // Reads the motor number after '#'; a part without '#' keeps motor 0.
        parts[i].motor = hash == std::string::npos ? 0 : std::strtol(part.c_str() + hash + 1, nullptr, 10);
    }
    return true;
}

// Collects each maximal run of decimal digits as a number and ignores signs and points, so
// "-12.25" gives 12 and 25.
std::vector<long> DigitRuns(const std::string& text)
{
    std::vector<long> runs;
    for (std::size_t i = 0; i < text.size();) {
        // The cast keeps negative char values away from isdigit, whose behaviour on them is
        // undefined.
        if (std::isdigit(static_cast<unsigned char>(text[i]))) {
            std::size_t end = i;
            while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) {
                ++end;
            }
            runs.push_back(std::stol(text.substr(i, end - i)));
            i = end;
        } else {
            ++i;
        }
    }
    return runs;
}

// "&2" selects coordinate system 2 before the definitions, so motors 5 and 6 land in CS2 rather
// than the factory CS1.
TEST(CoordSystemReply, ReadsBackAsTheWindowsReadIt)
{
    auto controller = simtest::MakeController();
    controller->Execute("&2");
    EXPECT_EQ(controller->Execute("#5->1000/3X"), "OK");
    EXPECT_EQ(controller->Execute("#6->2000Y"), "OK");

    AxisPart parts[3];
    ASSERT_TRUE(ReadCoordSystem(controller->Execute("CSD2"), parts));
    EXPECT_EQ(parts[0].numerator, 1000);
    EXPECT_EQ(parts[0].denominator, 3);
    EXPECT_EQ(parts[0].motor, 5);
    EXPECT_EQ(parts[1].numerator, 2000);
    EXPECT_EQ(parts[1].denominator, 1);
    EXPECT_EQ(parts[1].motor, 6);
    EXPECT_EQ(parts[2].numerator, 0); // no Z motor in CS2
    EXPECT_EQ(parts[2].motor, 0);

    // The plot test run takes the path scales from the 2nd, 4th and 6th digit runs.
    controller->Execute("&1");
    // With Z set to 4000 the reply is "&1 X1000#1 Y1000#2 Z4000#3". Its digit runs are 1, 1000, 1,
    // 1000, 2, 4000, 3, so indexes 1, 3 and 5 hold the three scales.
    controller->Execute("#3->4000Z");
    auto runs = DigitRuns(controller->Execute("CSD1"));
    ASSERT_GE(runs.size(), 6u);
    EXPECT_EQ(runs[1], 1000);
    EXPECT_EQ(runs[3], 1000);
    EXPECT_EQ(runs[5], 4000);
}

// The reply "#2->2000/7J [CS1]" is read twice. Once the link reads the number after "->", where
// strtol stops at '/' and gives 2000. Once the motor window reads the denominator after the '/'.
TEST(AxisDefinitionReply, ReadsBackAsTheLinkAndMotorWindowRead)
{
    auto controller = simtest::MakeController();
    controller->Execute("#2->2000/7J");
    std::string reply = controller->Execute("#2->");
    // The link: the decimal value right after the first "->".
    auto arrow = reply.find("->");
    ASSERT_NE(arrow, std::string::npos);
    EXPECT_EQ(std::strtol(reply.c_str() + arrow + 2, nullptr, 10), 2000);
    // The motor settings window: cut at "[CS", denominator after "/".
    auto cs = reply.find("[CS");
    ASSERT_NE(cs, std::string::npos);
    std::string head = reply.substr(0, cs);
    auto slash = head.find('/');
    ASSERT_NE(slash, std::string::npos);
    EXPECT_EQ(std::strtol(head.c_str() + slash + 1, nullptr, 10), 7);
}

TEST(StartupReplies, MotorCountAndKindFollowTheIdentity)
{
    // A non-default identity: its motor count comes from DefaultMotorsFor on the kind, and its
    // firmware number shows up in the version reply.
    sim::SimIdentity twelve;
    twelve.kind = "KTQ-1200";
    twelve.motors = sim::SimIdentity::DefaultMotorsFor(twelve.kind);
    twelve.firmware = 20230620;
    auto controller = simtest::MakeController({}, twelve);
    std::string count = controller->Execute("#N");
    // Only the field before the first comma is compared; with no comma, find gives npos and substr
    // returns the whole reply.
    EXPECT_EQ(count.substr(0, count.find(',')), "12");
    std::string version = controller->Execute("ver");
    auto tag = version.find("VEK:");
    ASSERT_NE(tag, std::string::npos);
    // The eight characters after "VEK:" are read as the firmware number, as the factory reply
    // "VEK:20240315 VEK-SIM" shows.
    EXPECT_EQ(std::strtol(version.substr(tag + 4, 8).c_str(), nullptr, 10), 20230620);
    EXPECT_NE(version.find("KTQ"), std::string::npos);
}

// With the old firmware number, bit 0x8 of the status word is clear while the loop is closed and
// set after a kill. That is the reverse of the default words, 2168 at rest with 8 set and 2160
// after a kill.
TEST(StatusWord, OldFirmwareReportsClosedLoopWithBit3Clear)
{
    sim::SimIdentity old;
    old.firmware = 20180703;
    auto controller = simtest::MakeController({}, old);
    EXPECT_EQ(simtest::LeadingInteger(controller->Execute("#1MS")) & 0x8, 0);
    controller->Execute("#1K");
    EXPECT_EQ(simtest::LeadingInteger(controller->Execute("#1MS")) & 0x8, 0x8);
}

TEST(BufferStateReply, ReadsAsQueryPrReadsIt)
{
    auto controller = simtest::MakeController();
    controller->Execute("open gmbuf");
    // Lines that take no time to draw: the controller is idle again at once.
    controller->SendLine("G01X0Y0");
    controller->SendLine("G12X7.5Y5");
    // The reply has three comma-separated fields; the second begins with 'A' and the third counts
    // the two lines streamed above.
    std::string reply = controller->Execute("PR");
    auto first = reply.find(',');
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(reply[first + 1], 'A'); // not busy
    auto second = reply.find(',', first + 1);
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(std::strtol(reply.c_str() + second + 1, nullptr, 10), 2);
}

} // namespace
