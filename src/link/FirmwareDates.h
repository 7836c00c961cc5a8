#pragma once

#include <cstdint>

// Firmware dates (the YYYYMMDD number after "VEK:" in the reply to "ver",
// read with CControllerLink::GetFirmwareVersion) at which the controller's
// command forms changed. Windows compare the version with these to choose the
// older or the newer form.

// Up to this date the "Motor Closed Loop" status bit has the opposite sense.
inline constexpr int32_t kFirmwareClosedLoopBitInverted = 20180703;

// From this date on "I%d26" holds the six invert flags as bits 0 to 5.
inline constexpr int32_t kFirmwareInvertFlagBits = 20230321;

// The last date whose axis definitions take an integer scale only ("#%d->%dX").
inline constexpr int32_t kFirmwareLastIntegerAxisScale = 20230620;

// From this date on axis definitions take a fraction ("#%d->%d/%dX").
inline constexpr int32_t kFirmwareFractionalAxisScale = 20230621;
