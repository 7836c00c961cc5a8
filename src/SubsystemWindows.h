#pragma once

#include "app/ui/MainFrame.h"
#include "app/ui/PaneLayout.h"

#include <map>
#include <string>

class CAppContext;

// The panes with bodies that the parts of the application provide.
std::map<PaneId, PaneSpec> SubsystemPanes(CAppContext& context);

// The tool windows and commands of the parts of the application, registered
// with the main window.
void RegisterSubsystemWindows(CAppContext& context, CMainFrame& frame);

// The start-up step of the syntax file: reads the editor's keyword sets
// from the file; false when it cannot be read.
bool ReadSubsystemSyntaxFile(CMainFrame& frame, const std::string& path);
