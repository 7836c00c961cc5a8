#pragma once

#include <string>
#include <string_view>

// The cross compiler a compiler folder holds, told by its name.
enum class ToolchainKind
{
    Arm,     // arm-linux-gnueabihf
    PowerPc, // powerpc-linux-gnuspe
    Other,
};

// Arm when the folder's path contains "arm" (looked at first), PowerPc when
// it contains "powerpc", Other otherwise; letter case counts. The folder's
// own name is read first, the whole path only when that names neither.
ToolchainKind ToolchainKindOf(std::string_view compilerFolder);

// The compiler run that makes libcplc.so from cplc.cc; empty for Other.
std::string CompileCommand(ToolchainKind kind);
