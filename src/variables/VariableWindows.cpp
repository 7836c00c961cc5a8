#include "variables/VariableWindows.h"

#include "app/ui/MainCommands.h"
#include "app/ui/MainFrame.h"
#include "variables/VekVarDlg.h"

#include <memory>

namespace {

// An existing window switches its mode itself through Reopen. Before the window exists, the mode
// is only stored, for the factory to read when the window is made.
void OpenVariableWindow(CMainFrame& frame, int& requestedMode, int mode)
{
    CToolWindowRegistry& windows = frame.ToolWindows();
    if (auto* window = qobject_cast<CVekVarDlg*>(windows.Window(Cmd::kIVariables)))
        window->Reopen(mode);
    else
        requestedMode = mode;
    windows.Open(Cmd::kIVariables);
}

} // namespace

void RegisterVariableWindows(CAppContext& context, CMainFrame& frame)
{
    // The mode the window is made in; later the window switches itself.
    auto requestedMode = std::make_shared<int>(CVekVarDlgLogic::kIMode);
    ToolWindowSpec spec;
    spec.mode = ToolWindowMode::Once;
    // The shared pointer keeps the mode alive for the factory and both command lambdas, which all
    // outlive this call.
    spec.create = [&context, requestedMode](QWidget* parent) {
        return new CVekVarDlg(context, *requestedMode, parent);
    };
    frame.RegisterToolWindow(Cmd::kIVariables, std::move(spec));
    frame.RegisterCommand(Cmd::kIVariables, [&frame, requestedMode] {
        OpenVariableWindow(frame, *requestedMode, CVekVarDlgLogic::kIMode);
    });
    frame.RegisterCommand(Cmd::kMVariables, [&frame, requestedMode] {
        OpenVariableWindow(frame, *requestedMode, CVekVarDlgLogic::kMMode);
    });
}
