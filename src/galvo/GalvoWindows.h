#pragma once

class CAppContext;
class CMainFrame;

// The galvanometer control and correction parameter windows.
void RegisterGalvoWindows(CAppContext& context, CMainFrame& frame);
