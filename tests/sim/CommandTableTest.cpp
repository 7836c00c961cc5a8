// Which declaration takes each command: every declared command and the
// command strings the application sends must land on the one declaration
// meant for them, so that a new pattern that shadows an older one fails here
// at once. The documentation's command table must match the declarations.
#include "sim/CommandTable.h"

#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>

namespace {

struct Dispatch
{
    const char* command;
    const char* declaration; // "" when no declaration may take it
};

const Dispatch kDispatch[] = {
    // The controller.
    {"ver", "controller.version"},
    {"#N", "controller.motor-count"},
    {"^PRT_25;", "laser.height-queries"},
    {"^PRT_27;", "laser.height-queries"},
    {"^PRT_28;", "laser.height-queries"},
    {"^PRT_99;", ""},
    {"save", "controller.save"},
    {"Reset", "controller.reset"},
    {"dbg clear", "controller.debug-clear"},
    // Motion, with and without "#n", as the jog, homing and monitor windows send it.
    {"#2", "motion.select"},
    {"#1P", "motion.position"},
    {"P", "motion.position"},
    {"#12V", "motion.velocity"},
    {"#1MS", "motion.status"},
    {"#1j+", "motion.jog"},
    {"#1J-", "motion.jog"},
    {"#1j/", "motion.jog"},
    {"#1j=1500", "motion.jog"},
    {"#1j:-500", "motion.jog"},
    {"#1J^20", "motion.jog"},
    {"J=25", "motion.jog"},
    {"#1k", "motion.kill"},
    {"#1HM", "motion.home"},
    {"#1HMZ", "motion.set-position"},
    {"#2HMP=77", "motion.set-position"},
    {"a", "motion.abort"},
    {"#1SIMAXIS", "motion.travel"},
    {"#1SIMAXIS=-4000,450000,off", "motion.travel"},
    {"#1SIMFAULT", "motion.faults"},
    {"#1SIMFAULT=alarm,fatal", "motion.faults"},
    {"#0P", ""},
    {"#33P", ""},
    {"#1XYZ", ""},
    // Axes.
    {"#1->", "axis.query"},
    {"#1->1000X", "axis.define"},
    {"#5->1000/3X", "axis.define"},
    {"#1->0", "axis.define"},
    {"->2000Y", "axis.define"},
    {"&2", "axis.coordinate-system"},
    {"&2#6->500Z", "axis.define"},
    {"&2 PR", "program.buffer-state"},
    {"&0", ""},
    {"CSD1", "axis.coordinate-definition"},
    {"csp16", "axis.coordinate-position"},
    {"csp17", ""},
    // Variables, as the settings windows and the homing procedures send them.
    {"I124", "variable.read"},
    {"i106", "variable.read"},
    {"M102", "variable.read"},
    {"M5002", "variable.read"},
    {"Q65535", "variable.read"},
    {"I124=10", "variable.assign"},
    {"i124 = 33", "variable.assign"},
    {"M6003=1", "variable.assign"},
    {"P1=P1+1", "variable.assign"},
    {"P65536", ""},
    // Programs and buffers, as the program list and the downloads send them.
    {"open prog 3", "program.open"},
    {"OPEN PROG3", "program.open"},
    {"open prog 40000", ""},
    {"open gmbuf", "program.open-gmbuf"},
    {"open buffer", "program.open-buffer"},
    {"close", "program.close"},
    {"close gmbuf", "program.close-gmbuf"},
    {"close gmbuf2", "program.close-gmbuf"},
    {"close buffer", "program.close-buffer"},
    {"prog del 2", "program.delete"},
    {"prog del all", "program.delete"},
    {"b10", "program.call"},
    {"r", "program.run"},
    {"RL", "program.run"},
    {"PR", "program.buffer-state"},
    {"pr", "program.running"},
    {"Pr", "program.running"},
    {"GMBUFCNT", "program.streamed-count"},
    {"pgm", "program.command-counts"},
    // CNC streaming.
    {"SIMLINERATE", "cnc.line-rate"},
    {"simlinerate=20000", "cnc.line-rate"},
    // I/O.
    {"*GPIN1", "io.word-read"},
    {"*GPOUT1", "io.word-read"},
    {"*EXOUTH1", "io.word-read"},
    {"*GPOUT1=5", "io.word-write"},
    {"*EXINL1=0x8001", "io.word-write"},
    {"*AI2", "io.analog-read"},
    {"*EAI8", "io.analog-read"},
    {"*AO3", "io.analog-read"},
    {"*EAI8=1.25", "io.analog-write"},
    {"#3D2.500000", "io.analog-output"},
    {"SIMIO", "io.wiring"},
    {"simio plug=1 EXINL1=walk,250", "io.wiring"},
    {"SIMIOX", ""},
    {"D1", "io.analog-output"},
    {"*GPOUT1x", ""},
    // Laser, galvanometer and gathering.
    {"laser", "laser.status"},
    {"SPWM 50000,50.000000", "laser.output"},
    {"SPWM2 OPEN", "laser.output"},
    {"FLC2 QW,200.000000", "laser.output"},
    {"OPWM 1,2,3,4,5,6", "laser.output"},
    {"EPWM2 CLOSE", "laser.output"},
    {"CPWM1=1000.000,50.000", "laser.channel-pwm"},
    {"SGCP 3", "galvo.correction"},
    {"SGCP 3 BSX110 BSY110", "galvo.correction"},
    {"gatgat", "gather.start"},
    {"endgat", "gather.stop"},
    // Program text belongs to no declaration.
    {"G01X10Y10", ""},
    {"M2D50", ""},
    {"foo bar", ""},
};

TEST(CommandTable, EachCommandLandsOnItsOwnDeclaration)
{
    for (const Dispatch& row : kDispatch) {
        EXPECT_EQ(sim::CCommandTable::NameOf(row.command), std::string_view(row.declaration)) << row.command;
    }
}

TEST(CommandTable, EveryDeclarationIsNamedOnceAndReachedAbove)
{
    std::set<std::string_view> reached;
    for (const Dispatch& row : kDispatch) {
        reached.insert(row.declaration);
    }
    std::set<std::string_view> names;
    for (const sim::CommandSpec& spec : sim::CCommandTable::All()) {
        EXPECT_TRUE(names.insert(spec.name).second) << "declared twice: " << spec.name;
        EXPECT_TRUE(reached.count(spec.name) != 0) << "no command above reaches " << spec.name;
    }
}

// The README's command table lies between these lines.
constexpr std::string_view kTableStart = "<!-- command table: generated from the declarations -->\n";
constexpr std::string_view kTableEnd = "<!-- end of command table -->\n";

TEST(CommandTable, ReadmeShowsTheDeclarations)
{
    std::ifstream file(VEK_SIM_README);
    ASSERT_TRUE(file) << VEK_SIM_README;
    std::stringstream text;
    text << file.rdbuf();
    const std::string readme = text.str();
    const auto start = readme.find(kTableStart);
    ASSERT_NE(start, std::string::npos);
    const auto tableStart = start + kTableStart.size();
    const auto end = readme.find(kTableEnd, tableStart);
    ASSERT_NE(end, std::string::npos);
    std::string expected;
    sim::CCommandTable::AppendMarkdown(expected);
    EXPECT_EQ(readme.substr(tableStart, end - tableStart), expected) << "the table should read:\n"
                                                                     << expected;
}

} // namespace
