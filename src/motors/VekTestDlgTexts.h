#pragma once

// Texts of the CNC file test run, keyed by their string ids. Translations:
// see app/core/AppTexts.h.

#include "app/core/TextCatalogue.h"

namespace VekTestText {
inline constexpr int kTestComplete = 31191;
inline constexpr int kStop = 31213;
inline constexpr int kTest = 31214;
inline constexpr int kThreadStartFailed = 31215;
inline constexpr int kOpenBufferFailed = 31216;
inline constexpr int kUserStop = 31217;
inline constexpr int kCloseBufferFailed = 31218;
inline constexpr int kOpenFileFailed = 31219;
inline constexpr int kCommandListFailed = 31220;
inline constexpr int kFileFilter = 31221;
inline constexpr int kTestFailed = 31222;
inline constexpr int kTimerStartFailed = 57347;
inline constexpr int kCaption = -3201;
} // namespace VekTestText

const CTextCatalogue& VekTestTexts();
