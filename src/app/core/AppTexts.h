#pragma once

// Texts of the application shell: start-up, the main window, its panes and
// its ribbon commands (ids of the string table and of the commands).
//
// Translations: res/i18n/veruda_zh_CN.ts holds the Simplified Chinese of
// every catalogue in src/; the build compiles it into the application
// (":/i18n/veruda_zh_CN.qm", see UiLanguage.h). After adding or changing a
// text, refresh the .ts from the sources with
//     cmake --build <build dir> --target update_translations
// (lupdate over src/), fill in the new <translation> entries, e.g. with
// linguist, and commit the .ts.

#include "app/core/TextCatalogue.h"

const CTextCatalogue& AppTexts();
