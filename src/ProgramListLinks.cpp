/*
 * Connects the program list pane to the editors, the figure generator and the maintenance
 * download, each only when that part is compiled in. It does this by installing a document host
 * and callbacks on the list and its logic.
 */
#include "ProgramListLinks.h"

#include "app/ui/MainFrame.h"
#include "programs/list/TreePane.h"

#ifdef VERUDA_HAVE_EDITOR
#include "programs/editor/EditorDocumentHost.h"
#include "programs/editor/ProgramEditors.h"

#include <memory>
#endif
#ifdef VERUDA_HAVE_MAINTENANCE
#include "maintenance/ProgramListDownload.h"
#endif
#ifdef VERUDA_HAVE_GALVO_TOOLS
#include "galvo/GalvoToolWindows.h"
#endif

void LinkProgramList([[maybe_unused]] CAppContext& context, CMainFrame& frame)
{
    auto* list = qobject_cast<CTreePane*>(frame.Pane(PaneId::List));
    // When there is no list pane, or the pane has another type, nothing is linked.
    if (list == nullptr)
        return;
#ifdef VERUDA_HAVE_EDITOR
    if (CProgramEditors* editors = CProgramEditors::Of(frame)) {
        // The list takes ownership of the editor host.
        list->Documents().Own(std::make_unique<CEditorDocumentHost>(*editors));
        editors->SetSelectionSource([list] {
            // With no document kind chosen, the editors get kNoDocumentKind.
            return EditorSelection{list->Logic().DocumentKind().value_or(kNoDocumentKind),
                                   list->Logic().PlcFileChoice()};
        });
    }
#endif
#ifdef VERUDA_HAVE_GALVO_TOOLS
    // Captures context and frame by reference, so both must outlive the list. A generator run that
    // returns no program adds nothing.
    list->Logic().runGenerator = [&context, &frame, list] {
        if (const auto program = RunFigureGenerator(context, &frame, frame.LastNewProgramNumber()))
            list->Logic().AddGeneratedProgram(*program);
    };
#endif
#ifdef VERUDA_HAVE_MAINTENANCE
    list->Logic().downloadProgramFile = [&context] { DownloadFromProgramList(context); };
#endif
}
