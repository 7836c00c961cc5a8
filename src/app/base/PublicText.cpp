/*
 * Reads installer-replaceable texts from config.ini through CIniFile with the 511-character limit,
 * and writes an empty entry back when the file holds no text of its own for the key.
 */
#include "app/base/PublicText.h"

#include "app/base/ExePath.h"
#include "app/base/IniFile.h"

std::string ReadPublicText(const std::string& section, const std::string& key, const std::string& defaultText)
{
    std::string folder;
    if (!GetExeDirectory(folder))
        return defaultText;
    return ReadPublicText(folder + "/config.ini", section, key, defaultText);
}

std::string ReadPublicText(const std::string& configPath, const std::string& section, const std::string& key,
                           const std::string& defaultText)
{
    const CIniFile file(configPath, kPublicTextValueLimit);
    const std::string value = file.ReadString(section, key, defaultText);
    // Equality covers both a missing key and one that holds exactly the default; the write's
    // result is ignored.
    if (value == defaultText) {
        // Showing the entry is a courtesy; a read-only installation still
        // gets its text.
        file.WriteString(section, key, "");
    }
    // An empty value, including the one just written, yields the default.
    return value.empty() ? defaultText : value;
}
