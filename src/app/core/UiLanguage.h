#pragma once

#include <QString>

// The user-interface languages, numbered as the Language setting stores them.
enum class UiLanguage
{
    SimplifiedChinese = 0, // "zh_cn"
    English = 1,           // "en"
    TraditionalChinese = 2 // "zh_tw"
};

// The embedded translation that serves a language, empty for English (the
// source language). Traditional Chinese has no translation of its own and
// is served by the Simplified Chinese one, which also matches the rest of
// that setting: the parameter database uses its Chinese tables for it.
QString TranslationResource(int language);

// Installs the translations of a language for the whole process (our texts
// and Qt's own, such as the standard dialog buttons), replacing those of the
// language installed before; any value other than 0 and 2 means English.
// Call it on the user-interface thread, before windows are built: texts
// already shown keep their language. Returns false when the application's
// own translation could not be loaded (the texts then stay English).
bool InstallUiLanguage(int language);
