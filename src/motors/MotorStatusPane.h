#pragma once

#include <QDockWidget>

class CAppContext;
class CMotorStatusDialog;
class IMonitor;

// The docking pane "Motor Status" around CMotorStatusDialog, which fills its
// client area. No context menu.
class CMotorStatusPane : public QDockWidget
{
    Q_OBJECT

public:
    explicit CMotorStatusPane(CAppContext& context, QWidget* parent = nullptr);

    CMotorStatusDialog& Dialog() const { return *m_dialog; }
    // The polling worker, for the main window to stop and start.
    IMonitor& Monitor() const;

private:
    CMotorStatusDialog* m_dialog;
};
