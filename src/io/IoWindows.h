#pragma once

class CAppContext;
class CMainFrame;

// The digital and analog I/O windows and the extended I/O test. The input
// status and analog input windows hand their timers to the main window,
// which stops them while the link is lost and starts them again after a
// reconnection.
void RegisterIoWindows(CAppContext& context, CMainFrame& frame);
