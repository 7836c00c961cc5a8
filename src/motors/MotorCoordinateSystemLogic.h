#pragma once

#include "galvo/CoordSystemInfo.h"

#include <cstdint>

class CControllerLink;

// The coordinate-system window's logic: three motors on X, Y and Z of
// coordinate system 1 to 4 with their scales, and the system's speed.
class CMotorCoordinateSystemLogic
{
public:
    struct Fields
    {
        int16_t motors[3] = {1, 2, 3};
        int index = 0; // system = index + 1
        int32_t numerators[3] = {1000, 1000, 1000};
        int32_t denominators[3] = {1, 1, 1};
        float velocity = 100.0f;
    };

    struct ApplyResult
    {
        bool ok = false;
        int text = 0;             // the refusal or failure text id
        int zeroDenominator = -1; // 0, 1 or 2: the axis whose denominator is 0
    };

    explicit CMotorCoordinateSystemLogic(CControllerLink& link) : m_link(link) {}

    Fields& Current() { return m_fields; }
    void Load();
    ApplyResult Apply();
    // Apply, then "save" whatever the apply gave: 31059 or 31019.
    int Save(ApplyResult& applied);

private:
    CControllerLink& m_link;
    Fields m_fields;
    CoordSystemInfo m_info;
};
