#pragma once

#include <cstdint>
#include <optional>
#include <string>

class CControllerLink;

// The motor settings window's logic: one motor's control mode, scale,
// speeds, acceleration, input inversions, encoder options and enable flag,
// read from and written to the controller, with the firmware-date rules
// (inversion bits from 20230321, fractional scales above 20230620).
class CMotorControlLogic
{
public:
    static constexpr int32_t kFirstInvertBitsFirmware = 20230321;
    static constexpr int32_t kLastWholeScaleFirmware = 20230620;
    static constexpr int kModeCount = 6;

    struct Fields
    {
        int32_t motor = 1;
        int modeIndex = 0;
        int32_t numerator = 0;
        int32_t denominator = 1;
        uint32_t accelerationTime = 0;
        uint32_t targetVelocity = 0;
        uint32_t homingVelocity = 0;
        bool useMotor = true;
        bool invert[6] = {}; // limit and home, positive limit, negative limit, home, alarm, ready
        bool virtualEncoder = false;
        bool directionFlip = false;
    };

    // The drive homing settings (mode 6 only): method index and four texts.
    struct DriveHoming
    {
        int method = -1;
        std::string values[4];
    };

    // Tip-line texts by their ids; 0 with the apply that went through "save".
    struct ApplyResult
    {
        bool ok = false;
        int lastText = 0; // the success or failure text of the last step sent
        bool denominatorZero = false;
    };

    explicit CMotorControlLogic(CControllerLink& link) : m_link(link) {}

    Fields& Current() { return m_fields; }
    void Refresh();
    ApplyResult Apply(const std::optional<DriveHoming>& driveHoming);

    // Encoder options as "I7<nn>0" takes them: 0, 1 virtual, 14 flip, 15 both.
    static int EncoderValue(bool virtualEncoder, bool directionFlip);
    // The axis definition command for the firmware.
    static std::string ScaleCommand(int32_t firmware, int32_t motor, int32_t numerator, int32_t denominator);
    // "I<n>26": the six bits from 20230321 on, before only the first flag.
    static int InvertValue(int32_t firmware, const bool (&invert)[6]);

private:
    std::string Ask(const std::string& command);
    bool Send(const std::string& command);

    CControllerLink& m_link;
    Fields m_fields;
};
