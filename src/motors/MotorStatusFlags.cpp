/*
 * Holds the table behind the status pane's fourteen flags and decides whether a flag is active in
 * a status word. The entries follow the pane's display order, not bit order, and each one names a
 * single bit mask. The closed-loop entry shares its mask constant with the check that reads that
 * bit inverted on firmware up to kFirmwareClosedLoopBitInverted.
 */
#include "motors/MotorStatusFlags.h"

#include "link/FirmwareDates.h"

#include <QtGlobal>

namespace {

constexpr uint32_t kClosedLoopMask = 0x8;

// Display order differs from bit order: number 3 tests 0x2 and number 4 tests 0x1. The labels stay
// in English here and are only marked for translation.
constexpr std::array<MotorStatusFlag, kMotorStatusFlagCount> kFlags = {{
    {1, 1045, QT_TRANSLATE_NOOP("CMotorStatusDialog", "Motor Activating"), 0x20},
    {2, 1046, QT_TRANSLATE_NOOP("CMotorStatusDialog", "Motor Closed Loop"), kClosedLoopMask},
    {3, 1047, QT_TRANSLATE_NOOP("CMotorStatusDialog", "Negative Limit Flag"), 0x2},
    {4, 1048, QT_TRANSLATE_NOOP("CMotorStatusDialog", "Positive Limit Flag"), 0x1},
    {5, 1050, QT_TRANSLATE_NOOP("CMotorStatusDialog", "Go Home Complete"), 0x4},
    {6, 1051, QT_TRANSLATE_NOOP("CMotorStatusDialog", "Inpos Flag"), 0x10},
    {7, 1057, QT_TRANSLATE_NOOP("CMotorStatusDialog", "Actuator alarm"), 0x400},
    {8, 1049, QT_TRANSLATE_NOOP("CMotorStatusDialog", "Home Sensor"), 0x1000},
    {9, 1055, QT_TRANSLATE_NOOP("CMotorStatusDialog", "Positive Limit Sensor"), 0x2000},
    {10, 1056, QT_TRANSLATE_NOOP("CMotorStatusDialog", "Negative Limit Sensor"), 0x4000},
    {11, 1052, QT_TRANSLATE_NOOP("CMotorStatusDialog", "Desired Velocity 0"), 0x40},
    {12, 1054, QT_TRANSLATE_NOOP("CMotorStatusDialog", "Fatal Following Error"), 0x100},
    {13, 1053, QT_TRANSLATE_NOOP("CMotorStatusDialog", "Inpos Warning"), 0x8000},
    {14, 1058, QT_TRANSLATE_NOOP("CMotorStatusDialog", "Actuator ready"), 0x800},
}};

} // namespace

const std::array<MotorStatusFlag, kMotorStatusFlagCount>& MotorStatusFlags()
{
    return kFlags;
}

bool IsMotorStatusFlagActive(const MotorStatusFlag& flag, int32_t statusWord, int32_t firmwareVersion)
{
    // The word is tested as unsigned, so a word with its top bit set still tests each mask bit as
    // stored.
    const bool set = (static_cast<uint32_t>(statusWord) & flag.mask) != 0;
    // The flag is recognised by its mask, not its position, so the inversion follows the
    // closed-loop entry if the table is reordered.
    if (flag.mask == kClosedLoopMask && firmwareVersion <= kFirmwareClosedLoopBitInverted)
        return !set;
    return set;
}
