#pragma once

#include "app/ui/MainFrame.h"
#include "app/ui/PaneLayout.h"

#include <map>

class CAppContext;

// The panes with bodies that the parts of the application provide.
std::map<PaneId, PaneSpec> SubsystemPanes(CAppContext& context);

// The tool windows and commands of the parts of the application, registered
// with the main window.
void RegisterSubsystemWindows(CAppContext& context, CMainFrame& frame);
