#pragma once

// Texts of the laser, light and height-adjuster windows, keyed by their
// string ids. Translations: see app/core/AppTexts.h.

#include "app/core/TextCatalogue.h"

#include <QString>

const CTextCatalogue& LaserTexts();

// The text as a message box or status line shows it: without the carriage
// returns and line feeds the string table ends some texts with.
QString LaserMessage(int id);

// The text id that reports switching a channel (0 or 1) on or off.
int ChannelOpenedText(int channel, bool ok);
int ChannelClosedText(int channel, bool ok);

namespace LaserText {
inline constexpr int kAppTitle = 128; // in AppTexts
// Common laser control and light control
inline constexpr int kDutyBelowMinimum = 31092;
inline constexpr int kDutyResetFailed = 31093;
inline constexpr int kDutyAboveMaximum = 31094;
inline constexpr int kChannel1Opened = 31095;
inline constexpr int kChannel1OpenFailed = 31096;
inline constexpr int kChannel2Opened = 31097;
inline constexpr int kChannel2OpenFailed = 31098;
inline constexpr int kDutyCaption = 31099;
inline constexpr int kChannel1Closed = 31100;
inline constexpr int kChannel1CloseFailed = 31101;
inline constexpr int kChannel2Closed = 31102;
inline constexpr int kChannel2CloseFailed = 31103;
inline constexpr int kAdvancedOpened = 31104;
inline constexpr int kAdvancedOpenFailed = 31105;
inline constexpr int kAdvancedClosed = 31106;
inline constexpr int kAdvancedCloseFailed = 31107;
inline constexpr int kSaveFailure = 31132; // in AppTexts
inline constexpr int kSaveSuccess = 31133;
inline constexpr int kIllegalData = 33430;
// MOPA fiber laser
inline constexpr int kFiberWelcome = 31038;
inline constexpr int kFiberInitialised = 31039;
inline constexpr int kFiberDutyBelowMinimum = 31043;
inline constexpr int kFiberDutyAboveMaximum = 31044;
inline constexpr int kFiberDutyFailed = 31045;
inline constexpr int kPowerBelowMinimum = 31046;
inline constexpr int kPowerAboveMaximum = 31047;
inline constexpr int kPowerFailed = 31048;
inline constexpr int kOneKeyDone = 31049;
inline constexpr int kEmergencyStopOn = 31050;
inline constexpr int kEmergencyStopOff = 31051;
inline constexpr int kOscillatorOn = 31052;
inline constexpr int kOscillatorOff = 31053;
inline constexpr int kAmplifierOn = 31054;
inline constexpr int kAmplifierOff = 31055;
inline constexpr int kFrequencySet = 31056;
inline constexpr int kPowerSet = 31057;
inline constexpr int kFiberDutyCaption = 57364;
inline constexpr int kPowerCaption = 57365;
inline constexpr int kSwitchOpen = 57366;
inline constexpr int kSwitchClose = 57367;
// Height adjuster
inline constexpr int kQueryFailed = 57370;
inline constexpr int kQueryUnsupported = 57371;
inline constexpr int kNoHeightReply = 61900;
inline constexpr int kFileWritten = 61901;
inline constexpr int kInformationCaption = 61902;
inline constexpr int kFileNotWritable = 61903;
inline constexpr int kErrorCaption = 61904;
inline constexpr int kAutoQueryNotAnswering = 61905;
inline constexpr int kAutoQueryOffline = 61906;
inline constexpr int kListingNotRead = 61907;
inline constexpr int kSaveListingTitle = 61908;
inline constexpr int kTextFilter = 61909;
// Fields and the timed burst
inline constexpr int kNumberWanted = 61910;
inline constexpr int kIntegerWanted = 61911;
inline constexpr int kKeepRunning = 61912;
inline constexpr int kKeepEnded = 61913;
inline constexpr int kKeepEndedByClose = 61914;
inline constexpr int kKeepOffFailed = 61915;
inline constexpr int kKeepOffLater = 61916;
inline constexpr int kKeepOffline = 61917;
inline constexpr int kCommandNotDelivered = 61918;
} // namespace LaserText
