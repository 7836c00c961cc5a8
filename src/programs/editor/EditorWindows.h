#pragma once

class CAppContext;
class CMainFrame;

// Puts the program editors into the main window: documents as tabs, serving
// Save (57603), Open (57601) and the print commands. They are a child of the
// frame, so CProgramEditors::Of(frame) finds them.
void RegisterEditorWindows(CAppContext& context, CMainFrame& frame);
