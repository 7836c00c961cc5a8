#pragma once

#include "app/core/Rgb.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The fourteen flags of a motor's status word ("#nMS") that the status pane
// shows, in the pane's numbering: the first seven in the left column.
struct MotorStatusFlag
{
    int number;        // "1:" to "14:"
    int labelControl;  // the label's control id
    const char* label; // English; translated in the context "CMotorStatusDialog"
    uint32_t mask;
};

inline constexpr size_t kMotorStatusFlagCount = 14;
inline constexpr Rgb kFlagActiveColour = MakeRgb(255, 0, 0);
inline constexpr Rgb kFlagInactiveColour = MakeRgb(0, 0, 0);
// The same two, greyed, while the word shown is one held over from an
// earlier reply (or offline mode's made-up one).
inline constexpr Rgb kFlagHeldActiveColour = MakeRgb(220, 150, 150);
inline constexpr Rgb kFlagHeldInactiveColour = MakeRgb(150, 150, 150);

const std::array<MotorStatusFlag, kMotorStatusFlagCount>& MotorStatusFlags();

// Whether the flag is set in the word. "Motor Closed Loop" reads its bit the
// other way round on firmware up to 20180703.
bool IsMotorStatusFlagActive(const MotorStatusFlag& flag, int32_t statusWord, int32_t firmwareVersion);
