#pragma once

// Texts of the communication settings dialog and its connection test.
// Translations: see app/core/AppTexts.h.

#include "app/core/TextCatalogue.h"

const CTextCatalogue& CommTexts();
