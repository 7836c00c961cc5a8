#pragma once

class CAppContext;
class CMainFrame;

// Serves the upload/download and debug log commands with their windows.
void RegisterMaintenanceWindows(CAppContext& context, CMainFrame& frame);
