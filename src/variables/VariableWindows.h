#pragma once

class CAppContext;
class CMainFrame;

// Serves the two variable commands (I and M variables) with one variable
// window, made at first use and switched between the modes afterwards.
void RegisterVariableWindows(CAppContext& context, CMainFrame& frame);
