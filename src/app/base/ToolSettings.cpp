/*
 * Loads and saves the tool's settings record in Settings.ini through CIniFile with the
 * 127-character value limit. Read takes the language word from SystemSet first and, only when that
 * word is non-empty, fills the galvo, laser, fiber and light structs key by key, each with its own
 * default. Entries turns the same fields back into text, and Write passes them to one WriteStrings
 * call, so the file is replaced once. m_unread links the two: when the language word stops a read,
 * the text each field then held is remembered, and Write leaves those keys out while they still
 * match.
 */
#include "app/base/ToolSettings.h"

#include "app/base/DecimalText.h"
#include "app/base/IniFile.h"
#include "app/base/SettingsFile.h"

#include <vector>

namespace {

// Section names as written into new files; lookups match them without regard to case.
constexpr std::string_view kSystem = "SystemSet";
constexpr std::string_view kGalvo = "GalvoControlPara";
constexpr std::string_view kLaser = "LaserControlParas";
constexpr std::string_view kFiber = "FiberLaserParas";
constexpr std::string_view kLight = "LightLaserParas";

// ASCII-only case folding, so the locale plays no part.
bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) {
            return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// Case does not matter, so "ZH_TW" gives kTraditionalChinese; any other word, known or not, falls
// to English.
std::int32_t LanguageFromWord(std::string_view word)
{
    if (EqualNoCase(word, "zh_cn"))
        return CToolSettings::kSimplifiedChinese;
    if (EqualNoCase(word, "zh_tw"))
        return CToolSettings::kTraditionalChinese;
    return CToolSettings::kEnglish;
}

// The inverse of LanguageFromWord for the three known languages; any other number is written as
// "en" and so reads back as English.
const char* WordForLanguage(std::int32_t language)
{
    switch (language) {
    case CToolSettings::kSimplifiedChinese:
        return "zh_cn";
    case CToolSettings::kTraditionalChinese:
        return "zh_tw";
    default:
        return "en";
    }
}

// Each field takes the default beside it only when its key is missing; each read is independent of
// the others, so their order does not change the result.
void ReadGalvo(const CIniFile& file, GalvoControlPara& galvo)
{
    galvo.xAxisNum = ReadIniShort(file, kGalvo, "xAxisNum", 5);
    galvo.yAxisNum = ReadIniShort(file, kGalvo, "yAxisNum", 6);
    galvo.xAxisScale = ReadIniInt(file, kGalvo, "xAxisScale", 1000);
    galvo.yAxisScale = ReadIniInt(file, kGalvo, "yAxisScale", 1000);
    galvo.glVel = ReadIniInt(file, kGalvo, "glVel", 50);
    galvo.bNeedChangeAxles = ReadIniInt(file, kGalvo, "bNeedChangeAxles", 0);
    galvo.xMoveRange = ReadIniInt(file, kGalvo, "xMoveRange", 5);
    galvo.yMoveRange = ReadIniInt(file, kGalvo, "yMoveRange", 5);
    galvo.diameterSide = ReadIniInt(file, kGalvo, "DiameterSide", 20);
    galvo.bNeedLaserOn = ReadIniInt(file, kGalvo, "bNeedLaserOn", 0);
    galvo.freqKhz = ReadIniDouble(file, kGalvo, "FreqKhz", 80.0);
    galvo.powerPercent = ReadIniDouble(file, kGalvo, "PowerPercent", 60.0);
    galvo.jumpDelay = ReadIniInt(file, kGalvo, "JumpDelay", 260);
    galvo.markDelay = ReadIniInt(file, kGalvo, "MarkDelay", 160);
    galvo.laserOnDelay = ReadIniInt(file, kGalvo, "LaserOnDelay", 20);
    galvo.laserOffDelay = ReadIniInt(file, kGalvo, "LaserOffDelay", 150);
}

void ReadLaser(const CIniFile& file, LaserControlParas& laser)
{
    laser.freq = ReadIniDouble(file, kLaser, "Freq", 50);
    laser.lcDutyCycle = ReadIniDouble(file, kLaser, "LcDutyCycle", 50);
    laser.pulseWidth = ReadIniDouble(file, kLaser, "PulseWidth", 2.00);
    laser.keepTime = ReadIniInt(file, kLaser, "KeepTime", 200);
    laser.pwmHA = ReadIniInt(file, kLaser, "PWM_H_A", 0);
    laser.pwmDelayA = ReadIniInt(file, kLaser, "PWM_DELAY_A", 0);
    laser.pwmHB = ReadIniInt(file, kLaser, "PWM_H_B", 100);
    laser.pwmLA = ReadIniInt(file, kLaser, "PWM_L_A", 0);
    laser.pwmABNum = ReadIniInt(file, kLaser, "PWM_AB_NUM", 100);
    laser.pwmLB = ReadIniInt(file, kLaser, "PWM_L_B", 1900);
    laser.selectSPWM = ReadIniInt(file, kLaser, "SelectSPWM", 0);
    // Only the exact value 1 enables it: 2 or -1 read as false, and AddLaser writes back 0 or 1.
    laser.enableFPK = ReadIniInt(file, kLaser, "enableFPK", 0) == 1;
    laser.fpkStartPower = ReadIniDouble(file, kLaser, "FPKStartPower", 0);
    laser.fpkPowerStep = ReadIniDouble(file, kLaser, "FPKPowerStep", 0);
}

void ReadFiber(const CIniFile& file, FiberLaserParas& fiber)
{
    fiber.freq = ReadIniInt(file, kFiber, "Freq", 50);
    fiber.dutyCycle = ReadIniDouble(file, kFiber, "DutyCycle", 50);
    fiber.power = ReadIniInt(file, kFiber, "Power", 100);
    fiber.pulseWidth = ReadIniDouble(file, kFiber, "PulseWidth", 10.000);
    fiber.chooseSPWM = ReadIniInt(file, kFiber, "ChooseSPWM", 0);
}

void ReadLight(const CIniFile& file, LightLaserParas& light)
{
    light.dutyCycle = ReadIniDouble(file, kLight, "DutyCycle", 50);
    light.freq = ReadIniInt(file, kLight, "Freq", 10);
}

std::string Fixed3(double value)
{
    return FormatFixed(value, 3);
}

std::string Fixed6(double value)
{
    return FormatFixed(value, 6);
}

// The entries hold string_views of the section constants and the key literals, which have static
// storage, so the returned vector stays valid after this call.
void AddGalvo(std::vector<IniEntry>& entries, const GalvoControlPara& galvo)
{
    entries.insert(entries.end(), {
                                      {kGalvo, "xAxisNum", FormatDecimal(galvo.xAxisNum)},
                                      {kGalvo, "yAxisNum", FormatDecimal(galvo.yAxisNum)},
                                      {kGalvo, "xAxisScale", FormatDecimal(galvo.xAxisScale)},
                                      {kGalvo, "yAxisScale", FormatDecimal(galvo.yAxisScale)},
                                      {kGalvo, "glVel", FormatDecimal(galvo.glVel)},
                                      {kGalvo, "bNeedChangeAxles", FormatDecimal(galvo.bNeedChangeAxles)},
                                      {kGalvo, "xMoveRange", FormatDecimal(galvo.xMoveRange)},
                                      {kGalvo, "yMoveRange", FormatDecimal(galvo.yMoveRange)},
                                      {kGalvo, "DiameterSide", FormatDecimal(galvo.diameterSide)},
                                      {kGalvo, "bNeedLaserOn", FormatDecimal(galvo.bNeedLaserOn)},
                                      {kGalvo, "FreqKhz", Fixed3(galvo.freqKhz)},
                                      {kGalvo, "PowerPercent", Fixed3(galvo.powerPercent)},
                                      {kGalvo, "JumpDelay", FormatDecimal(galvo.jumpDelay)},
                                      {kGalvo, "MarkDelay", FormatDecimal(galvo.markDelay)},
                                      {kGalvo, "LaserOnDelay", FormatDecimal(galvo.laserOnDelay)},
                                      {kGalvo, "LaserOffDelay", FormatDecimal(galvo.laserOffDelay)},
                                  });
}

void AddLaser(std::vector<IniEntry>& entries, const LaserControlParas& laser)
{
    // The order here decides where WriteStrings stops on a refused entry and which index Remember
    // counts.
    entries.insert(entries.end(), {
                                      {kLaser, "Freq", Fixed3(laser.freq)},
                                      {kLaser, "PulseWidth", Fixed3(laser.pulseWidth)},
                                      {kLaser, "KeepTime", FormatDecimal(laser.keepTime)},
                                      {kLaser, "PWM_H_A", FormatDecimal(laser.pwmHA)},
                                      {kLaser, "PWM_DELAY_A", FormatDecimal(laser.pwmDelayA)},
                                      {kLaser, "PWM_H_B", FormatDecimal(laser.pwmHB)},
                                      {kLaser, "PWM_L_A", FormatDecimal(laser.pwmLA)},
                                      {kLaser, "PWM_AB_NUM", FormatDecimal(laser.pwmABNum)},
                                      {kLaser, "PWM_L_B", FormatDecimal(laser.pwmLB)},
                                      {kLaser, "LcDutyCycle", Fixed3(laser.lcDutyCycle)},
                                      {kLaser, "SelectSPWM", FormatDecimal(laser.selectSPWM)},
                                      {kLaser, "enableFPK", FormatDecimal(laser.enableFPK ? 1 : 0)},
                                      {kLaser, "FPKStartPower", Fixed6(laser.fpkStartPower)},
                                      {kLaser, "FPKPowerStep", Fixed6(laser.fpkPowerStep)},
                                  });
}

void AddFiber(std::vector<IniEntry>& entries, const FiberLaserParas& fiber)
{
    entries.insert(entries.end(), {
                                      {kFiber, "Freq", FormatDecimal(fiber.freq)},
                                      {kFiber, "DutyCycle", Fixed3(fiber.dutyCycle)},
                                      {kFiber, "Power", FormatDecimal(fiber.power)},
                                      {kFiber, "PulseWidth", Fixed3(fiber.pulseWidth)},
                                      {kFiber, "ChooseSPWM", FormatDecimal(fiber.chooseSPWM)},
                                  });
}

void AddLight(std::vector<IniEntry>& entries, const LightLaserParas& light)
{
    entries.insert(entries.end(), {
                                      {kLight, "DutyCycle", Fixed6(light.dutyCycle)},
                                      {kLight, "Freq", Fixed6(light.freq)},
                                  });
}

} // namespace

// Delegates with the Settings.ini path beside the executable.
CToolSettings::CToolSettings() : CToolSettings(DefaultSettingsPath())
{
}

CToolSettings::CToolSettings(std::string settingsPath) : filePath(std::move(settingsPath))
{
}

// Clearing first means a read that gets past the language leaves nothing held back, so the next
// Write writes every key.
bool CToolSettings::Read()
{
    m_unread.Clear();
    const CIniFile file(filePath, kSettingsValueLimit);
    // A missing key gives "zh_cn"; only a key present with an empty value gives an empty word.
    const std::string word = file.ReadString(kSystem, "Language", "zh_cn");
    if (word.empty()) {
        // No field was read, so Entries() captures what the fields held before this call;
        // stoppedAt 0 is Language, which Remember does not keep back, so Write still writes it.
        m_unread.Remember(Entries(), 0);
        // False tells the caller that the fields were not loaded from the file.
        return false;
    }
    language = LanguageFromWord(word);
    ReadGalvo(file, galvoControl);
    ReadLaser(file, laserControl);
    ReadFiber(file, fiberLaser);
    ReadLight(file, lightLaser);
    return true;
}

// Language comes first, then the four sections; a position in this vector is what Remember's
// stoppedAt counts, so index 0 is Language.
std::vector<IniEntry> CToolSettings::Entries() const
{
    std::vector<IniEntry> entries = {{kSystem, "Language", WordForLanguage(language)}};
    AddGalvo(entries, galvoControl);
    AddLaser(entries, laserControl);
    AddFiber(entries, fiberLaser);
    AddLight(entries, lightLaser);
    return entries;
}

// Write leaves m_unread as it is, so later writes keep leaving out unchanged held-back keys until
// Read clears them or Forget drops one; its false cases are those of WriteStrings.
bool CToolSettings::Write() const
{
    return CIniFile(filePath, kSettingsValueLimit).WriteStrings(m_unread.WithoutUnchanged(Entries()));
}
