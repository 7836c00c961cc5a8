#pragma once

// Texts of the maintenance windows: transfers, upgrades and the debug log.
// Translations: see AppTexts.h.

#include "app/core/TextCatalogue.h"

#include <QString>

const CTextCatalogue& MaintenanceTexts();

// The text as a message box shows it: the catalogue keeps the texts with
// their carriage returns ("\r", "\r\n"), a message box wants line feeds.
QString MaintenanceMessage(int id);

namespace MaintenanceText {
inline constexpr int kConfigFilter = 31014;
inline constexpr int kUploadFailure = 31015;
inline constexpr int kTextFilter = 31016;
inline constexpr int kDownloadFilter = 31017;
inline constexpr int kDownloadFailed = 31018;
inline constexpr int kSaveAfterDownloadFailed = 31019;
inline constexpr int kPlcFilter = 31020;
inline constexpr int kUpgradeQuestion = 31021;
inline constexpr int kUpgradeFilter = 31022;
inline constexpr int kRomUpgradeQuestion = 31023;
inline constexpr int kDownloadSuccess = 31128;
inline constexpr int kRomUpgradeCompleted = 33418;
inline constexpr int kSoftResetQuestion = 33458;
inline constexpr int kFailedToGet = 33459;
inline constexpr int kUpgradeCaption = 57357;
inline constexpr int kRomUpgradeCaption = 57358;
inline constexpr int kRomUpgradeRunning = 57359;
inline constexpr int kOfflineNothingTransferred = 61470;
// The results written to the output window.
inline constexpr int kLevelWritten = 61820;
inline constexpr int kLevelNotWritten = 61821;
inline constexpr int kSoftResetSent = 61822;
inline constexpr int kSoftResetNotSent = 61823;
inline constexpr int kLogCleared = 61824;
inline constexpr int kLogNotCleared = 61825;
inline constexpr int kArchiving = 61826;
inline constexpr int kArchiverMissing = 61827;
inline constexpr int kArchiverNotStarted = 61828;
inline constexpr int kConfigurationUploaded = 61829;
inline constexpr int kLastCncUploaded = 61830;
inline constexpr int kLastCncEmpty = 61831;
inline constexpr int kSettingsNotSaved = 61832;
inline constexpr int kArchiverFailed = 61833;
} // namespace MaintenanceText
