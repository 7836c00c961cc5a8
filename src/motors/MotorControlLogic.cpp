/*
 * Reads one motor's settings from the controller into a Fields record and writes them back as a
 * fixed series of commands. Refresh asks for the scale with "#n->" and reads motor variables named
 * "I", then the motor number, then a two-digit item, and decodes the mode, invert bits and encoder
 * flags from them. Apply sends the mode first, then velocity, acceleration, homing velocity,
 * scale, invert, encoder and the use flag, and ends with "save". It stops at the first command the
 * link reports as failed and returns a text id for the dialog's tip line.
 */
#include "motors/MotorControlLogic.h"

#include "app/base/DecimalText.h"
#include "link/ControllerLink.h"
#include "link/ControllerQueries.h"

#include <cstdio>

namespace {

// For example, motor 3 with item "21" gives "I321", and motor 10 gives "I1021".
std::string Variable(int32_t motor, const char* item)
{
    return "I" + std::to_string(motor) + item;
}

// Motor 3 gives "I7030"; the two-digit field pads one-digit motors with a zero.
std::string EncoderVariable(int32_t motor)
{
    char text[16];
    std::snprintf(text, sizeof text, "I7%02d0", motor);
    return text;
}

} // namespace

std::string CMotorControlLogic::Ask(const std::string& command)
{
    return AskController(m_link, command, 256);
}

// Only the link's success flag counts; the reply text is dropped.
bool CMotorControlLogic::Send(const std::string& command)
{
    std::string reply;
    return m_link.Query(command, reply, 256);
}

void CMotorControlLogic::Refresh()
{
    Fields& f = m_fields;
    const int32_t n = f.motor;
    std::string axis = Ask("#" + std::to_string(n) + "->");
    // The reply is cut at "[CS". For a text ending "->250/4[CS", the numerator is read after "->"
    // and the denominator after "/". With no "/" the denominator becomes 1. A reply without "[CS"
    // leaves both values as they were.
    if (const std::size_t cs = axis.find("[CS"); cs != std::string::npos) {
        axis.resize(cs);
        if (const std::size_t arrow = axis.find("->"); arrow != std::string::npos) {
            f.numerator = ReadDecimalInt(std::string_view(axis).substr(arrow + 2));
            const std::size_t slash = axis.find('/');
            f.denominator =
                slash == std::string::npos ? 1 : ReadDecimalInt(std::string_view(axis).substr(slash + 1));
        }
    }
    f.accelerationTime = static_cast<uint32_t>(ReadDecimalInt(Ask(Variable(n, "21"))));
    f.targetVelocity = static_cast<uint32_t>(ReadDecimalInt(Ask(Variable(n, "24"))));
    f.homingVelocity = static_cast<uint32_t>(ReadDecimalInt(Ask(Variable(n, "25"))));
    // A mode of 1 maps to index 1 to 4, using item 03 plus one. A mode of 6 maps to index 5. Any
    // other value is kept as the index, and ShowFields clears out-of-range ones.
    const int32_t mode = ReadDecimalInt(Ask(Variable(n, "02")));
    if (mode == 1)
        f.modeIndex = ReadDecimalInt(Ask(Variable(n, "03"))) + 1;
    else
        f.modeIndex = mode == 6 ? 5 : mode;
    f.useMotor = ReadDecimalInt(Ask(Variable(n, "00"))) == 1;
    const int32_t invert = ReadDecimalInt(Ask(Variable(n, "26")));
    const int32_t firmware = m_link.GetFirmwareVersion(false);
    // From kFirstInvertBitsFirmware on, item 26 is a bit field where bit n belongs to box n. Older
    // firmware has one flag, which is set when the value is not zero.
    for (int bit = 0; bit < 6; ++bit)
        f.invert[bit] =
            firmware >= kFirstInvertBitsFirmware ? ((invert >> bit) & 1) != 0 : (bit == 0 && invert != 0);
    const int32_t encoder = ReadDecimalInt(Ask(EncoderVariable(n)));
    // Value 1 means a virtual encoder, 14 means a flipped direction, and 15 means both.
    // EncoderValue builds the same numbers back.
    f.virtualEncoder = encoder == 1 || encoder == 15;
    f.directionFlip = encoder == 14 || encoder == 15;
}

int CMotorControlLogic::EncoderValue(bool virtualEncoder, bool directionFlip)
{
    return (virtualEncoder ? 1 : 0) + (directionFlip ? 14 : 0);
}

std::string CMotorControlLogic::ScaleCommand(int32_t firmware, int32_t motor, int32_t numerator,
                                             int32_t denominator)
{
    // Firmware from 0 up to kLastWholeScaleFirmware gets only the integer quotient, so 250/4 is
    // sent as "#n->62J". Negative or newer firmware gets the ratio as it stands.
    if (firmware < 0 || firmware > kLastWholeScaleFirmware)
        return "#" + std::to_string(motor) + "->" + std::to_string(numerator) + "/" +
               std::to_string(denominator) + "J";
    return "#" + std::to_string(motor) + "->" + std::to_string(numerator / denominator) + "J";
}

int CMotorControlLogic::InvertValue(int32_t firmware, const bool (&invert)[6])
{
    if (firmware < kFirstInvertBitsFirmware)
        return invert[0] ? 1 : 0;
    int value = 0;
    for (int bit = 0; bit < 6; ++bit)
        value |= invert[bit] ? 1 << bit : 0;
    return value;
}

CMotorControlLogic::ApplyResult CMotorControlLogic::Apply(const std::optional<DriveHoming>& driveHoming)
{
    const Fields& f = m_fields;
    // A zero denominator returns before any command is sent, which also keeps ScaleCommand from
    // dividing by zero.
    if (f.denominator == 0)
        return {false, 0, true};
    const int32_t firmware = m_link.GetFirmwareVersion(false);
    const int32_t n = f.motor;
    auto step = [this](const std::string& command) { return Send(command); };

    // Step 1: the control mode.
    if (f.modeIndex == 0) {
        if (!step(Variable(n, "02=0.000000")))
            return {false, 31161};
    } else if (f.modeIndex >= 1 && f.modeIndex <= 4) {
        if (!step(Variable(n, "02=1.000000")))
            return {false, 31162};
        char value[32];
        std::snprintf(value, sizeof value, "03=%f", static_cast<double>(f.modeIndex - 1));
        if (!step(Variable(n, value)))
            return {false, 31163};
    } else if (f.modeIndex == 5) {
        if (!step(Variable(n, "02=6")))
            return {false, 31164};
        if (driveHoming) {
            // These drive homing sends are not checked. A negative method, meaning no list entry
            // is selected, is skipped. The four texts go to items 56 to 59, each read as an
            // integer.
            if (driveHoming->method >= 0)
                Send(Variable(n, "55=") + std::to_string(driveHoming->method));
            for (int i = 0; i < 4; ++i)
                Send(Variable(n, ("5" + std::to_string(6 + i) + "=").c_str()) +
                     std::to_string(ReadDecimalInt(driveHoming->values[i])));
        }
    } else {
        return {false, 31165};
    }
    struct Step
    {
        std::string command;
        int failure;
        int success;
    };
    const std::string acceleration = std::to_string(f.accelerationTime);
    const Step steps[] = {
        {Variable(n, "24=") + std::to_string(f.targetVelocity), 31167, 31168},
        {Variable(n, "21=") + acceleration, 31169, 0},
        {Variable(n, "22=") + acceleration, 31169, 0},
        {Variable(n, "22=") + acceleration, 31169, 31170},
        {Variable(n, "25=") + std::to_string(f.homingVelocity), 31171, 31172},
        {ScaleCommand(firmware, n, f.numerator, f.denominator), 31173, 31174},
        {Variable(n, "26=") + std::to_string(InvertValue(firmware, f.invert)), 31175, 31176},
        {EncoderVariable(n) + "=" + std::to_string(EncoderValue(f.virtualEncoder, f.directionFlip)), 31175,
         31176},
        {Variable(n, "00=") + (f.useMotor ? "1" : "0"), 31177, 31178},
        {"save", 31019, 31059},
    };
    // Stops at the first command the link refuses and returns that step's failure id. When every
    // step passes, including the final save, the result is 31059.
    for (const Step& s : steps)
        if (!step(s.command))
            return {false, s.failure};
    return {true, 31059};
}
