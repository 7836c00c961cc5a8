/*
 * Named ids for the interferometer data window's texts; each value must equal a key in the entry
 * table of CompensationTexts.cpp, and CompensationTexts gives the catalogue they index.
 */
#pragma once

// Texts of the interferometer data window, keyed by their string ids.
// Translations: see app/core/AppTexts.h.

#include "app/core/TextCatalogue.h"

namespace CompensationText {
inline constexpr int kDownloaded = 31012;
inline constexpr int kDownloadFailed = 31013;
inline constexpr int kLegal = 33429;
inline constexpr int kIllegal = 33430;
inline constexpr int kPoor = 33431;
inline constexpr int kNoData = 33432;
// These three are titles for message boxes, passed with a message id, as in the dialog's Tell.
inline constexpr int kPromptCaption = 33433;
inline constexpr int kWarningCaption = 33434;
inline constexpr int kErrorCaption = 33435;
inline constexpr int kCannotOpen = -13101;
inline constexpr int kTooManyLines = -13102;
inline constexpr int kNoPoints = -13103;
inline constexpr int kTooManyPoints = -13104;
inline constexpr int kTooFewValues = -13105;
inline constexpr int kValueOutOfRange = -13106;
inline constexpr int kUnknownKind = -13107;
inline constexpr int kPeakToPeak = -13108;
} // namespace CompensationText

const CTextCatalogue& CompensationTexts();
