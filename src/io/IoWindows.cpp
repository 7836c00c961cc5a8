/*
 * Registers the five I/O tool windows with the main window, each as a factory that builds its
 * window on demand from the shared application context. The input status and analog input
 * factories also hand the window's logic to the main window as a monitor, through
 * FollowConnection. The output control factory turns the window's loop-back test request into
 * opening the extended I/O test window, by its command id, through the same registry.
 */
#include "io/IoWindows.h"

#include "app/core/Monitor.h"
#include "app/ui/MainCommands.h"
#include "app/ui/MainFrame.h"
#include "io/AnalogInputDlg.h"
#include "io/AnalogOutputDlg.h"
#include "io/IOControlDlg.h"
#include "io/IOStatusDlg.h"
#include "io/IOTestDlg.h"

namespace {

// The window's timer follows the connection for as long as the window lives.
void FollowConnection(CMainFrame& frame, QWidget& window, IMonitor& timer)
{
    frame.AddMonitor(timer);
    // The lambda captures the frame and timer by reference. Because the frame is the context
    // object, Qt drops this connection if the frame is destroyed before the window.
    QObject::connect(&window, &QObject::destroyed, &frame, [&frame, &timer] { frame.RemoveMonitor(timer); });
}

} // namespace

void RegisterIoWindows(CAppContext& context, CMainFrame& frame)
{
    frame.RegisterToolWindow(Cmd::kIoInputStatus, [&context, &frame](QWidget* parent) {
        auto* window = new CIOStatusDlg(context, parent);
        FollowConnection(frame, *window, window->Logic());
        return window;
    });
    frame.RegisterToolWindow(Cmd::kIoOutputControl, [&context, &frame](QWidget* parent) {
        auto* window = new CIOControlDlg(context, parent);
        // The test window is opened by command id rather than built here, so the factory
        // registered for kExtendedIoTest below is the one that builds it.
        QObject::connect(window, &CIOControlDlg::loopBackTestRequested, &frame,
                         [&frame] { frame.ToolWindows().Open(Cmd::kExtendedIoTest); });
        return window;
    });
    frame.RegisterToolWindow(Cmd::kExtendedIoTest,
                             [&context](QWidget* parent) { return new CIOTestDlg(context, parent); });
    frame.RegisterToolWindow(Cmd::kAnalogInput, [&context, &frame](QWidget* parent) {
        auto* window = new CAnalogInputDlg(context, parent);
        FollowConnection(frame, *window, window->Logic());
        return window;
    });
    frame.RegisterToolWindow(Cmd::kAnalogOutput,
                             [&context](QWidget* parent) { return new CAnalogOutputDlg(context, parent); });
}
