/*
 * Wires the motor area into the main window. AddMotorPanes puts pane factories for the position,
 * status, jog and gantry panes into the frame's pane map. RegisterMotorWindows registers the
 * ribbon tool windows and passes the polling monitors of the position and status panes to the
 * frame. Every factory captures the context by reference, so the context must outlive any later
 * call to them.
 */
#include "motors/MotorWindows.h"

#include "app/ui/MainCommands.h"
#include "motors/GantryDoubleDrivePane.h"
#include "motors/InterfereMoveTest.h"
#include "motors/JOGPane.h"
#include "motors/MotorControlDialog.h"
#include "motors/MotorCoordinateSystemSettingDialog.h"
#include "motors/MotorStatusPane.h"
#include "motors/MoveTestDlg.h"
#include "motors/PSNPane.h"
#include "motors/VekTestDlg.h"

void AddMotorPanes(std::map<PaneId, PaneSpec>& panes, CAppContext& context)
{
    // Assigning by key replaces any spec already stored for that pane; the second member of each
    // spec is left empty.
    panes[PaneId::Position] =
        PaneSpec{[&context](QWidget* parent) { return new CPSNPane(context, parent); }, {}};
    panes[PaneId::Status] =
        PaneSpec{[&context](QWidget* parent) { return new CMotorStatusPane(context, parent); }, {}};
    panes[PaneId::Jog] = PaneSpec{[&context](QWidget* parent) { return new CJOGPane(context, parent); }, {}};
    panes[PaneId::Gantry] =
        PaneSpec{[&context](QWidget* parent) { return new CGantryDoubleDrivePane(context, parent); }, {}};
}

namespace {

// The tool windows behind the motor area's ribbon commands.
void RegisterMotorToolWindows(CAppContext& context, CMainFrame& frame)
{
    // Each command gets a factory that builds its window on demand with the parent the frame
    // supplies.
    frame.RegisterToolWindow(Cmd::kVekTest,
                             [&context](QWidget* parent) { return new CVekTestDlg(context, parent); });
    frame.RegisterToolWindow(Cmd::kInterferenceTest,
                             [&context](QWidget* parent) { return new CInterfereMoveTest(context, parent); });
    frame.RegisterToolWindow(Cmd::kMoveTest,
                             [&context](QWidget* parent) { return new CMoveTestDlg(context, parent); });
    frame.RegisterToolWindow(Cmd::kMotorSettings, [&context](QWidget* parent) {
        return new CMotorControlDialog(context, parent);
    });
    frame.RegisterToolWindow(Cmd::kCoordinateSystems, [&context](QWidget* parent) {
        return new CMotorCoordinateSystemSettingDialog(context, parent);
    });
}

} // namespace

void RegisterMotorWindows(CAppContext& context, CMainFrame& frame)
{
    RegisterMotorToolWindows(context, frame);
    // Only panes the frame already holds, and of the expected type, are found here. A pane that is
    // missing adds no monitor.
    if (auto* position = qobject_cast<CPSNPane*>(frame.Pane(PaneId::Position)))
        frame.AddMonitor(position->Monitor());
    if (auto* status = qobject_cast<CMotorStatusPane*>(frame.Pane(PaneId::Status)))
        frame.AddMonitor(status->Monitor());
}
