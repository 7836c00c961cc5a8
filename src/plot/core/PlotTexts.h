/*
 * Names the ids of the plot window's texts, so callers pass a named constant to a catalogue's Text
 * instead of a bare number. Each id except kAppTitle has an entry with the same value in the plot
 * catalogue.
 */
#pragma once

// Texts of the plot window, keyed by their string ids. Translations: see
// app/core/AppTexts.h.

#include "app/core/TextCatalogue.h"

namespace PlotText {
// Looked up in AppTexts(), not PlotTexts(); the plot table has no entry with this id.
inline constexpr int kAppTitle = 128; // in AppTexts
inline constexpr int kUploadFailure = 31015;
inline constexpr int kDataTooBig = 31194;
inline constexpr int kSaveSuccess = 31195;
inline constexpr int kImportFailed = 31201;
// The negative ids run consecutively from -7101 to -7137. A new text takes the next free one and
// needs a matching entry in PlotTexts.cpp.
inline constexpr int kUploaded = -7101;
inline constexpr int kPlotted = -7102;
inline constexpr int kCancelled = -7103;
inline constexpr int kStoppedAtLine = -7104;
inline constexpr int kSampleLimit = -7105;
inline constexpr int kScaleZero = -7106;
inline constexpr int kImportCut = -7107;
inline constexpr int kExportFailed = -7108;
inline constexpr int kNothingPlotted = -7109;
inline constexpr int kCsvSaved = -7110;
inline constexpr int kImageSaved = -7111;
inline constexpr int kUploading = -7112;
inline constexpr int kReading = -7113;
inline constexpr int kDrawing = -7114;
inline constexpr int kWritingCsv = -7115;
inline constexpr int kDelaysEstimated = -7116;
inline constexpr int kNoData = -7117;
inline constexpr int kBusy = -7118;
inline constexpr int kUploadCancelled = -7119;
inline constexpr int kImported = -7120;
inline constexpr int kUnitCount = -7121;
inline constexpr int kUnitMm = -7122;
inline constexpr int kUnitMs = -7123;
inline constexpr int kUnitCountPerS = -7124;
inline constexpr int kUnitMmPerS = -7125;
inline constexpr int kUnitCountPerS2 = -7126;
inline constexpr int kUnitMmPerS2 = -7127;
inline constexpr int kExportFilter = -7128;
inline constexpr int kCsvFilter = -7129;
inline constexpr int kPngFilter = -7130;
inline constexpr int kSvgFilter = -7131;
inline constexpr int kExportTitle = -7132;
inline constexpr int kImportTitle = -7133;
inline constexpr int kCsvTitle = -7134;
inline constexpr int kImageTitle = -7135;
inline constexpr int kMeasurePick = -7136;
inline constexpr int kDistance = -7137;
} // namespace PlotText

// Returns the catalogue that the ids above are looked up in.
const CTextCatalogue& PlotTexts();
