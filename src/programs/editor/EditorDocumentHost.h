#pragma once

#include "programs/list/DocumentHost.h"

class CProgramEditors;

// The program list's view of the editor documents (IDocumentHost), served
// by the main window's program editors.
class CEditorDocumentHost : public IDocumentHost
{
public:
    explicit CEditorDocumentHost(CProgramEditors& editors) : m_editors(editors) {}

    bool ActivateEditor(const QString& title, bool ignoreMarker) override;
    // Undoable, so a user who clicked a program by mistake gets the edits back.
    void SetActiveBytes(const std::string& bytes) override;
    void NewEditor(const QString& title, const std::string& bytes, int caretLine = 0) override;
    // Titled "cplc.cc" or "cplc.h"; a file already open is shown again.
    bool OpenPlcDocument(const QString& path, PlcFile file) override;
    std::optional<std::string> ActiveBytes() const override;
    bool SaveIfModified(const QString& path) override;
    void ReloadFromFile(const QString& path) override;

private:
    CProgramEditors& m_editors;
};
