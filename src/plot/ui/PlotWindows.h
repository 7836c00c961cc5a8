#pragma once

#include "app/ui/MainFrame.h"
#include "app/ui/PaneLayout.h"

#include <map>

class CAppContext;

// The "Plot" pane of the main window; after a reconnection it asks the
// controller for the axis scales again.
void AddPlotPanes(std::map<PaneId, PaneSpec>& panes, CAppContext& context);
