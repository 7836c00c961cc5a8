#pragma once

#include <QFileInfo>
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
    // defaultExtension (".cfg") is added to a name typed without one before
    // the chooser asks whether an existing file may be replaced, so the file
    // that is asked about is the file that gets written.
    virtual QString SaveFile(const QString& title, const QString& proposedName, const QString& filter,
                             const QString& defaultExtension) = 0;

    virtual QString ChooseFolder(const QString& title, const QString& directory) = 0;
};

// The path with the extension (".cfg" or "cfg") added when its file name has
// none; ".*", an empty extension and an empty path leave it as it is.
inline QString WithDefaultExtension(const QString& path, const QString& extension)
{
    if (path.isEmpty() || extension.isEmpty() || extension == QLatin1String(".*"))
        return path;
    if (QFileInfo(path).fileName().contains(QLatin1Char('.')))
        return path;
    return extension.startsWith(QLatin1Char('.')) ? path + extension : path + QLatin1Char('.') + extension;
}
