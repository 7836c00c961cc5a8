#pragma once

#include "programs/plc/ToolchainKind.h"

#include <array>
#include <string>
#include <string_view>

// The script the PLC build writes into the PLC code folder and runs with
// /bin/sh. It keeps the steps (and the name) of the build's batch file:
//   1. "#!/bin/sh" (where the batch file changes to the folder's drive);
//   2. cd into the PLC code folder, stopping when that fails;
//   3. the compiler folder's "bin" put on the search path (in front, so
//      that the chosen toolchain wins over one installed elsewhere);
//   4. the compile command of the toolchain.
// Folders are quoted for the shell, so spaces and quotes in them are safe.
inline constexpr const char* kBuildScriptName = "bulid.bat";
inline constexpr const char* kPlcLibraryName = "libcplc.so";

// The four lines, without their line ends; all empty for an unknown
// toolchain (the script then does nothing and the build fails).
std::array<std::string, 4> BuildScriptLines(std::string_view codeFolder, std::string_view compilerFolder,
                                            ToolchainKind kind);

// The script's whole text: each line ended by a line feed.
std::string BuildScriptText(const std::array<std::string, 4>& lines);

// text in single quotes for the shell ("it's" becomes 'it'\''s').
std::string ShellQuoted(std::string_view text);
