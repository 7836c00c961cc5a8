#pragma once

#include "app/ui/MainFrame.h"
#include "app/ui/PaneLayout.h"

#include <map>

class CAppContext;

// The position, status and jog panes of the main window.
void AddMotorPanes(std::map<PaneId, PaneSpec>& panes, CAppContext& context);

// Hands the position and status workers to the main window, which stops and
// starts them with the connection.
void RegisterMotorWindows(CMainFrame& frame);

// The motor settings, coordinate-system, interference and move test windows
// behind their ribbon commands.
void RegisterMotorToolWindows(CAppContext& context, CMainFrame& frame);
