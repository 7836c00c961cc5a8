#pragma once

#include <array>
#include <cstddef>

// The 36 homing methods of the CiA 402 drive profile as the drive homing
// settings window lists them; entry k is method k, the value of I<n>55. The
// texts are the same in both interface languages.
inline constexpr size_t kHomingMethodCount = 36;

const std::array<const char*, kHomingMethodCount>& HomingMethodTexts();
