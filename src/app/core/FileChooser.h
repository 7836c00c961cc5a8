#pragma once

#include <QString>

// Windows choose files and folders through this interface instead of opening
// file dialogs themselves (see Prompter.h for why). Filters use the Qt form:
// "Config files (*.cfg);;All files (*)". Every call returns the chosen path,
// or an empty text when the user cancelled.
class IFileChooser
{
public:
    virtual ~IFileChooser() = default;

    virtual QString OpenFile(const QString& title, const QString& directory, const QString& filter) = 0;

    // proposedName may carry a folder; it is where the chooser starts.
    virtual QString SaveFile(const QString& title, const QString& proposedName, const QString& filter) = 0;

    virtual QString ChooseFolder(const QString& title, const QString& directory) = 0;
};
