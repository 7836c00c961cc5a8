#pragma once

#include "programs/list/PlcState.h"

#include <QString>
#include <optional>
#include <string>

// The editor documents as the program list and the program commands use
// them: the main window's editor implements it.
class IDocumentHost
{
public:
    virtual ~IDocumentHost() = default;

    // Activates the first editor, looking at the active one first, titled
    // title (ignoreMarker: once a trailing "*" is taken off its title);
    // false when there is none.
    virtual bool ActivateEditor(const QString& title, bool ignoreMarker) = 0;
    // Replaces the whole text of the active editor with these bytes, taken
    // as they are: a program's comments may be in any code page (GB18030
    // from a Chinese system, Latin-1), and a download must send them back
    // unchanged.
    virtual void SetActiveBytes(const std::string& bytes) = 0;
    // Shows a new editor for a motion program holding these bytes (taken as
    // they are), with the caret at the start of line caretLine (0 the first).
    virtual void NewEditor(const QString& title, const std::string& bytes, int caretLine = 0) = 0;
    // Opens a PLC source file as a document; false when it cannot be read.
    virtual bool OpenPlcDocument(const QString& path, PlcFile file) = 0;
    // The bytes of the active editor's text, exactly as it holds them (a
    // comment in another code page stays as loaded); nothing when no editor
    // is active.
    virtual std::optional<std::string> ActiveBytes() const = 0;
    // Writes the editor of the file at path to it when the editor holds
    // edits not saved yet. Nothing when that file is not open or unchanged;
    // false only when the save failed (the failure is shown), and then the
    // file is not what the editor shows.
    virtual bool SaveIfModified(const QString& path) = 0;
    // Reads the editor of the file at path again from the file, after
    // something else wrote it; nothing when that file is not open.
    virtual void ReloadFromFile(const QString& path) = 0;
};
