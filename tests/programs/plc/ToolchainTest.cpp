#include "programs/plc/BuildScript.h"
#include "programs/plc/ToolchainKind.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

TEST(ToolchainKind, ByTheFolderName)
{
    const struct
    {
        const char* folder;
        ToolchainKind kind;
    } cases[] = {
        {"/opt/CPLC/Compiler/arm-linux-gnueabihf", ToolchainKind::Arm},
        {"C:\\tools\\gcc-arm-linux-gnueabihf\\", ToolchainKind::Arm},
        {"/opt/CPLC/Compiler/powerpc-linux-gnuspe", ToolchainKind::PowerPc},
        {"/opt/powerpc-arm-both", ToolchainKind::Arm}, // "arm" is looked at first
        {"/opt/ARM-toolchain", ToolchainKind::Other},  // letter case counts
        {"/opt/PowerPC", ToolchainKind::Other},
        {"/opt/farm/x86", ToolchainKind::Arm}, // any "arm" in the path, as the folder test reads it
        {"/opt/arm/gcc-8/", ToolchainKind::Arm},
        // An installation folder holding "arm" by chance does not turn the
        // PowerPC folder under it into an ARM one.
        {"/home/marmot/veruda/CPLC/Compiler/powerpc-linux-gnuspe", ToolchainKind::PowerPc},
        {"/home/marmot/veruda/CPLC/Compiler/powerpc-linux-gnuspe/", ToolchainKind::PowerPc},
        {"", ToolchainKind::Other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToolchainKindOf(c.folder), c.kind) << c.folder;
    EXPECT_EQ(CompileCommand(ToolchainKind::Arm),
              "arm-linux-gnueabihf-g++ cplc.cc -fPIC -shared -o libcplc.so");
    EXPECT_EQ(CompileCommand(ToolchainKind::PowerPc),
              "powerpc-linux-gnuspe-g++ cplc.cc -fPIC -shared -o libcplc.so");
    EXPECT_EQ(CompileCommand(ToolchainKind::Other), "");
}

TEST(BuildScript, LinesQuoteTheFolders)
{
    const auto lines =
        BuildScriptLines("/home/me/PLC code/it's", "/opt/arm-linux-gnueabihf", ToolchainKind::Arm);
    EXPECT_EQ(lines[0], "#!/bin/sh");
    EXPECT_EQ(lines[1], "cd '/home/me/PLC code/it'\\''s' || exit 1");
    EXPECT_EQ(lines[2], "PATH='/opt/arm-linux-gnueabihf/bin':\"$PATH\"; export PATH");
    EXPECT_EQ(lines[3], "arm-linux-gnueabihf-g++ cplc.cc -fPIC -shared -o libcplc.so");
    EXPECT_EQ(BuildScriptText(lines), lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n" + lines[3] + "\n");

    const auto powerpc = BuildScriptLines("/p", "/c/powerpc-linux-gnuspe", ToolchainKind::PowerPc);
    EXPECT_EQ(powerpc[3], "powerpc-linux-gnuspe-g++ cplc.cc -fPIC -shared -o libcplc.so");

    // An unknown toolchain: four empty lines, the script holds line feeds only.
    const auto other = BuildScriptLines("/p", "/c/x86", ToolchainKind::Other);
    EXPECT_EQ(BuildScriptText(other), "\n\n\n\n");
}

TEST(BuildScript, ShellQuoting)
{
    EXPECT_EQ(ShellQuoted(""), "''");
    EXPECT_EQ(ShellQuoted("a b"), "'a b'");
    EXPECT_EQ(ShellQuoted("$(rm -rf /)"), "'$(rm -rf /)'");
    EXPECT_EQ(ShellQuoted("''"), "''\\'''\\'''");
}
