#include "maintenance/MaintenanceWindows.h"

#include "app/ui/MainCommands.h"
#include "app/ui/MainFrame.h"
#include "maintenance/BasicTestDlg.h"
#include "maintenance/BasicTestDlgLogic.h"
#include "maintenance/VekLogDlg.h"

#include <memory>

void RegisterMaintenanceWindows(CAppContext& context, CMainFrame& frame)
{
    // One transfer state for the main window's life (its log, the ROM
    // upgrade worker); each showing of the window binds to it.
    auto transfers = std::make_shared<CBasicTestDlgLogic>(context);
    frame.RegisterToolWindow(Cmd::kDownloadUpload,
                             [transfers](QWidget* parent) { return new CBasicTestDlg(*transfers, parent); });
    frame.RegisterToolWindow(Cmd::kDebugLog,
                             [&context](QWidget* parent) { return new CVekLogDlg(context, parent); });
}
