#pragma once

// Texts of the galvanometer tools: calibration analysis graphics, the
// calculator and the figure program generator. Translations: see AppTexts.h.

#include "app/core/TextCatalogue.h"

const CTextCatalogue& GalvoToolTexts();

namespace GalvoToolText {
inline constexpr int kRectangleEmpty = 33419;
inline constexpr int kRunwayEmpty = 33420;
inline constexpr int kOpenFileFailed = 61900;
inline constexpr int kTablesRead = 61901;
inline constexpr int kNoTable = 61902;
inline constexpr int kShortHeader = 61903;
inline constexpr int kNumberOutOfRange = 61904;
inline constexpr int kTooFewColumns = 61905;
inline constexpr int kTooFewRows = 61906;
inline constexpr int kTooManyPoints = 61907;
inline constexpr int kExtraTable = 61908;
inline constexpr int kShortTable = 61909;
inline constexpr int kLongLine = 61910;
inline constexpr int kMoreNotes = 61911;
inline constexpr int kFileCut = 61912;
inline constexpr int kPngSaved = 61913;
inline constexpr int kPngNotSaved = 61914;
inline constexpr int kPngFilter = 61915;
inline constexpr int kTableNotInFile = 61916;
inline constexpr int kConfigFilter = 61917;
inline constexpr int kEnterNumber = 61920;
inline constexpr int kEnterInteger = 61921;
inline constexpr int kFrequencyZero = 61922;
// The units of the laser fields by axis type.
inline constexpr int kUnitHertz = 61930;
inline constexpr int kUnitKilohertz = 61931;
inline constexpr int kUnitMilliseconds = 61932;
inline constexpr int kUnitMicroseconds = 61933;
} // namespace GalvoToolText
