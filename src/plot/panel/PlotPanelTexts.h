#pragma once

// Texts of the plot window's parameter panel and test run, keyed by their
// string ids. Translations: see app/core/AppTexts.h.

#include "app/core/TextCatalogue.h"

namespace PlotPanelText {
inline constexpr int kAppTitle = 128; // in AppTexts
inline constexpr int kReadFailed = 31198;
inline constexpr int kWriteFailed = 31199;
inline constexpr int kSaveFailed = 31200;
// The results the panel's status line tells.
inline constexpr int kRead = 67301;
inline constexpr int kReadStopped = 67302;
inline constexpr int kWritten = 67303;
inline constexpr int kWriteStopped = 67304;
inline constexpr int kSaved = 67305;
inline constexpr int kSaveNotStored = 67306;
inline constexpr int kOffline = 67307;
inline constexpr int kNotANumber = 67308;
inline constexpr int kCopied = 67309;
inline constexpr int kPasted = 67310;
inline constexpr int kBadProgramNumber = 67311;
inline constexpr int kTestStarted = 67312;
inline constexpr int kProgramRefused = 67313;
inline constexpr int kNoPathScale = 67314;
inline constexpr int kTestEnded = 67315;
inline constexpr int kTestNotStarted = 67316;
inline constexpr int kStopped = 67317;
inline constexpr int kStopIncomplete = 67318;
inline constexpr int kActivated = 67319;
inline constexpr int kActivateFailed = 67320;
inline constexpr int kZeroSet = 67321;
inline constexpr int kZeroFailed = 67322;
inline constexpr int kWorkerFailed = 67323;
inline constexpr int kPathHistoryFull = 67324;
inline constexpr int kWaiting = 67325;
} // namespace PlotPanelText

const CTextCatalogue& PlotPanelTexts();
