#pragma once

#include <QString>
#include <cstdint>
#include <string>

class CControllerLink;

// The drive homing settings window's logic for one motor: the homing method
// (I<n>55, an index into HomingMethodTexts()) and the first speed, second
// speed, acceleration and zero offset (I<n>56 to I<n>59) of a drive that
// homes itself. The four values are kept and written as the text typed.
class CGoHomeSettingLogic
{
public:
    static constexpr int kReplySize = 255;

    struct Values
    {
        int method = -1; // -1: no entry selected
        QString firstSpeed;
        QString secondSpeed;
        QString acceleration;
        QString zeroOffset;
    };

    // Reads I<n>56 to I<n>59.
    CGoHomeSettingLogic(CControllerLink& link, int32_t motor);

    int32_t Motor() const { return m_motor; }
    const Values& Initial() const { return m_values; }

    // Reads I<n>55 and returns the method to select, or -1 when the reply
    // names no method of the list.
    int ReadMethod();
    // "apply": writes the method (when one is chosen) and the four texts, in
    // this order.
    void Apply(const Values& values);

private:
    std::string Variable(int number) const;

    CControllerLink& m_link;
    int32_t m_motor;
    Values m_values;
};
