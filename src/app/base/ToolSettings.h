#pragma once

#include "app/base/IniFile.h"

#include <cstdint>
#include <string>
#include <vector>

// The tool record of Settings.ini: the interface language and the values the
// galvanometer and laser windows remember. Each group is named after its
// section. Plain data that the windows change in memory before calling Write.

// [GalvoControlPara]
struct GalvoControlPara
{
    std::int16_t xAxisNum = 5;
    std::int16_t yAxisNum = 6;
    std::int32_t xAxisScale = 1000;
    std::int32_t yAxisScale = 1000;
    std::int32_t glVel = 50;
    std::int32_t bNeedChangeAxles = 0; // exchange X and Y
    std::int32_t xMoveRange = 5;
    std::int32_t yMoveRange = 5;
    std::int32_t diameterSide = 20; // figure size
    std::int32_t bNeedLaserOn = 0;  // laser on in tests
    double freqKhz = 80.0;
    double powerPercent = 60.0;
    std::int32_t jumpDelay = 260;
    std::int32_t markDelay = 160;
    std::int32_t laserOnDelay = 20;
    std::int32_t laserOffDelay = 150;

    bool operator==(const GalvoControlPara&) const = default;
};

// [LaserControlParas]
struct LaserControlParas
{
    double freq = 50;
    double pulseWidth = 2.00;
    std::int32_t keepTime = 200;
    std::int32_t pwmHA = 0;
    std::int32_t pwmDelayA = 0;
    std::int32_t pwmHB = 100;
    std::int32_t pwmLA = 0;
    std::int32_t pwmABNum = 100;
    std::int32_t pwmLB = 1900;
    double lcDutyCycle = 50;
    std::int32_t selectSPWM = 0; // PWM channel
    bool enableFPK = false;      // first-pulse killer
    double fpkStartPower = 0;
    double fpkPowerStep = 0;

    bool operator==(const LaserControlParas&) const = default;
};

// [FiberLaserParas]
struct FiberLaserParas
{
    std::int32_t freq = 50;
    double dutyCycle = 50;
    std::int32_t power = 100;
    double pulseWidth = 10.000;
    std::int32_t chooseSPWM = 0; // PWM channel

    bool operator==(const FiberLaserParas&) const = default;
};

// [LightLaserParas]
struct LightLaserParas
{
    double dutyCycle = 50;
    double freq = 10; // always a whole number: the file's value is read as an integer

    bool operator==(const LightLaserParas&) const = default;
};

class CToolSettings
{
public:
    enum Language : std::int32_t
    {
        kSimplifiedChinese = 0, // "zh_cn"
        kEnglish = 1,           // "en"
        kTraditionalChinese = 2 // "zh_tw"
    };

    // Settings.ini beside the executable.
    CToolSettings();
    explicit CToolSettings(std::string settingsPath);

    // An empty Language value ends the read with false and reads nothing else.
    bool Read();

    // Writes every key; false at the first value that could not be written
    // (the ones before it are stored). Keys a stopped Read did not reach are
    // written only once their field has changed: the file's values are not
    // replaced by the defaults the fields kept.
    bool Write() const;

    // [SystemSet] Language: a Language value; any other number is written as "en".
    std::int32_t language = kSimplifiedChinese;
    GalvoControlPara galvoControl;
    LaserControlParas laserControl;
    FiberLaserParas fiberLaser;
    LightLaserParas lightLaser;

    std::string filePath;

    bool operator==(const CToolSettings&) const = default;

private:
    // Every key as the file writes it, in file order.
    std::vector<IniEntry> Entries() const;

    CUnreadKeys m_unread;
};
