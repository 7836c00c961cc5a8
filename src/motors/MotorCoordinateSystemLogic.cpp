/*
 * Reads one coordinate system's three axis motors, scales and speed from the controller into the
 * editable fields, and writes them back as a fixed sequence of commands. Load, Apply and Save
 * share m_fields, whose index selects the system as index + 1. Apply checks the motors and
 * denominators before it sends anything, and it stops at the first command the link fails to
 * carry.
 */
#include "motors/MotorCoordinateSystemLogic.h"

#include "galvo/GalvoQueries.h"
#include "link/ControllerLink.h"
#include "motors/MotorControlLogic.h"

#include <cstdio>
#include <string>

void CMotorCoordinateSystemLogic::Load()
{
    const int system = m_fields.index + 1;
    m_info = QueryCoordSystem(m_link, system);
    m_fields.numerators[0] = m_info.xNumerator;
    m_fields.numerators[1] = m_info.yNumerator;
    m_fields.numerators[2] = m_info.zNumerator;
    m_fields.denominators[0] = m_info.xDenominator;
    m_fields.denominators[1] = m_info.yDenominator;
    m_fields.denominators[2] = m_info.zDenominator;
    // Motor numbers are narrowed to the int16_t that Fields holds.
    m_fields.motors[0] = static_cast<int16_t>(m_info.xMotor);
    m_fields.motors[1] = static_cast<int16_t>(m_info.yMotor);
    m_fields.motors[2] = static_cast<int16_t>(m_info.zMotor);
    // The speed comes from its own query and is kept as a float, so digits beyond about seven
    // significant ones are lost.
    m_fields.velocity = static_cast<float>(QueryCoordSystemSpeed(m_link, system));
}

CMotorCoordinateSystemLogic::ApplyResult CMotorCoordinateSystemLogic::Apply()
{
    const Fields& f = m_fields;
    const int x = f.motors[0];
    const int y = f.motors[1];
    const int z = f.motors[2];
    // Duplicates are checked before the range, so motors 9, 9, 1 give text 31179, not 31180.
    // Nothing has been sent when any of these checks fails.
    if (x == y || y == z || x == z)
        return {false, 31179};
    for (int motor : {x, y, z})
        if (motor < 1 || motor > 8)
            return {false, 31180};
    // Only the first zero denominator is reported, as its axis with text 0. For example,
    // denominators 5, 0, 0 give zeroDenominator 1.
    for (int axis = 0; axis < 3; ++axis)
        if (f.denominators[axis] == 0)
            return {false, 0, axis};

    // The firmware is read only after validation passes, and ScaleCommand picks its command form
    // from this value.
    const int32_t firmware = m_link.GetFirmwareVersion(false);
    const int system = f.index + 1;
    const char letters[3] = {'X', 'Y', 'Z'};
    auto definition = [&](int axis) {
        std::string command = CMotorControlLogic::ScaleCommand(firmware, f.motors[axis], f.numerators[axis],
                                                               f.denominators[axis]);
        // Whatever character ScaleCommand puts last is overwritten with the axis letter, so one
        // motor-level command serves X, Y or Z.
        command.back() = letters[axis];
        return command;
    };
    char speed[64];
    // For system 2 and velocity 12.5 this gives "I5284=12.5000"; each system's speed variable sits
    // 100 above the previous one.
    std::snprintf(speed, sizeof speed, "I%d=%.4f", 100 * (system - 1) + 5184,
                  static_cast<double>(f.velocity));
    struct Step
    {
        std::string command;
        int failure;
    };
    // Sent in this order: I<n>00 and I<n>02 set to 1 for each of the three motors, then the system
    // selected with &<n>, then the three axis definitions, then the speed. Each step carries its
    // own failure text.
    const Step steps[] = {
        {"I" + std::to_string(x) + "00=1", 31181},
        {"I" + std::to_string(y) + "00=1", 57348},
        {"I" + std::to_string(z) + "00=1", 31182},
        {"I" + std::to_string(x) + "02=1", 31183},
        {"I" + std::to_string(y) + "02=1", 31184},
        {"I" + std::to_string(z) + "02=1", 31185},
        {"&" + std::to_string(system), 31186},
        {definition(0), 31187},
        {definition(1), 31188},
        {definition(2), 31189},
        {speed, 31069},
    };
    // The first failed query ends the sequence and returns that step's text. Steps already sent
    // stay in effect on the controller.
    for (const Step& step : steps) {
        std::string reply;
        if (!m_link.Query(step.command, reply, 256))
            return {false, step.failure};
    }
    return {true, 0};
}

int CMotorCoordinateSystemLogic::Save(ApplyResult& applied)
{
    applied = Apply();
    std::string reply;
    // The reply text is discarded; only whether the query went through decides which id is
    // returned.
    return m_link.Query("save", reply, 256) ? 31059 : 31019;
}
