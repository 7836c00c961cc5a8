#pragma once

class CAppContext;

// Puts the language of the tool settings into effect: the interface texts of
// windows built from now on (Simplified Chinese for "zh_cn" and "zh_tw", which
// has no translation of its own, English otherwise) and the English flag,
// which is set for "en" only, so that "zh_tw" keeps the parameter database's
// Chinese tables. Call it on the user-interface thread. Returns false when the
// Chinese translation could not be loaded (texts then stay English).
bool SelectUiLanguage(CAppContext& context);
