/*
 * Gathers the panes and tool windows of the subsystems compiled into this build, each guarded by
 * its VERUDA_HAVE_ macro, so the frame sees only what exists. SubsystemPanes collects pane specs
 * into a map keyed by PaneId. RegisterSubsystemWindows registers each subsystem's windows and the
 * About dialog, and links the program list. ReadSubsystemSyntaxFile hands a syntax file to the
 * editors when the frame has them.
 */
#include "SubsystemWindows.h"

#include "app/ui/AboutDlg.h"
#include "app/ui/MainCommands.h"

#include <fstream>

#ifdef VERUDA_HAVE_TERMINAL
#include "terminal/TerminalWindows.h"
#endif
#ifdef VERUDA_HAVE_LINK_DIALOG
#include "link/ui/LinkWindows.h"
#endif
#ifdef VERUDA_HAVE_EDITOR
#include "programs/editor/EditorWindows.h"
#include "programs/editor/ProgramEditors.h"
#endif
#ifdef VERUDA_HAVE_MAINTENANCE
#include "maintenance/MaintenanceWindows.h"
#endif
#ifdef VERUDA_HAVE_MOTORS
#include "motors/MotorWindows.h"
#endif
#ifdef VERUDA_HAVE_VARIABLES
#include "variables/VariableWindows.h"
#endif
#ifdef VERUDA_HAVE_GALVO_TOOLS
#include "galvo/GalvoToolWindows.h"
#endif
#ifdef VERUDA_HAVE_GALVO
#include "galvo/GalvoWindows.h"
#endif
#ifdef VERUDA_HAVE_IO
#include "io/IoWindows.h"
#endif
#ifdef VERUDA_HAVE_LASER
#include "laser/LaserWindows.h"
#endif
#ifdef VERUDA_HAVE_PLOT
#include "plot/ui/PlotWindows.h"
#endif
#ifdef VERUDA_HAVE_CNC
#include "cnc/CncWindows.h"
#endif
#ifdef VERUDA_HAVE_PROGRAM_LIST
#include "ProgramListLinks.h"
#include "programs/plc/ProgramListWindows.h"
#endif

std::map<PaneId, PaneSpec> SubsystemPanes([[maybe_unused]] CAppContext& context)
{
    // The map is keyed by PaneId, so iteration follows the ids, not the order of these calls.
    std::map<PaneId, PaneSpec> panes;
#ifdef VERUDA_HAVE_TERMINAL
    AddTerminalPanes(panes, context);
#endif
#ifdef VERUDA_HAVE_MOTORS
    AddMotorPanes(panes, context);
#endif
#ifdef VERUDA_HAVE_PROGRAM_LIST
    AddProgramListPane(panes, context);
#endif
#ifdef VERUDA_HAVE_PLOT
    AddPlotPanes(panes, context);
#endif
    return panes;
}

void RegisterSubsystemWindows(CAppContext& context, CMainFrame& frame)
{
#ifdef VERUDA_HAVE_MOTORS
    RegisterMotorWindows(context, frame);
#endif
#ifdef VERUDA_HAVE_VARIABLES
    RegisterVariableWindows(context, frame);
#endif
    // The About dialog is registered in every build, and its factory builds the dialog under the
    // given parent.
    frame.RegisterToolWindow(Cmd::kAbout,
                             [&context](QWidget* parent) { return new CAboutDlg(context, parent); });
#ifdef VERUDA_HAVE_LINK_DIALOG
    RegisterLinkWindows(context, frame);
#endif
#ifdef VERUDA_HAVE_MAINTENANCE
    RegisterMaintenanceWindows(context, frame);
#endif
#ifdef VERUDA_HAVE_EDITOR
    RegisterEditorWindows(context, frame);
#endif
#ifdef VERUDA_HAVE_GALVO_TOOLS
    RegisterGalvoToolWindows(context, frame);
#endif
#ifdef VERUDA_HAVE_GALVO
    RegisterGalvoWindows(context, frame);
#endif
#ifdef VERUDA_HAVE_IO
    RegisterIoWindows(context, frame);
#endif
#ifdef VERUDA_HAVE_LASER
    RegisterLaserWindows(context, frame);
#endif
#ifdef VERUDA_HAVE_CNC
    RegisterCncWindows(context, frame);
#endif
#ifdef VERUDA_HAVE_PROGRAM_LIST
    // LinkProgramList finds the list through frame.Pane, so it links nothing unless the list pane
    // is already in the frame.
    LinkProgramList(context, frame);
    RegisterProgramListWindows(context, frame);
#endif
}

bool ReadSubsystemSyntaxFile([[maybe_unused]] CMainFrame& frame, const std::string& path)
{
#ifdef VERUDA_HAVE_EDITOR
    // When editors exist, their reader decides the result.
    if (CProgramEditors* editors = CProgramEditors::Of(frame))
        return editors->ReadSyntaxFile(path);
#endif
    // Without editors, the result only says whether the file can be opened.
    return std::ifstream(path).good();
}
