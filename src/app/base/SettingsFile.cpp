/*
 * Locates Settings.ini and reads its values as numbers; each reader calls CIniFile::Find, so a
 * missing key can be told apart from a present one, and parses the text with the DecimalText
 * readers.
 */
#include "app/base/SettingsFile.h"

#include "app/base/DecimalText.h"
#include "app/base/ExePath.h"

std::string DefaultSettingsPath()
{
    return MakeExePath("Settings.ini");
}

std::int32_t ReadIniInt(const CIniFile& file, std::string_view section, std::string_view key,
                        std::int32_t defaultValue)
{
    // Only nullopt takes the default; a present but empty value still goes to the parser.
    const auto value = file.Find(section, key);
    return value ? ReadDecimalInt(*value) : defaultValue;
}

std::int16_t ReadIniShort(const CIniFile& file, std::string_view section, std::string_view key,
                          std::int16_t defaultValue)
{
    const auto value = file.Find(section, key);
    return value ? ReadDecimalShort(*value) : defaultValue;
}

double ReadIniDouble(const CIniFile& file, std::string_view section, std::string_view key,
                     double defaultValue)
{
    const auto value = file.Find(section, key);
    return value ? ReadDecimalDouble(*value) : defaultValue;
}
