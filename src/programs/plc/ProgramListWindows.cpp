/*
 * Adds the program list pane. When that pane is a CTreePane, it hooks the pane's halving and
 * registers the program commands, which the frame owns as their Qt parent.
 */
#include "programs/plc/ProgramListWindows.h"

#include "programs/list/TreePane.h"
#include "programs/plc/ProgramCommands.h"

void AddProgramListPane(std::map<PaneId, PaneSpec>& panes, CAppContext& context)
{
    panes[PaneId::List] =
        PaneSpec{[&context](QWidget* parent) { return new CTreePane(context, parent); }, {}};
}

void RegisterProgramListWindows(CAppContext& context, CMainFrame& frame)
{
    if (auto* list = qobject_cast<CTreePane*>(frame.Pane(PaneId::List))) {
        frame.SetMakeRoomForDocuments([list] { list->Logic().HalvePaneOnce(); });
        (new CProgramCommands(context, frame, *list))->Register();
    }
}
