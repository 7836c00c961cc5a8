#pragma once

class CAppContext;
class CMainFrame;

// The CNC code analysis window.
void RegisterCncWindows(CAppContext& context, CMainFrame& frame);
