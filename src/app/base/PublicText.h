#pragma once

#include <cstddef>
#include <string>

// Texts in config.ini beside the executable that an installer may replace
// (welcome lines, company line).

// Values are read into 512-byte buffers: 511 characters and the terminator.
inline constexpr std::size_t kPublicTextValueLimit = 511;

// The key's text, or defaultText when the key is missing or empty. When the
// file holds no text of its own for the key (missing, or exactly the default),
// the key is written with an empty value so that an installer finds the entry
// to fill in. The default when the executable's folder is unknown.
std::string ReadPublicText(const std::string& section, const std::string& key,
                           const std::string& defaultText);

// The same over the config.ini at configPath.
std::string ReadPublicText(const std::string& configPath, const std::string& section, const std::string& key,
                           const std::string& defaultText);
