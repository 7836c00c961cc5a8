#pragma once

#include "app/ui/MainFrame.h"
#include "app/ui/PaneLayout.h"

#include <map>

class CAppContext;

// The position, status and jog panes of the main window.
void AddMotorPanes(std::map<PaneId, PaneSpec>& panes, CAppContext& context);

// Registers the motor area's tool windows and hands the position and status
// workers to the main window, which stops and starts them with the connection.
void RegisterMotorWindows(CAppContext& context, CMainFrame& frame);
