#include "SubsystemWindows.h"

#include "app/ui/AboutDlg.h"
#include "app/ui/MainCommands.h"

#include <fstream>

#ifdef VERUDA_HAVE_TERMINAL
#include "terminal/CmdPane.h"
#include "terminal/ErrPane.h"
#endif
#ifdef VERUDA_HAVE_LINK_DIALOG
#include "link/ui/CommParasSetDlg.h"
#endif
#ifdef VERUDA_HAVE_EDITOR
#include "programs/editor/ProgramEditors.h"
#endif
#ifdef VERUDA_HAVE_MAINTENANCE
#include "maintenance/BasicTestDlg.h"
#include "maintenance/BasicTestDlgLogic.h"
#include "maintenance/ProgramListDownload.h"
#include "maintenance/VekLogDlg.h"

#include <memory>
#endif
#ifdef VERUDA_HAVE_MOTORS
#include "motors/JOGPane.h"
#include "motors/MotorStatusPane.h"
#include "motors/PSNPane.h"
#endif
#ifdef VERUDA_HAVE_VARIABLES
#include "variables/VariableWindows.h"
#endif
#ifdef VERUDA_HAVE_PROGRAM_LIST
#include "programs/list/TreePane.h"
#include "programs/plc/ProgramCommands.h"
#ifdef VERUDA_HAVE_EDITOR
#include "programs/editor/EditorDocumentHost.h"
#endif
#endif

std::map<PaneId, PaneSpec> SubsystemPanes([[maybe_unused]] CAppContext& context)
{
    std::map<PaneId, PaneSpec> panes;
#ifdef VERUDA_HAVE_TERMINAL
    panes[PaneId::Output] =
        PaneSpec{[&context](QWidget* parent) { return new CErrPane(context, parent); }, {}};
    panes[PaneId::Terminal] = PaneSpec{[&context](QWidget* parent) { return new CCmdPane(context, parent); },
                                       [](QDockWidget& pane) {
                                           if (auto* terminal = qobject_cast<CCmdPane*>(&pane))
                                               terminal->AppendWelcomeLine();
                                       }};
#endif
#ifdef VERUDA_HAVE_MOTORS
    panes[PaneId::Position] =
        PaneSpec{[&context](QWidget* parent) { return new CPSNPane(context, parent); }, {}};
    panes[PaneId::Status] =
        PaneSpec{[&context](QWidget* parent) { return new CMotorStatusPane(context, parent); }, {}};
    panes[PaneId::Jog] = PaneSpec{[&context](QWidget* parent) { return new CJOGPane(context, parent); }, {}};
#endif
#ifdef VERUDA_HAVE_PROGRAM_LIST
    panes[PaneId::List] =
        PaneSpec{[&context](QWidget* parent) { return new CTreePane(context, parent); }, {}};
#endif
    return panes;
}

void RegisterSubsystemWindows(CAppContext& context, CMainFrame& frame)
{
#ifdef VERUDA_HAVE_MOTORS
    // The position and status workers stop and start with the connection.
    if (auto* position = qobject_cast<CPSNPane*>(frame.Pane(PaneId::Position)))
        frame.AddMonitor(position->Monitor());
    if (auto* status = qobject_cast<CMotorStatusPane*>(frame.Pane(PaneId::Status)))
        frame.AddMonitor(status->Monitor());
#endif
#ifdef VERUDA_HAVE_VARIABLES
    RegisterVariableWindows(context, frame);
#endif
    frame.RegisterToolWindow(Cmd::kAbout,
                             [&context](QWidget* parent) { return new CAboutDlg(context, parent); });
#ifdef VERUDA_HAVE_LINK_DIALOG
    frame.RegisterToolWindow(Cmd::kTransfer, [&context, &frame](QWidget* parent) {
        return new CCommParasSetDlg(context, frame, parent);
    });
#endif
#ifdef VERUDA_HAVE_MAINTENANCE
    // One transfer state for the main window's life (its log, the ROM
    // upgrade worker); each showing of the window binds to it.
    auto transfers = std::make_shared<CBasicTestDlgLogic>(context);
    frame.RegisterToolWindow(Cmd::kDownloadUpload,
                             [transfers](QWidget* parent) { return new CBasicTestDlg(*transfers, parent); });
    frame.RegisterToolWindow(Cmd::kDebugLog,
                             [&context](QWidget* parent) { return new CVekLogDlg(context, parent); });
#endif
#ifdef VERUDA_HAVE_EDITOR
    // Documents as tabs; serves Save (57603), Open (57601) and the print
    // commands. A child of the frame: CProgramEditors::Of(frame) finds it.
    new CProgramEditors(context, frame);
#endif
#ifdef VERUDA_HAVE_PROGRAM_LIST
    // The program list opens its programs in the editors, which pick their
    // keyword set from its selection; the PLC and download commands share
    // its PLC state.
    if (auto* list = qobject_cast<CTreePane*>(frame.Pane(PaneId::List))) {
#ifdef VERUDA_HAVE_EDITOR
        if (CProgramEditors* editors = CProgramEditors::Of(frame)) {
            list->Documents().Own(std::make_unique<CEditorDocumentHost>(*editors));
            editors->SetSelectionSource([list] {
                return EditorSelection{list->Logic().DocumentKind().value_or(kNoDocumentKind),
                                       list->Logic().PlcFileChoice()};
            });
        }
#endif
#ifdef VERUDA_HAVE_MAINTENANCE
        list->Logic().downloadProgramFile = [&context] { DownloadFromProgramList(context); };
#endif
        frame.SetMakeRoomForDocuments([list] { list->Logic().HalvePaneOnce(); });
        (new CProgramCommands(context, frame, *list))->Register();
    }
#endif
}

bool ReadSubsystemSyntaxFile([[maybe_unused]] CMainFrame& frame, const std::string& path)
{
#ifdef VERUDA_HAVE_EDITOR
    if (CProgramEditors* editors = CProgramEditors::Of(frame))
        return editors->ReadSyntaxFile(path);
#endif
    return std::ifstream(path).good();
}
