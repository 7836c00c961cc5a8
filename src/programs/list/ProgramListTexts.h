#pragma once

// Texts of the program list, the PLC build and the program downloads, and
// the ids of the list's menu commands. Translations: see app/core/AppTexts.h.

#include "app/core/TextCatalogue.h"

const CTextCatalogue& ProgramListTexts();

// The caption of the message boxes of these windows ("VerUda").
QString ProgramCaption();

// Context menu commands of the program list.
namespace ListCmd {
inline constexpr int kRefresh = 33407;
inline constexpr int kNewProgram = 33413;
inline constexpr int kDownloadProgram = 33418;
inline constexpr int kDeleteAll = 33406;
inline constexpr int kDeleteOne = 33405;
inline constexpr int kDefaultPlc = 33417;
} // namespace ListCmd

// Texts of the new program dialog (494) and the compiler path dialog (497)
// that have no string id of their own.
namespace ListText {
inline constexpr int kNewProgramTitle = -494;
inline constexpr int kProgramNumber = -1509;
inline constexpr int kProgramText = -1548;
inline constexpr int kVectorGraphic = -1549;
inline constexpr int kDetermine = -1;
inline constexpr int kPathTitle = -497;
inline constexpr int kCompilerPath = -1578;
inline constexpr int kCodePath = -1582;
inline constexpr int kPathChoice = -1579;
inline constexpr int kPreservation = -1580;
inline constexpr int kSignOut = -1581;
inline constexpr int kCreatePipeFailed = -2001;
inline constexpr int kCreateProcessFailed = -2002;
inline constexpr int kBuildTimedOut = -2003;
inline constexpr int kBuildCancelled = -2004;
inline constexpr int kBuildOutputCut = -2005;
inline constexpr int kBuildRunning = -2006;
inline constexpr int kCancel = -2007;
} // namespace ListText
