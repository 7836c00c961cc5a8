#pragma once

// Texts that say where a value on screen comes from (the motor panes and the
// variable window share them), keyed by their ids. Translations: see
// app/core/AppTexts.h.

#include "app/core/TextCatalogue.h"

namespace ReadoutText {
inline constexpr int kStaleSince = 61600;
inline constexpr int kNoReplyYet = 61601;
inline constexpr int kOffline = 61602;
} // namespace ReadoutText

const CTextCatalogue& ReadoutTexts();
