/*
 * Registers the communication settings dialog as the tool window that the main frame opens for
 * Cmd::kTransfer.
 */
#include "link/ui/LinkWindows.h"

#include "app/ui/MainCommands.h"
#include "app/ui/MainFrame.h"
#include "link/ui/CommParasSetDlg.h"

void RegisterLinkWindows(CAppContext& context, CMainFrame& frame)
{
    frame.RegisterToolWindow(Cmd::kTransfer, [&context, &frame](QWidget* parent) {
        return new CCommParasSetDlg(context, frame, parent);
    });
}
