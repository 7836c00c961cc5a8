/*
 * Gives the main frame a factory for the CNC analysis window; context is captured by reference, so
 * it must outlive the factory.
 */
#include "cnc/CncWindows.h"

#include "app/ui/MainCommands.h"
#include "app/ui/MainFrame.h"
#include "cnc/MotionPaths.h"

void RegisterCncWindows(CAppContext& context, CMainFrame& frame)
{
    frame.RegisterToolWindow(Cmd::kCncAnalysis,
                             [&context](QWidget* parent) { return new MotionPaths(context, parent); });
}
