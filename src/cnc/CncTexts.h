#pragma once

// Texts of the CNC code analysis, keyed by their string ids (negative ids:
// texts of our own). Translations: see app/core/AppTexts.h.

#include "app/core/TextCatalogue.h"

namespace CncTextId {
inline constexpr int kUploadFailure = 31015;
inline constexpr int kSelectionCancelled = -3301;
inline constexpr int kOpenFailed = -3302;
inline constexpr int kMarkersMissing = -3303;
inline constexpr int kGalvoMarkersMissing = -3304;
inline constexpr int kMotorMarkersMissing = -3305;
inline constexpr int kFileFilter = -3306;
inline constexpr int kNoConfiguration = -3307;
inline constexpr int kFileTooLarge = -3308;
inline constexpr int kReading = -3309;
inline constexpr int kDrawing = -3310;
inline constexpr int kCancelled = -3311;
inline constexpr int kMeasures = -3312;
inline constexpr int kUnread = -3313;
inline constexpr int kNothingDrawn = -3314;
inline constexpr int kCaption = -3315;
inline constexpr int kProgramsRead = -3316;
inline constexpr int kDistance = -3317;
} // namespace CncTextId

const CTextCatalogue& CncTexts();
