/*
 * Declares access to the galvanometer texts and gives each text number a name in GalvoText.
 * Callers pass a name such as GalvoText::kSaveFailure to the catalogue or to GalvoMessage instead
 * of the bare number 31132.
 */
#pragma once

// Texts of the galvanometer control and correction windows. Translations:
// see AppTexts.h.

#include "app/core/TextCatalogue.h"

#include <QString>

// The same object on every call; its entries are defined in GalvoTexts.cpp.
const CTextCatalogue& GalvoTexts();

// The text as a message box shows it: the catalogue keeps the texts with
// their carriage returns ("\r\n"), a message box wants line feeds.
QString GalvoMessage(int id);

namespace GalvoText {
// Each value must equal the number of an entry in GalvoTexts.cpp, since the catalogue is looked up
// by that number.
inline constexpr int kAnalogMirror = 31033;
inline constexpr int kDigitalMirror = 31034;
inline constexpr int kMotor = 31035;
inline constexpr int kAbnormal = 31036;
inline constexpr int kBufferOpenFailure = 31058;
inline constexpr int kSameAxes = 31060;
inline constexpr int kMotorOutOfRange = 31061;
inline constexpr int kXOpenFailure = 31062;
inline constexpr int kYOpenFailure = 31063;
inline constexpr int kXModeFailure = 31064;
inline constexpr int kYModeFailure = 31065;
inline constexpr int kFrameFailure = 31066;
inline constexpr int kXScaleFailure = 31067;
inline constexpr int kYScaleFailure = 31068;
inline constexpr int kSpeedFailure = 31069;
inline constexpr int kSaveFailure = 31132;
inline constexpr int kSaveSuccess = 31133;
inline constexpr int kFlashSaveFailure = 31200;
inline constexpr int kIllegalData = 33430;
// Texts without a number of their own elsewhere.
inline constexpr int kDenominatorZero = 62150;
// The texts of the correction window's range check, its apply step and its load step.
inline constexpr int kParasOutOfRange = 62151;
inline constexpr int kApplyParasFailed = 62152;
inline constexpr int kGetParasFailed = 62153;
inline constexpr int kEnterInteger = 62154;
inline constexpr int kEnterUnsigned = 62155;
inline constexpr int kEnterNumber = 62156;
inline constexpr int kFigureDrawn = 62157;
inline constexpr int kFigureStopped = 62158;
inline constexpr int kMoveFigure = 62160;
inline constexpr int kRectangleFigure = 62161;
inline constexpr int kCircleFigure = 62162;
inline constexpr int kCrossFigure = 62163;
inline constexpr int kDirectionFigure = 62164;
inline constexpr int kRefreshed = 62166;
inline constexpr int kRefreshedOffline = 62167;
inline constexpr int kResetDone = 62168;
// kFileTooLarge to kFileOutOfRange give, in order of wording, the cases of CorrectionFileError; in
// the texts %1 is the file and %2 its line.
inline constexpr int kFileSaved = 62169;
inline constexpr int kFileQueryFailed = 62170;
inline constexpr int kFileNotWritten = 62171;
inline constexpr int kFileLoaded = 62172;
inline constexpr int kFileNotOpened = 62173;
inline constexpr int kFileNoTables = 62174;
inline constexpr int kFileTooLarge = 62175;
inline constexpr int kFileNotCommand = 62176;
inline constexpr int kFileBadTable = 62177;
inline constexpr int kFileRepeatedTable = 62178;
inline constexpr int kFileBadItem = 62179;
inline constexpr int kFileOutOfRange = 62180;
inline constexpr int kFileApplyFailed = 62181;
// A filter string for a file dialog, not a message.
inline constexpr int kFileFilter = 62182;
inline constexpr int kParasReceived = 62183;
inline constexpr int kParasRefused = 62184;
// kFigureDrawn, kFigureStopped, kFigureRunning and kOfflineFigure each hold a %1 in their text.
inline constexpr int kFigureRunning = 62185;
inline constexpr int kSettingsRemembered = 62186;
inline constexpr int kApplied = 62187;
inline constexpr int kParasApplied = 62188;
inline constexpr int kParasSaved = 62189;
inline constexpr int kParasReset = 62190;
// The last number in use; a new text needs both a constant here and an entry in GalvoTexts.cpp.
inline constexpr int kOfflineFigure = 62191;
} // namespace GalvoText
