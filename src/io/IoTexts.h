#pragma once

// Texts of the I/O windows (input lamps, output switches, the extended I/O
// loop-back test, analog inputs and outputs), keyed by their string ids.
// Translations: see app/core/AppTexts.h.

#include "app/core/TextCatalogue.h"

namespace IoText {
// Output switches: a flip that failed.
inline constexpr int kQueryFailed = 31072;
inline constexpr int kOutputSetFailed = 31073;
// Output switches: a refresh that failed.
inline constexpr int kGeneralOutputsFailed = 31074;
inline constexpr int kExtOutputsLowFailed = 31075;
// Input lamps: a read that failed.
inline constexpr int kGeneralInputsFailed = 31076;
inline constexpr int kExtInputsLowFailed = 31077;
inline constexpr int kExtInputsHighFailed = 31208;
// Loop-back test.
inline constexpr int kTesting = 31078;
inline constexpr int kStopTesting = 31079;
inline constexpr int kTestOutputSetFailed = 31080;
inline constexpr int kTestQueryFailed = 31081;
inline constexpr int kHighRight = 31082;
inline constexpr int kHighError = 31083;
inline constexpr int kLowRight = 31084;
inline constexpr int kLowError = 31085;
inline constexpr int kReadRight = 31086;
inline constexpr int kReadWrong = 31087;
inline constexpr int kExitTest = 31192;
inline constexpr int kReturnValue = 33421;
// The high extended outputs' texts are fixed Chinese in either language.
inline constexpr int kHighOutputsQueryFailed = -1601;
inline constexpr int kHighQueryFailed = -1602;
inline constexpr int kHighOutputSetFailed = -1603;
// Our own: titles and results the windows add.
inline constexpr int kErrorTitle = -1610;
inline constexpr int kTestNotStarted = -1611;
inline constexpr int kAnalogSet = -1612;
inline constexpr int kAnalogNotSet = -1613;
inline constexpr int kNotANumber = -1614;
inline constexpr int kWarningTitle = -1615;
} // namespace IoText

const CTextCatalogue& IoTexts();
