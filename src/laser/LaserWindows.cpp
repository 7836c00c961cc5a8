/*
 * Connects five main-window commands to factories that build their dialogs: common laser control,
 * fiber laser control, light control, capacitance frequency and height upload.
 */
#include "laser/LaserWindows.h"

#include "app/ui/MainCommands.h"
#include "app/ui/MainFrame.h"
#include "laser/CapacitancefrequencyDlg.h"
#include "laser/FiberLaserCtrlDlg.h"
#include "laser/HeightAdjusterDlg.h"
#include "laser/LaserControlDlg.h"
#include "laser/LightControl.h"

void RegisterLaserWindows(CAppContext& context, CMainFrame& frame)
{
    // Each lambda keeps a reference to context, not a copy, so the context must outlive the
    // frame's stored factories. The parent given at call time is handed to each dialog's
    // constructor.
    frame.RegisterToolWindow(Cmd::kLaser,
                             [&context](QWidget* parent) { return new CLaserControlDlg(context, parent); });
    frame.RegisterToolWindow(Cmd::kFiberLaser,
                             [&context](QWidget* parent) { return new CFiberLaserCtrlDlg(context, parent); });
    frame.RegisterToolWindow(Cmd::kLightControl,
                             [&context](QWidget* parent) { return new CLightControl(context, parent); });
    frame.RegisterToolWindow(Cmd::kCapacitanceFrequency, [&context](QWidget* parent) {
        return new CapacitancefrequencyDlg(context, parent);
    });
    frame.RegisterToolWindow(Cmd::kHeightUpload,
                             [&context](QWidget* parent) { return new HeightAdjusterDlg(context, parent); });
}
