#pragma once

#include "app/base/IniFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Settings.ini beside the executable: where it is, how long its values may be,
// and its values read as numbers.

// Values are read into 128-byte buffers: 127 characters and the terminator.
inline constexpr std::size_t kSettingsValueLimit = 127;

// The executable's folder + "/Settings.ini".
std::string DefaultSettingsPath();

// The key's value as a decimal number (see DecimalText.h); the default when the
// key is missing. A key present without a number reads as 0.
std::int32_t ReadIniInt(const CIniFile& file, std::string_view section, std::string_view key,
                        std::int32_t defaultValue);
std::int16_t ReadIniShort(const CIniFile& file, std::string_view section, std::string_view key,
                          std::int16_t defaultValue);
double ReadIniDouble(const CIniFile& file, std::string_view section, std::string_view key,
                     double defaultValue);
