#pragma once

#include "app/ui/MainFrame.h"
#include "app/ui/PaneLayout.h"

#include <map>

class CAppContext;

// The program list as a pane of the main window.
void AddProgramListPane(std::map<PaneId, PaneSpec>& panes, CAppContext& context);

// Serves the PLC and download commands, which share the list's PLC state,
// and lets the list make room when documents open.
void RegisterProgramListWindows(CAppContext& context, CMainFrame& frame);
