/*
 * Registers factories for the galvanometer control and correction windows with the main frame;
 * each builds its window on the given parent and keeps a reference to the shared context.
 */
#include "galvo/GalvoWindows.h"

#include "app/ui/MainCommands.h"
#include "app/ui/MainFrame.h"
#include "galvo/GalvoControlDlg.h"
#include "galvo/GalvoCorrectDialog.h"

void RegisterGalvoWindows(CAppContext& context, CMainFrame& frame)
{
    frame.RegisterToolWindow(Cmd::kGalvanometer,
                             [&context](QWidget* parent) { return new CGalvoControlDlg(context, parent); });
    frame.RegisterToolWindow(Cmd::kGalvoCorrection, [&context](QWidget* parent) {
        return new CGalvoCorrectDialog(context, parent);
    });
}
