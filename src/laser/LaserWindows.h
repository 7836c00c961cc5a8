#pragma once

class CAppContext;
class CMainFrame;

// Serves the laser, light control and height adjuster commands with their windows.
void RegisterLaserWindows(CAppContext& context, CMainFrame& frame);
