/*
 * Wires the PLC and download commands to the main window. The build and download objects share the
 * program list's documents and PLC state, and the download reports progress through this object's
 * progress-bar overrides. Register must run after construction. Compile runs inside a modal
 * progress dialog whose Cancel feeds the build's cancelled hook.
 */
#include "programs/plc/ProgramCommands.h"

#include "app/ui/MainCommands.h"
#include "app/ui/MainFrame.h"
#include "programs/list/ProgramListTexts.h"
#include "programs/list/TreePane.h"
#include "programs/plc/PathDlg.h"

#include <QProgressBar>
#include <QProgressDialog>

CProgramCommands::CProgramCommands(CAppContext& context, CMainFrame& frame, CTreePane& list)
    : QObject(&frame), m_context(context), m_frame(frame), m_build(context, list.Documents(), list.Plc()),
      m_download(context, list.Documents(), list.Logic(), list.Plc(), *this)
{
    // When the download calls showOutput, the output pane is shown and activated.
    m_download.showOutput = [this] { m_frame.Layout().ShowAndActivate(PaneId::Output); };
    list.Logic().newProgramNumber = [this](int number) { m_frame.SetLastNewProgramNumber(number); };
}

void CProgramCommands::Register()
{
    m_frame.RegisterCommand(Cmd::kPlcOpen, [this] { m_build.OpenSources(); });
    m_frame.RegisterCommand(Cmd::kCompilePlc, [this] { CompileWithCancel(); });
    m_frame.RegisterCommand(Cmd::kDownloadPlc, [this] { m_download.DownloadPlcLibrary(); });
    m_frame.RegisterCommand(Cmd::kMotionDownload, [this] { m_download.DownloadMotionProgram(); });
    m_frame.RegisterToolWindow(Cmd::kPlcPathSetting,
                               [this](QWidget* parent) { return new CPathDlg(m_context, parent); });
}

// The dialog is application modal: while the compiler runs, its Cancel is the
// only control that takes input, so nothing else can start meanwhile.
void CProgramCommands::CompileWithCancel()
{
    QProgressDialog dialog(&m_frame);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setWindowTitle(ProgramCaption());
    dialog.setLabelText(ProgramListTexts().Text(ListText::kBuildRunning));
    dialog.setCancelButtonText(ProgramListTexts().Text(ListText::kCancel));
    // A 0..0 range shows a busy indicator, since no step count is known.
    dialog.setRange(0, 0);
    dialog.setMinimumDuration(0);
    // Without auto close or reset, the dialog stays as it is, with Cancel live, until it goes out
    // of scope.
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.show();
    // The hook refers to the local dialog, so it is cleared after Build, before the dialog is
    // destroyed.
    m_build.cancelled = [&dialog] { return dialog.wasCanceled(); };
    m_build.Build();
    m_build.cancelled = nullptr;
}

void CProgramCommands::ShowProgress(int position)
{
    if (QProgressBar* bar = m_frame.ProgressBar()) {
        bar->setValue(position);
        bar->show();
    }
}

void CProgramCommands::HideProgress()
{
    if (QProgressBar* bar = m_frame.ProgressBar())
        bar->hide();
}
