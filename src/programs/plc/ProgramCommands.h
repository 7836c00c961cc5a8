#pragma once

#include "programs/download/ProgramDownload.h"
#include "programs/download/ProgressDisplay.h"
#include "programs/plc/PlcBuild.h"

#include <QObject>
#include <memory>

class CAppContext;
class CMainFrame;
class CTreePane;

// The program commands of the ribbon's "PLC" panel and "Motion Program
// Download", served for a main window whose "Program List" pane is a
// CTreePane. A child of the main window.
class CProgramCommands : public QObject, private IProgressDisplay
{
    Q_OBJECT

public:
    CProgramCommands(CAppContext& context, CMainFrame& frame, CTreePane& list);

    // Registers Open, Compile, PLC Download, Path setting and Motion Program
    // Download with the main window.
    void Register();

    CPlcBuild& Build() { return m_build; }
    CProgramDownload& Download() { return m_download; }

private:
    void CompileWithCancel();
    void ShowProgress(int position) override;
    void HideProgress() override;

    CAppContext& m_context;
    CMainFrame& m_frame;
    CPlcBuild m_build;
    CProgramDownload m_download;
};
