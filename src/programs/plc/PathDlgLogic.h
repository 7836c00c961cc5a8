#pragma once

#include "app/base/CommSettings.h"

#include <QString>

class CAppContext;

// "Compiler path selection" without its window: the two PLC folders read
// from the settings file and saved back to it.
class CPathDlgLogic
{
public:
    explicit CPathDlgLogic(CAppContext& context);

    // Reads the settings; on failure the message 57368 (the edits then show
    // the values the application holds).
    void Load();
    QString compilerFolder;
    QString codeFolder;

    // "Path choice" of either folder: the folder browser, starting at the
    // current one; a chosen folder replaces it.
    void ChooseCompilerFolder();
    void ChooseCodeFolder();

    // "Preservation": stores both folders and reports the outcome.
    bool Save();

private:
    CAppContext& m_context;
    CCommSettings m_settings;
};
