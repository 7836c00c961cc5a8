/*
 * Names the string ids of the motor windows so code uses MotorText constants instead of bare
 * numbers, and declares the accessor for the catalogue that holds their texts. Each constant here
 * has a matching entry in the MotorTexts table, except kAppTitle, which is looked up in the
 * application texts.
 */
#pragma once

// Texts of the motor windows (status, position, jog and homing), keyed by
// their string ids. Translations: see app/core/AppTexts.h.

#include "app/core/TextCatalogue.h"

namespace MotorText {
inline constexpr int kAppTitle = 128; // in AppTexts
inline constexpr int kZeroReturn = 31070;
inline constexpr int kHomingStop = 31071;
inline constexpr int kNoAxisDefinition = 31088;
inline constexpr int kStopZero = 31089;
inline constexpr int kHomingTimeout = 31090;
inline constexpr int kGatGat = 33450;
inline constexpr int kEndGat = 33451;
inline constexpr int kErrorCaption = -3101;
// Its text takes the cause of the thread failure in %1.
inline constexpr int kHomingNotStarted = -3102;
inline constexpr int kGantryTitle = 31223;
inline constexpr int kGantryHomeCaption = 33442;
inline constexpr int kGantryNotSupported = 33444;
inline constexpr int kGantrySameMotors = 33445;
inline constexpr int kGantryConfigured = 33446;
inline constexpr int kGantryConfigFailed = 33447;
inline constexpr int kGantryCleared = 33448;
inline constexpr int kGantryClearFailed = 33449;
inline constexpr int kPromptCaption = -3103;
inline constexpr int kWarningCaption = -3104;
inline constexpr int kStopTesting = 31079;
inline constexpr int kStartTesting = 31190;
inline constexpr int kTestComplete = 31191;
inline constexpr int kTestExited = 31192;
inline constexpr int kStartupFailed = 31193;
// Filled by the move test with the motor, the target and the velocity reply, in that order.
inline constexpr int kInPositionTimeout = 57349;
inline constexpr int kTestStarting = 57350;
// The six consecutive ids from here hold the axis control mode labels.
inline constexpr int kFirstModeText = 31155;   // to 31160
inline constexpr int kMotorSettingTip = -3106; // 32805 names the ribbon command
inline constexpr int kDownloadFailure = 31019;
inline constexpr int kSaveSuccess = 31059;
inline constexpr int kDenominatorZero = -3105;
} // namespace MotorText

const CTextCatalogue& MotorTexts();
