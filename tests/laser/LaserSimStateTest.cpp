// The virtual controller's laser side: each setting is kept and described
// in the debug log, settings inside a program are stored rather than
// applied, and the height adjuster's queries answer or, for firmware without
// them, are refused exactly as the application tells them apart.

#include "sim/SimController.h"
#include "vek/vek.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Uploads the debug log into a string, failing the calling test if the upload does not return
// VEK_OK.
std::string DebugLog(sim::CSimController& controller)
{
    std::string log;
    EXPECT_EQ(controller.UploadFile(VEK_UPLOAD_DEBUG_LOG, log), VEK_OK);
    return log;
}

// A setting command and a line the debug log must contain after it.
struct LogCase
{
    const char* command;
    const char* line; // what the debug log says about it
};

// A command with no suffix addresses channel 1 and one with a 2 suffix addresses channel 2, for
// SPWM, OPWM, EPWM and FLC alike.
const LogCase kLogCases[] = {
    {"SPWM2 20000,50.000000", "laser SPWM channel 2: 20000 Hz, duty 50 %"},
    {"SPWM OPEN", "laser SPWM channel 1: on"},
    {"SPWM FPS 10.000000,4.000000", "laser SPWM channel 1: first-pulse killer start 10, increment 4"},
    {"SPWM2 FPS CLOSE", "laser SPWM channel 2: first-pulse killer off"},
    {"OPWM 10,20,5,3,30,40", "laser OPWM channel 1: H_A 10 L_A 20 DELAY_A 5 AB_NUM 3 H_B 30 L_B 40"},
    {"OPWM2 CLOSE", "laser OPWM channel 2: off"},
    {"EPWM 10000,50.000000", "laser EPWM channel 1: 10000 Hz, duty 50 %"},
    {"FLC2 QW,200.000000", "laser FLC channel 2: Q pulse width 200 ns"},
    {"FLC PW,100", "laser FLC channel 1: power 100 W"},
    {"FLC MO,1", "laser FLC channel 1: main oscillator on"},
    {"FLC2 ES,0", "laser FLC channel 2: emergency stop off"},
    {"FLC CL", "laser FLC channel 1: cleared"},
};

TEST(LaserSimState, EachSettingAnswersOkAndIsDescribedInTheDebugLog)
{
    for (const LogCase& c : kLogCases) {
        // A fresh controller for each command, so the log holds only that command's line.
        sim::CSimController controller({}, sim::CStateFolder());
        EXPECT_EQ(controller.Execute(c.command), "OK") << c.command;
        EXPECT_NE(DebugLog(controller).find(c.line), std::string::npos) << c.command;
    }
}

TEST(LaserSimState, AMalformedSettingChangesNothingAndLogsNoChange)
{
    sim::CSimController controller({}, sim::CStateFolder());
    // Each of these is answered with "Unrecognized command:" followed by the command verbatim.
    for (const char* command : {"SPWM 20000", "OPWM 1,2,3", "FLC XX,1", "SPWM FPS 1", "EPWM2 OPENED"})
        EXPECT_EQ(controller.Execute(command), std::string("Unrecognized command:") + command);
    // The log holds no "laser " line, and the "laser" reply still shows both channels off.
    EXPECT_EQ(DebugLog(controller).find("laser "), std::string::npos);
    // The "laser" reply gives channel 1, then channel 2, with 1 meaning on.
    EXPECT_EQ(controller.Execute("laser"), "LASER0,0");
}

TEST(LaserSimState, SettingsInsideAProgramAreStoredNotApplied)
{
    sim::CSimController controller({}, sim::CStateFolder());
    // Between "open prog 3" and "close", the setting is accepted with OK but neither switches the
    // channel on nor is logged as applied.
    controller.Execute("open prog 3");
    EXPECT_EQ(controller.Execute("SPWM OPEN"), "OK");
    controller.Execute("close");
    EXPECT_EQ(controller.Execute("laser"), "LASER0,0");
    EXPECT_EQ(DebugLog(controller).find("laser SPWM"), std::string::npos);
}

TEST(LaserSimState, TheCapacitorFrequencyDriftsBetweenReads)
{
    sim::CSimController controller({}, sim::CStateFolder());
    // The query is matched in either case; the first read is 152340 Hz and the next one differs,
    // while the reference value stays 1500 and the parameter listing starts with it.
    const std::string first = controller.Execute("^PRT_25;");
    const std::string second = controller.Execute("^prt_25;");
    EXPECT_EQ(first, "152340 Hz");
    EXPECT_NE(second, first);
    EXPECT_EQ(second.substr(second.size() - 3), " Hz");
    EXPECT_EQ(controller.Execute("^PRT_27;"), "1500");
    EXPECT_EQ(controller.Execute("^PRT_28;").find("Height adjuster parameters\r\nReference value: 1500\r\n"),
              0u);
}

TEST(LaserSimState, FirmwareWithoutTheHeightQueriesRefusesThemAsTheApplicationExpects)
{
    sim::SimIdentity identity;
    // With heightQueries false, all three queries are refused with the same text as any unknown
    // command.
    identity.heightQueries = false;
    sim::CSimController controller(identity, sim::CStateFolder());
    for (const char* query : {"^PRT_25;", "^PRT_27;", "^PRT_28;"})
        EXPECT_EQ(controller.Execute(query), std::string("Unrecognized command:") + query);
}

} // namespace
