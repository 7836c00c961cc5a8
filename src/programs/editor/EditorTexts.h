/*
 * Names the numeric ids of the program editor's texts under EditorText; each constant equals the
 * id of an entry in the table that EditorTexts returns.
 */
#pragma once

// Texts of the program editor: its warning, context menu, file filters and
// document commands. Translations: see app/core/AppTexts.h.

#include "app/core/TextCatalogue.h"

namespace EditorText {
inline constexpr int kTemplateFilter = 130; // the document template's filter
inline constexpr int kUncoloured = 57369;
inline constexpr int kWarning = 57370;
inline constexpr int kAllFiles = 57371;
// The English text for this id reads "Shear(&T)", shown with Ctrl+X.
inline constexpr int kCut = 57635;
inline constexpr int kCopy = 57634;
inline constexpr int kPaste = 57637;
inline constexpr int kUndo = 57643;
inline constexpr int kRedo = 57644;
inline constexpr int kSelectAll = 57642;
inline constexpr int kFind = 57636;
// Its text "Replace..." also titles the find and replace dialog, with the dots removed.
inline constexpr int kReplace = 57641;
inline constexpr int kGoToLine = 57640;
inline constexpr int kOpen = 57601;
inline constexpr int kSave = 57603;
inline constexpr int kSaveAs = 57604;
inline constexpr int kPrint = 57607;
inline constexpr int kQuickPrint = 57608;
inline constexpr int kPrintPreview = 57609;
// kAskToSave through kGoToLinePrompt, and kNotFound, kReplacedCount, kLineEndsKept and kNotText,
// hold a %1 that the caller fills in.
inline constexpr int kAskToSave = 61446;
inline constexpr int kCannotOpen = 61447;
inline constexpr int kCannotSave = 61448;
inline constexpr int kGoToLinePrompt = 61449;
inline constexpr int kFindWhat = 61450;
inline constexpr int kReplaceWith = 61451;
inline constexpr int kFindNext = 61452;
inline constexpr int kReplaceAll = 61453;
inline constexpr int kMatchCase = 61454;
inline constexpr int kWholeWord = 61455;
inline constexpr int kNotFound = 61456;
inline constexpr int kReplacedCount = 61457;
inline constexpr int kClose = 61458;
inline constexpr int kLineEndsKept = 61459;
inline constexpr int kNotText = 61460;
} // namespace EditorText

const CTextCatalogue& EditorTexts();
