/*
 * Registers factories for the calibration graphics and calculator windows with the main frame, and
 * runs the figure generator as a modal dialog whose generated program is returned only when the
 * user accepts it.
 */
#include "galvo/GalvoToolWindows.h"

#include "app/ui/MainCommands.h"
#include "app/ui/MainFrame.h"
#include "galvo/CountorDlg.h"
#include "galvo/CustomPictrue.h"
#include "galvo/GalvoCaliGraphics.h"

// The calibration factory captures the context by reference, so the context must outlive every
// window it builds.
void RegisterGalvoToolWindows(CAppContext& context, CMainFrame& frame)
{
    frame.RegisterToolWindow(Cmd::kGalvoCalibration,
                             [&context](QWidget* parent) { return new CGalvoCaliGraphics(context, parent); });
    frame.RegisterToolWindow(Cmd::kCalculator, [](QWidget* parent) { return new CCountorDlg(parent); });
}

std::optional<QString> RunFigureGenerator(CAppContext& context, QWidget* parent, int number)
{
    CCustomPictrue dialog(context, number, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Program();
}
