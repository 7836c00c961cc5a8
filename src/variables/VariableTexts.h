/*
 * Text ids of the variable window, each the key of one entry in the catalogue that VariableTexts()
 * returns.
 */
#pragma once

// Texts of the variable query and settings window. Translations: see
// app/core/AppTexts.h.

#include "app/core/TextCatalogue.h"

namespace VarText {
inline constexpr int kTitle = 1419;
inline constexpr int kRefresh = 31134;
// Not a caption: the dialog passes this text as the font face of the refresh button.
inline constexpr int kRefreshFont = 31135;
inline constexpr int kGlobalSettings = 31142;
inline constexpr int kMotorSetting = 31143;
inline constexpr int kCoordSystemSetting = 31144;
inline constexpr int kMotorIo = 31145;
inline constexpr int kInputs = 31146;
inline constexpr int kOutputs = 31147;
inline constexpr int kEditHint = 31148;
inline constexpr int kAxisNumber = 31149;
inline constexpr int kCoordSystemNumber = 31150;
inline constexpr int kOutOfRange = 31151;
inline constexpr int kSetFailed = 31152;
inline constexpr int kSetSuccess = 31153;
} // namespace VarText

const CTextCatalogue& VariableTexts();
