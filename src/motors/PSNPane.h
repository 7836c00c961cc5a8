#pragma once

#include <QDockWidget>

class CAppContext;
class CPSNDialog;
class IMonitor;

// The docking pane "Motor Position" around CPSNDialog, which fills its client
// area. No context menu.
class CPSNPane : public QDockWidget
{
    Q_OBJECT

public:
    explicit CPSNPane(CAppContext& context, QWidget* parent = nullptr);

    CPSNDialog& Dialog() const { return *m_dialog; }
    // The polling worker, for the main window to stop and start.
    IMonitor& Monitor() const;

private:
    CPSNDialog* m_dialog;
};
