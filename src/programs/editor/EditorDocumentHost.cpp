/*
 * Serves the program list's document requests. Each request looks a document up in CProgramEditors
 * by title or by path, then activates, fills, opens, saves or reloads the view it finds.
 */
#include "programs/editor/EditorDocumentHost.h"

#include "programs/editor/DocumentKind.h"
#include "programs/editor/ProgramEditors.h"
#include "programs/editor/VerUdaView.h"

bool CEditorDocumentHost::ActivateEditor(const QString& title, bool ignoreMarker)
{
    CVerUdaView* view = ignoreMarker ? m_editors.FindByUnmarkedTitle(title) : m_editors.FindByTitle(title);
    if (view == nullptr)
        return false;
    m_editors.Activate(*view);
    return true;
}

void CEditorDocumentHost::SetActiveBytes(const std::string& bytes)
{
    if (CVerUdaView* view = m_editors.ActiveDocument())
        view->ReplaceDocumentBytes(bytes);
}

void CEditorDocumentHost::NewEditor(const QString& title, const std::string& bytes, int caretLine)
{
    // A new editor is always a motion program with an empty path, and the caret is placed only
    // after the bytes are in.
    CVerUdaView* view = m_editors.NewDocument(title, QString(), kMotionProgram);
    view->SetDocumentBytes(bytes);
    view->setCursorPosition(caretLine, 0);
}

bool CEditorDocumentHost::OpenPlcDocument(const QString& path, PlcFile file)
{
    // A path that is already open is activated rather than opened in a second view.
    if (CVerUdaView* open = m_editors.FindByPath(path)) {
        m_editors.Activate(*open);
        return true;
    }
    return m_editors.OpenDocument(path, QString::fromLatin1(PlcFileName(file)), kPlcProgram,
                                  static_cast<int>(file), false) != nullptr;
}

std::optional<std::string> CEditorDocumentHost::ActiveBytes() const
{
    // nullopt when no document is active, unlike an active document that is empty.
    if (const CVerUdaView* view = m_editors.ActiveDocument())
        return view->DocumentBytes();
    return std::nullopt;
}

bool CEditorDocumentHost::SaveIfModified(const QString& path)
{
    CVerUdaView* view = m_editors.FindByPath(path);
    // No open view, or no unsaved change, means there is nothing to do, and that counts as
    // success.
    if (view == nullptr || !view->isModified())
        return true;
    return m_editors.Save(*view);
}

void CEditorDocumentHost::ReloadFromFile(const QString& path)
{
    if (CVerUdaView* view = m_editors.FindByPath(path))
        m_editors.Reload(*view);
}
