#pragma once

#include <string>

// Files of the installation (settings, syntax file, PLC folders, default
// sources) live beside the running executable and are found through these.

// Appends the running executable's folder (no trailing '/') to out; false and
// out unchanged when the path cannot be found.
bool GetExeDirectory(std::string& out);

// The executable's folder, '/', name; "/" + name when the folder is unknown.
std::string MakeExePath(const std::string& name);
