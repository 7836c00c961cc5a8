#pragma once

class CAppContext;
class CMainFrame;

// Serves the communication settings command with its dialog; the main window
// hears of each reconnection the dialog makes.
void RegisterLinkWindows(CAppContext& context, CMainFrame& frame);
