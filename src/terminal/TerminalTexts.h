#pragma once

// Texts of the command terminal: its welcome lines (also the defaults of the
// installer texts in config.ini) and its context menu commands.
// Translations: see app/core/AppTexts.h.

#include "app/core/TextCatalogue.h"

const CTextCatalogue& TerminalTexts();
