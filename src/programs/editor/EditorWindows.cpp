/*
 * Creates the program editors, with the frame as their parent.
 */
#include "programs/editor/EditorWindows.h"

#include "app/ui/MainFrame.h"
#include "programs/editor/ProgramEditors.h"

void RegisterEditorWindows(CAppContext& context, CMainFrame& frame)
{
    new CProgramEditors(context, frame);
}
