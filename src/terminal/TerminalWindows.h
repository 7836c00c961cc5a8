#pragma once

#include "app/ui/MainFrame.h"
#include "app/ui/PaneLayout.h"

#include <map>

class CAppContext;

// The output window and the terminal as panes of the main window; the
// terminal greets again after each reconnection.
void AddTerminalPanes(std::map<PaneId, PaneSpec>& panes, CAppContext& context);
